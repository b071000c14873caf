#!/usr/bin/env python3
"""Finds calls whose result depends on the order in which C++ evaluates arguments.

C++ leaves that order open: clang evaluates a call's arguments from left to right, g++ mostly
from right to left. A call such as

    Finish(QuilCore_Measure(ctx, &request, &result), result.status, message)

hands `result` to the device call in one argument and reads it in another, so with one compiler
the read sees the answer and with the other the zeroed record. This check parses each argument
list of the C and C++ sources and reports an argument that holds a call given an object's
address (`&name`, `name.get()`, `name.data()`) while another argument of the same list names
that object. `sizeof name` is no read. The device call belongs in a statement of its own.

    check-evaluation-order.py DIR|FILE ... check these sources, the folders' ones below them (exit 1 on a find)
    check-evaluation-order.py --self-test the check's own test
"""

import bisect
import os
import re
import sys

SOURCE_ENDINGS = (".c", ".cc", ".cpp", ".cxx", ".h", ".hh", ".hpp", ".hxx", ".inl")
SKIP_FOLDERS = {"build", ".git", "third_party", "vendor"}

IDENT = r"[A-Za-z_]\w*"
KEYWORDS = {"if", "for", "while", "switch", "return", "sizeof", "alignof", "decltype",
            "catch", "static_assert", "defined", "noexcept", "alignas", "typeid"}
ADDRESS_OF = re.compile(r"(?<![&\w])&\s*(" + IDENT + r")\b(?!\s*(?:\.|->|\[|::))")
OWNED_POINTER = re.compile(r"\b(" + IDENT + r")\s*\.\s*(?:get|data)\s*\(\s*\)")
SIZEOF = re.compile(r"\bsizeof\s*(?:\(\s*" + IDENT + r"\s*\)|" + IDENT + r")")


# Comments, raw and plain string literals, character literals and preprocessor lines, in the
# order they must be told apart (a quote inside a comment starts no string).
# Each of them starts at one of a few characters (a preprocessor line at its indent); the
# lookahead lets the other positions fail at once instead of trying every alternative.
NOISE = re.compile(r"""
    (?=[/"'R \t\#])
  (?:
    //[^\n]*
  | /\*.*?(?:\*/|\Z)
  | (?<![\w])R"(?P<delim>[^(\s"]{0,16})\(.*?(?:\)(?P=delim)"|\Z)
  | "(?:\\.|[^"\\\n])*"?
  | (?<![\w])'(?:\\.|[^'\\\n])*'?
  | (?<=\w)'
  | ^[ \t]*\#(?:\\\n|[^\n])*
  )
""", re.S | re.M | re.X)


def strip_code(text):
    """Blanks comments, string and character literals and preprocessor lines, keeping offsets."""
    def blank(m):
        token = m.group(0)
        spaces = "\n".join(" " * len(part) for part in token.split("\n")) if "\n" in token else " " * len(token)
        # A closed literal stays an operand of its expression; its text goes.
        if token.startswith('R"') and token.endswith('"') and len(token) > 3:
            return '""' + spaces[2:]
        if len(token) >= 2 and token[0] in "\"'" and token[-1] == token[0]:
            return token[0] + spaces[1:-1] + token[-1]
        return spaces
    return NOISE.sub(blank, text)


BRACKETS = re.compile(r"[()\[\]{}]")
SPLITTERS = re.compile(r"[()\[\]{},]")
# What an argument needs to hand an object over: its address, a pointer, an element.
HANDING_MARKS = ("&", ".get", ".data", "->", "*", "[")
HANDING = re.compile("|".join(re.escape(mark) for mark in HANDING_MARKS))


def argument_lists(code):
    """Yields (offset, [(argument offset, argument text)]) for every call's parentheses that hold
    two or more arguments, one of which may hand an object over."""
    stack = []
    for m in BRACKETS.finditer(code):
        c = m.group()
        i = m.start()
        if c in "([{":
            stack.append((c, i))
            continue
        if not stack:
            continue
        opener, start = stack.pop()
        if opener != "(" or c != ")":
            continue
        if code.find(",", start + 1, i) < 0 or not HANDING.search(code, start + 1, i):
            continue
        name = callee(code, start)
        if not name or name in KEYWORDS:
            continue
        yield start, split_arguments(code, start + 1, i)


def callee(code, paren):
    """The name before an opening parenthesis (a template's arguments passed over), or None."""
    i = paren - 1
    while i >= 0 and code[i] in " \t\n":
        i -= 1
    if i >= 0 and code[i] == ">":
        depth = 0
        while i >= 0:
            if code[i] == ">":
                depth += 1
            elif code[i] == "<":
                depth -= 1
                if depth == 0:
                    break
            elif code[i] in ";{}()":
                return None
            i -= 1
        i -= 1
        while i >= 0 and code[i] in " \t\n":
            i -= 1
    end = i + 1
    while i >= 0 and (code[i].isalnum() or code[i] == "_"):
        i -= 1
    name = code[i + 1:end]
    return name if name and not name[0].isdigit() else None


def split_arguments(code, begin, end):
    args = []
    depth = 0
    last = begin
    for m in SPLITTERS.finditer(code, begin, end):
        c = m.group()
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
        elif depth == 0:
            args.append((last, code[last:m.start()]))
            last = m.start() + 1
    args.append((last, code[last:end]))
    return args


CALL_OPENING = re.compile(r"(" + IDENT + r")\s*\(")
NAME_ONLY = re.compile(IDENT)


def handed_objects(argument):
    """Objects whose address a call inside this argument is given, and the bare names it is given."""
    names = set()
    owned = set()
    pointers = set()
    for m in CALL_OPENING.finditer(argument):
        if m.group(1) in KEYWORDS:
            continue
        # The call's own parentheses.
        depth = 0
        for j in range(m.end() - 1, len(argument)):
            if argument[j] == "(":
                depth += 1
            elif argument[j] == ")":
                depth -= 1
                if depth == 0:
                    inner = argument[m.end():j]
                    names.update(x.group(1) for x in ADDRESS_OF.finditer(inner))
                    owned.update(x.group(1) for x in OWNED_POINTER.finditer(inner))
                    # A pointer handed on as it is: what it points to is read through it.
                    for _, inner_argument in split_arguments(inner, 0, len(inner)):
                        bare = inner_argument.strip()
                        if NAME_ONLY.fullmatch(bare):
                            pointers.add(bare)
                    break
    return names, owned, pointers


def without_bodies(argument):
    """Blanks the bodies of lambdas: they run when called, not as the argument is evaluated."""
    if "{" not in argument:
        return argument
    out = list(argument)
    depth = 0
    start = None
    for i, c in enumerate(argument):
        if c == "{":
            if depth == 0:
                start = i
            depth += 1
        elif c == "}" and depth > 0:
            depth -= 1
            if depth == 0 and ";" in argument[start:i]:
                out[start:i + 1] = " " * (i + 1 - start)
    return "".join(out)


# The patterns of one name, compiled once: the same names come back in file after file.
_name_patterns = {}


def name_patterns(name):
    patterns = _name_patterns.get(name)
    if patterns is None:
        before = r"(?<![\w.>:])" + re.escape(name)
        patterns = (re.compile(before + r"\s*->\s*\w+\b(?!\s*\()"),
                    re.compile(r"\s*\*\s*" + re.escape(name) + r"\s*"),
                    re.compile(before + r"\b(?!\s*\()"),
                    re.compile(before + r"\b(?!\s*\(|\s*(?:\.|->)\s*\w+\s*\()"))
        _name_patterns[name] = patterns
    return patterns


def reads_through(argument, name):
    # An argument without the name cannot read it (taking sizeof out only removes text).
    if name not in argument:
        return False
    text = SIZEOF.sub(" ", argument)
    through, pointed_to, _, _ = name_patterns(name)
    return through.search(text) is not None or pointed_to.fullmatch(text) is not None


def reads(argument, name, methods_read=True):
    if name not in argument:
        return False
    text = SIZEOF.sub(" ", argument)
    _, _, read, read_not_called = name_patterns(name)
    return (read if methods_read else read_not_called).search(text) is not None


def check_text(text):
    """Returns (line, name) for each argument list that hands an object to a call and reads it."""
    code = strip_code(text)
    finds = []
    line_starts = [m.start() for m in re.finditer("\n", code)]
    for start, args in argument_lists(code):
        if len(args) < 2:
            continue
        args = [(offset, without_bodies(argument)) for offset, argument in args]
        for index, (offset, argument) in enumerate(args):
            names, owned, pointers = handed_objects(argument)
            others = [a for k, (_, a) in enumerate(args) if k != index]
            for name in sorted(names):
                if any(reads(other, name) for other in others):
                    finds.append((bisect.bisect_left(line_starts, offset) + 1, name))
            # Through get() or data() the object's contents change, not the object: a call on
            # it in another argument (size(), data() again) reads nothing the call wrote.
            for name in sorted(owned - names):
                if any(reads(other, name, methods_read=False) for other in others):
                    finds.append((bisect.bisect_left(line_starts, offset) + 1, name))
            for name in sorted(pointers - names - owned):
                if any(reads_through(other, name) for other in others):
                    finds.append((bisect.bisect_left(line_starts, offset) + 1, name))
    return sorted(set(finds))


def check_tree(folders):
    finds = []
    for folder in folders:
        walk = [(os.path.dirname(folder), [], [os.path.basename(folder)])] if os.path.isfile(folder) else os.walk(folder)
        for root, dirs, files in walk:
            dirs[:] = sorted(d for d in dirs if d not in SKIP_FOLDERS and not d.startswith("build"))
            for file in sorted(files):
                if not file.endswith(SOURCE_ENDINGS):
                    continue
                path = os.path.join(root, file)
                with open(path, encoding="utf-8", errors="replace") as f:
                    text = f.read()
                for line, name in check_text(text):
                    finds.append("%s:%d: '%s' is handed to a call in one argument and read in another "
                                 "of the same call; make the call a statement of its own" % (path, line, name))
    return finds


SELF_TEST_CASES = [
    # (code, the objects that must be found)
    ("int c = Finish(Afc(ctx, t, &request, &result), result.status, message);", ["result"]),
    ("return Finish(StartPrach(ctx, t, &request, result.get()), result->status, message);", ["result"]),
    ("Check(Read(ctx, buffer.data()), buffer[0]);", ["buffer"]),
    ("Report(Query(&caps), caps);", ["caps"]),
    ("Log(Fetch(&a), Describe(b, a.count));", ["a"]),
    ("return Finish(GetRssi(ctx, t, &request, result), true, result->status, message);", ["result"]),
    ("Show(Fill(table), *table);", ["table"]),
    ("Show(Fill(table), table[1], Name(table));", []),
    ("Show(Fill(count), count);", []),
    ("Show(Fill(p), q->x, a * p);", []),
    ("Show(Fill(n), at + width * n);", []),
    ("Send(buffer.data(), Size(buffer.data()), buffer.size());", []),
    ("Post(Fill(&x), [] { Use(&x); }, 1);", []),
    ("Compare(a->map(p.get()), b->map(p.get()));", []),
    # Sequenced or harmless shapes.
    ("const int rc = Afc(ctx, t, &request, &result);\nFinish(rc, result.status, message);", []),
    ("std::memcpy(&a, &b, sizeof a);", []),
    ("Send(Build(&request), sizeof(request));", []),
    ("Finish(Afc(ctx, &result), other.status);", []),
    ("Call(Read(&x), y.x, z->x, w::x);", []),
    ("// Finish(Afc(&result), result.status);\nconst char* s = \"Finish(Afc(&result), result.status)\";", []),
    ("if (Afc(&result) == 0 && result.status == 1) return 0;", []),
    ("Finish(Afc(&result) && result.status);", []),
    ("#define M(x) Finish(Afc(&x), x.status)\nint y;", []),
    ("const char* j = R\"(Finish(Afc(&r), r.s))\";\nchar c = '(';\nFinish(Afc(&result), result.status);", ["result"]),
]


def self_test():
    failures = 0
    for code, expected in SELF_TEST_CASES:
        got = [name for _, name in check_text(code)]
        if sorted(set(got)) != sorted(expected):
            print("self-test: %r found %r, expected %r" % (code, got, expected))
            failures += 1
    print("%d passed, %d failed" % (len(SELF_TEST_CASES) - failures, failures))
    return 1 if failures else 0


def main(argv):
    if argv[1:] == ["--self-test"]:
        return self_test()
    if len(argv) < 2:
        print(__doc__.strip())
        return 2
    finds = check_tree(argv[1:])
    for line in finds:
        print(line)
    if finds:
        print("%d calls depend on the order of argument evaluation" % len(finds))
        return 1
    print("no call depends on the order of argument evaluation")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
