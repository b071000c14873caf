#!/usr/bin/env python3
"""The command line every program of the build speaks.

  program-options.py PROGRAM_LIST

PROGRAM_LIST names one program a line (the build writes it from its executable targets); the
Python programs of the top README's program table are checked too. Each
program runs in an empty folder of its own, with a home, configuration and state folders of its
own and none of the suite's controls from the caller's environment:

- `--help` and `-h` print the usage on stdout, nothing on stderr, and end with 0 within 5 s;
- an unknown option ends with 2 (the console program, its launcher and the plug-in host with 1,
  the code their parsers document), prints nothing on stdout and one line on stderr in the one
  wording of every program, "<program>: Unknown option '<option without dashes>'." (the options
  are read before anything, a library's load among them, could speak);
- neither creates anything in the working folder (an option is never taken as a file, folder,
  pipe or script name); the unknown option is refused so also where no display is there.

Each program's file arguments (FILE_ARGUMENTS below) are given a file it cannot use: one that
is missing, a folder, and one it may not read; a setting file or profile also one in UTF-16,
which is told as such, and a profile one with a NUL byte inside a key. The
program must refuse it within 5 s (no serving, no waiting), with a non-zero exit that is no
crash (no abort, no signal), naming the path and the reason on stderr or stdout. Run as root,
who reads and writes any file, the cases of a file it may not read and of a folder it may not
write run the program as an unprivileged user, its scratch folder handed to that user (with a copy
of the leak check's suppressions); where that user cannot start the program (a checkout in a
folder closed to others), those cases are skipped with the reason.

Each file a program appends to as it serves (OUTPUT_FILES below) is given three folders below
one that is there: the program makes the folders and serves (prints its ready line within 5 s).
Given one it cannot write (a folder, a file it may not write, one below a file, one in a folder
it may not write, one in /proc, a device, a named pipe no one reads), it refuses it as above, before it serves. A write
that fails once it serves (no room for the file) is named on stderr with the reason. The outputs
a program's environment names (ENVIRONMENT_OUTPUTS below: journals, state and dump folders) are
refused the same way; a folder among them is given a file in its place, one below a file, one in
a folder it may not write, one in /proc and one that is there but that it may not write.

Prints one line per problem and "N passed, N failed" at the end; exit 1 when any check failed.
"""
import os
import re
import resource
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import threading

TIME_LIMIT = 5
UNKNOWN_OPTION = "--no-such-option-here"
UNKNOWN_OPTION_LINE = re.compile(r"^[\w .-]+: Unknown option '%s'\.$" % re.escape(UNKNOWN_OPTION.lstrip("-")))
# The programs whose parser ends an unknown option with 1, as their help documents: the console
# program's command line is fixed (and its launcher hands its exit code on), the plug-in host's
# help names 1 as its usage code.
UNKNOWN_OPTION_EXIT = {"QuilCLI": 1, "QuilConsoleTool": 1, "QuilHost": 1}
CLEARED_VARIABLES = re.compile(r"^(QUIL_|ZVB_|ZVBDLL_|TREMO_|QZV_|FYX_|RUX|XDG_|QT_|DISPLAY$|WAYLAND_)")


# What a refusal says of each kind of unusable file: the system's word or the program's own.
REASONS = {
    "missing": ("No such file or directory", "does not exist", "no such file"),
    "folder": ("folder", "Is a directory", "not a regular file"),
    "unreadable": ("Permission denied",),
    "utf16": ("UTF-16",),
    "nul": ("NUL byte",),
    "below-a-file": ("Not a directory",),
    "in-a-closed-folder": ("Permission denied",),
    "in-proc": ("No such file or directory",),
    "device": ("not a regular file",),
    "pipe": ("not a regular file",),
    "a-file": ("Not a directory", "a file is there"),
    "closed-folder": ("Permission denied",),
}
# Per program, the ways it is given a file: its arguments and environment, "{file}" standing for
# the file it cannot use and "{scratch}" for a folder of the run's own, and the kinds of unusable
# file that apply (a file a program appends to may well be missing: it is made).
ALL_KINDS = ("missing", "folder", "unreadable")
FILE_ARGUMENTS = [
    ("QuilCLI", ["-i", "{file}"], {}, ALL_KINDS + ("utf16",)),
    ("QuilConsoleTool", ["-i", "{file}"], {}, ALL_KINDS),
    ("QuilHost", ["--open", "Test Radio Bench", "--profile", "{file}", "--quit"], {}, ALL_KINDS),
    ("quil-lte-core", ["--profile", "{file}", "pages"], {}, ALL_KINDS + ("utf16", "nul")),
    ("quil-model-lint", ["{file}"], {}, ALL_KINDS),
    ("TremoRuntime", ["{file}"], {}, ALL_KINDS),
    ("tremo-simhandset", ["--script", "{file}"], {}, ALL_KINDS),
    ("tremo-relaypeer", ["{file}", "1", "2"], {}, ALL_KINDS),
    ("radioeq", ["{file}", "{file}", "15360000", "7"], {}, ALL_KINDS),
    ("zvb-simdev", [], {"ZVB_SIM_PROFILE": "{file}"}, ALL_KINDS + ("nul",)),
    ("zvb-simoid", [], {"ZVB_SIM_PROFILE": "{file}"}, ALL_KINDS + ("nul",)),
    ("zvb-simdriver", ["{scratch}/driver"], {"ZVB_SIM_PROFILE": "{file}"}, ALL_KINDS + ("nul",)),
    ("zvb-fakeap", ["--log", "{file}", "--port", "0"], {}, ALL_KINDS),
    ("fyx-cli", ["--ini", "{file}", "versions"], {}, ALL_KINDS),
]

# Per program, the files it appends to while it serves: its arguments ("{file}" the output,
# "{scratch}" a folder of the run's own) and the start of the line it prints once it serves.
OUTPUT_KINDS = ("folder", "unreadable", "below-a-file", "in-a-closed-folder", "in-proc", "device", "pipe")
# Then what makes the program write its output once it serves (None: it writes at once;
# "connect": a line sent to the port it prints) and what it says when that write fails.
OUTPUT_FILES = [
    ("tremo-simhandset", ["--link", "{scratch}/port", "--journal", "{file}"], "PORT ", None,
     "the journal {file} cannot be written: File too large"),
    ("zvb-fakeap", ["--address", "127.0.0.1", "--port", "0", "--transcript", "{file}"], "listening ", "connect",
     "cannot write the transcript {file}: File too large"),
]


# Per program, the outputs its environment names, as rows of the table above: a file it appends
# to (OUTPUT_KINDS) or a folder it makes files in (FOLDER_KINDS).
FOLDER_KINDS = ("a-file", "below-a-file", "in-a-closed-folder", "in-proc", "closed-folder")
ENVIRONMENT_OUTPUTS = [
    ("quil-lte-core", ["version"], {"QUIL_SIM_JOURNAL": "{file}"}, OUTPUT_KINDS),
    ("zvb-simdriver", ["{scratch}/driver"], {"ZVB_SIM_JOURNAL": "{file}"}, OUTPUT_KINDS),
    ("zvb-simdriver", ["{scratch}/driver"], {"ZVB_SIM_DUMP_DIR": "{file}"}, FOLDER_KINDS),
    ("zvb-simdriver", ["{scratch}/driver"], {"ZVB_SIM_STATE": "{file}"}, FOLDER_KINDS),
    ("zvb-simdev", [], {"ZVB_SIM_STATE": "{file}"}, FOLDER_KINDS),
]
# The journals the environment names whose writes start failing as the program runs (the file
# may grow by a few bytes only): the failure is told once, with the file and the reason, not per
# line nor never.
FAILING_JOURNALS = [
    ("quil-lte-core", ["version"], "QUIL_SIM_JOURNAL",
     "quilsim: the journal {file} cannot be written: File too large"),
]
JOURNAL_ROOM = 40
# The port's link of the simulated handset goes only where nothing stands, in a folder there.
LINKS = [("tremo-simhandset", ["--link", "{file}"], {}, ("folder", "below-a-file", "in-a-closed-folder", "in-proc"))]
# The kinds that only an unprivileged user meets: root reads and writes any file.
UNPRIVILEGED_KINDS = ("unreadable", "in-a-closed-folder", "closed-folder")
UNPRIVILEGED_ID = 65534
# The leak check's suppressions the sanitizer build's programs read from the checkout; the
# unprivileged user is given a copy of its own, as the checkout may be closed to others.
SUPPRESSIONS = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "cmake",
                            "lsan-suppressions.txt")
_unprivileged_refusals = {}


CHECKOUT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# The Python programs of the top README's program table ("python3 <script>"), checked as the
# build's programs are.
PYTHON_COMMAND = re.compile(r"`python3 ([\w./-]+\.py)\b")


def python_programs():
    with open(os.path.join(CHECKOUT, "README.md"), encoding="utf-8") as readme:
        rows = [line for line in readme if line.startswith("|")]
    return sorted({os.path.join(CHECKOUT, script) for line in rows for script in PYTHON_COMMAND.findall(line)})


def command(program):
    """How a program is started: a Python program by the interpreter, as its README runs it."""
    return [sys.executable, program] if program.endswith(".py") else [program]


def unprivileged_refusal(program):
    """Why the unprivileged user cannot start the program, or None: a checkout in a folder closed
    to others (root's own home is) keeps its build from that user."""
    if program not in _unprivileged_refusals:
        probe = subprocess.run(["/bin/sh", "-c", 'test -x "$1"', "probe", program], stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, preexec_fn=as_unprivileged_user)
        _unprivileged_refusals[program] = None if probe.returncode == 0 else (
            f"user {UNPRIVILEGED_ID} cannot run {program} (a folder above it is closed to others)")
    return _unprivileged_refusals[program]


def unusable_file(kind, scratch):
    """A path of the kind in the scratch folder (or the system's own that is that kind)."""
    # A folder that takes no new file whatever its permission bits say, even to root.
    if kind == "in-proc":
        return "/proc/quil-no-such-output.txt"
    if kind == "device":
        return "/dev/full"
    path = os.path.join(scratch, "unusable-" + kind)
    if kind == "below-a-file":
        with open(path, "w") as f:
            f.write("a file, not a folder\n")
        return os.path.join(path, "out.txt")
    if kind in ("in-a-closed-folder", "closed-folder"):
        # A folder that is there but takes no new file from its user.
        os.makedirs(path, mode=0o555)
        os.chmod(path, 0o555)
        return os.path.join(path, "out.txt") if kind == "in-a-closed-folder" else path
    if kind == "pipe":
        # A named pipe no one reads: an open for writing would wait for a reader for good.
        os.mkfifo(path)
    elif kind == "folder":
        os.makedirs(path)
    elif kind == "a-file":
        with open(path, "w") as f:
            f.write("a file, not a folder\n")
    elif kind == "unreadable":
        with open(path, "w") as f:
            f.write("[Section]\nKey = Value\n")
        os.chmod(path, 0)
    elif kind == "nul":
        with open(path, "wb") as f:
            f.write(b"[Target]\nMod\0ems = one\n")
    elif kind == "utf16":
        with open(path, "wb") as f:
            f.write("[Section]\nKey = Value\n".encode("utf-16"))
    return path


def check_file_arguments(program):
    """The program's refusals of files it cannot use; one problem text each."""
    name = os.path.basename(program)
    rows = FILE_ARGUMENTS + [(row_name, arguments, {}, OUTPUT_KINDS) for row_name, arguments, *_ in OUTPUT_FILES]
    rows += ENVIRONMENT_OUTPUTS + LINKS
    problems = []
    for row_name, arguments, variables, kinds in rows:
        if row_name != name:
            continue
        for kind in kinds:
            unprivileged = kind in UNPRIVILEGED_KINDS and os.geteuid() == 0
            if unprivileged and unprivileged_refusal(program):
                print(f"skipped: {name} ({kind} file) as an unprivileged user: {unprivileged_refusal(program)}")
                continue
            with tempfile.TemporaryDirectory(prefix="quil-files-") as scratch:
                path = unusable_file(kind, scratch)
                fill = lambda text: text.replace("{file}", path).replace("{scratch}", scratch)
                given = [fill(a) for a in arguments]
                (code, out, err), _ = run(program, given, scratch, {k: fill(v) for k, v in variables.items()},
                                          unprivileged)
            what = f"{name} {' '.join(given)} ({kind} file{', ' + repr(variables) if variables else ''})"
            if code is None:
                problems.append(f"{what}: still running after {TIME_LIMIT} s")
                continue
            if code == 0 or code < 0 or code >= 128:
                problems.append(f"{what}: exit {code}, not a refusal")
            said = err + out
            # The reason is read beside the path, not in it (the path names its kind).
            beside = said.replace(path, "")
            if path not in said or not any(reason in beside for reason in REASONS[kind]):
                problems.append(f"{what}: the path and why are not named: {said.strip()[-300:]}")
    return problems


def check_outputs(program):
    """Each output the program serves into: named in folders that are not there, they are made and
    it serves; with no room for it once it serves (a full disk; here a file-size limit of 0), the
    failed write is named on stderr with the reason."""
    name = os.path.basename(program)
    problems = []
    for row_name, arguments, ready, trigger, failure in OUTPUT_FILES:
        if row_name != name:
            continue
        for deep in (True, False):
            with tempfile.TemporaryDirectory(prefix="quil-outputs-") as scratch:
                path = os.path.join(scratch, "new", "sub", "deeper", "out.txt") if deep else os.path.join(scratch, "out.txt")
                given = [a.replace("{file}", path).replace("{scratch}", scratch) for a in arguments]
                if deep:
                    served, said = serve_until_ready(program, given, scratch, ready)
                    what = f"{name} {' '.join(given)} (its folder not there)"
                else:
                    told = failure.replace("{file}", path)
                    served, said = serve_until_ready(program, given, scratch, ready, no_room_for_files,
                                                     lambda line: poke(trigger, line), told)
                    what = f"{name} {' '.join(given)} (no room for its output)"
                if not served:
                    problems.append(f"{what}: did not serve within {TIME_LIMIT} s: {said.strip()[-300:]}")
                elif deep and not os.path.isdir(os.path.dirname(path)):
                    problems.append(f"{what}: served without making the folder of its output")
                elif not deep and told not in said:
                    problems.append(f"{what}: the failed write is not told (\"{told}\"): {said.strip()[-300:]}")
    return problems


def check_failing_journals(program):
    """Each journal whose writes start failing as the program runs is told once."""
    name = os.path.basename(program)
    problems = []
    for row_name, arguments, variable, failure in FAILING_JOURNALS:
        if row_name != name:
            continue
        with tempfile.TemporaryDirectory(prefix="quil-journal-") as scratch:
            path = os.path.join(scratch, "journal.log")
            given = [a.replace("{scratch}", scratch) for a in arguments]
            (code, out, err), _ = run(program, given, scratch, {variable: path}, prepare=little_room_for_files)
        told = failure.replace("{file}", path)
        what = f"{name} {' '.join(given)} ({variable} that stops taking lines)"
        if code is None:
            problems.append(f"{what}: still running after {TIME_LIMIT} s")
        elif (err + out).count(told) != 1:
            problems.append(f"{what}: the failing journal is not told once (\"{told}\"): {(err + out).strip()[-300:]}")
    return problems


def little_room_for_files():
    """In the child: a file may grow by JOURNAL_ROOM bytes, then its writes fail with EFBIG."""
    signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
    resource.setrlimit(resource.RLIMIT_FSIZE, (JOURNAL_ROOM, JOURNAL_ROOM))


def no_room_for_files():
    """In the child: no file may grow (its writes fail with EFBIG instead of a signal)."""
    signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
    resource.setrlimit(resource.RLIMIT_FSIZE, (0, 0))


def poke(trigger, ready_line):
    """Makes a serving program write its output: "connect" sends a line to the port it prints."""
    if trigger == "connect":
        port = int(ready_line.split(":")[-1])
        with socket.create_connection(("127.0.0.1", port), timeout=TIME_LIMIT) as peer:
            peer.sendall(b"root\r\n")


def serve_until_ready(program, arguments, scratch, ready, prepare=None, poke=None, until=None):
    """Starts the program, waits for its ready line (then pokes it and waits for the text until),
    ends it; (served, what it printed)."""
    work = os.path.join(scratch, "work")
    os.makedirs(work)
    env = {k: v for k, v in os.environ.items() if not CLEARED_VARIABLES.match(k)}
    env.update({"HOME": scratch, "TMPDIR": scratch})
    process = subprocess.Popen(command(program) + arguments, cwd=work, env=env, stdin=subprocess.DEVNULL,
                               stdout=subprocess.PIPE, stderr=subprocess.STDOUT, preexec_fn=prepare)
    timer = threading.Timer(TIME_LIMIT, process.kill)
    timer.start()
    said = ""
    served = False
    try:
        for raw in process.stdout:
            said += raw.decode(errors="replace")
            if not served and said.splitlines()[-1].startswith(ready):
                served = True
                if until is None:
                    break
                if poke:
                    poke(said.splitlines()[-1])
            if served and until in said:
                break
        return served, said
    finally:
        timer.cancel()
        process.terminate()
        process.wait()
        process.stdout.close()


def as_unprivileged_user():
    """In the child: the unprivileged user's own ids, no other group."""
    os.setgroups([])
    os.setgid(UNPRIVILEGED_ID)
    os.setuid(UNPRIVILEGED_ID)


def run(program, argument, scratch, variables=None, unprivileged=False, prepare=None):
    work = os.path.join(scratch, "work")
    home = os.path.join(scratch, "home")
    os.makedirs(work)
    # The runtime folder is the user's own, as a session makes it.
    os.makedirs(home, mode=0o700)
    env = {k: v for k, v in os.environ.items() if not CLEARED_VARIABLES.match(k)}
    if unprivileged:
        if os.path.isfile(SUPPRESSIONS):
            copy = os.path.join(home, "lsan-suppressions.txt")
            shutil.copy(SUPPRESSIONS, copy)
            env["LSAN_OPTIONS"] = "suppressions=%s:print_suppressions=0" % copy
        # Everything of the run is the user's, its unusable file or folder too (its mode says no).
        for folder, names, files in os.walk(scratch):
            for entry in [folder] + [os.path.join(folder, n) for n in names + files]:
                os.lchown(entry, UNPRIVILEGED_ID, UNPRIVILEGED_ID)
    env.update({
        "HOME": home,
        "XDG_CONFIG_HOME": os.path.join(home, "config"),
        "XDG_STATE_HOME": os.path.join(home, "state"),
        "XDG_CACHE_HOME": os.path.join(home, "cache"),
        "XDG_RUNTIME_DIR": home,
        "TMPDIR": home,
        "QT_QPA_PLATFORM": "offscreen",
    })
    env.update(variables or {})
    arguments = argument if isinstance(argument, list) else [argument]
    try:
        done = subprocess.run(command(program) + arguments, cwd=work, env=env, stdin=subprocess.DEVNULL,
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=TIME_LIMIT,
                              preexec_fn=as_unprivileged_user if unprivileged else prepare)
        result = (done.returncode, done.stdout.decode(errors="replace"), done.stderr.decode(errors="replace"))
    except subprocess.TimeoutExpired as expired:
        result = (None, (expired.stdout or b"").decode(errors="replace"), "")
    return result, sorted(os.listdir(work))


def check(program):
    name = os.path.basename(program)
    problems = []
    for argument in ("--help", "-h"):
        with tempfile.TemporaryDirectory(prefix="quil-options-") as scratch:
            (code, out, err), left = run(program, argument, scratch)
        if code is None:
            problems.append(f"{name} {argument}: still running after {TIME_LIMIT} s")
            continue
        if code != 0:
            problems.append(f"{name} {argument}: exit {code}, not 0 ({err.strip()[-200:]})")
        if not out.strip():
            problems.append(f"{name} {argument}: no usage on stdout")
        # The command line is read first: nothing (a library's load) speaks before it.
        if err.strip():
            problems.append(f"{name} {argument}: printed on stderr: {err.strip()[:200]}")
        if left:
            problems.append(f"{name} {argument}: left {left} in its working folder")
    expected = UNKNOWN_OPTION_EXIT.get(name, 2)
    # Without a display (nor the offscreen platform): the options are read before one is needed.
    with tempfile.TemporaryDirectory(prefix="quil-options-") as scratch:
        (code, out, err), left = run(program, UNKNOWN_OPTION, scratch, {"QT_QPA_PLATFORM": ""})
    if code is None:
        problems.append(f"{name} {UNKNOWN_OPTION}: still running after {TIME_LIMIT} s")
    else:
        if code != expected:
            problems.append(f"{name} {UNKNOWN_OPTION}: exit {code}, not {expected}")
        if out.strip():
            problems.append(f"{name} {UNKNOWN_OPTION}: printed on stdout: {out.strip()[:200]}")
        lines = err.strip().splitlines()
        # The one line is the program's own refusal, in the one wording of every program: the
        # options are read before anything (a library's load) could speak.
        if len(lines) != 1 or not UNKNOWN_OPTION_LINE.match(lines[-1]):
            problems.append(f"{name} {UNKNOWN_OPTION}: stderr does not end with \"<program>: Unknown option "
                            f"'{UNKNOWN_OPTION.lstrip('-')}'.\": {err.strip()[-200:]}")
    if left:
        problems.append(f"{name} {UNKNOWN_OPTION}: left {left} in its working folder")
    return problems + check_file_arguments(program) + check_outputs(program) + check_failing_journals(program)


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        return 2
    with open(sys.argv[1], encoding="utf-8") as listing:
        programs = [line.strip() for line in listing if line.strip()] + python_programs()
    if not programs:
        print(f"no program in {sys.argv[1]}")
        return 1
    # A row of the file arguments' table for a program the build no longer makes is stale.
    built = {os.path.basename(p) for p in programs}
    stale = sorted({row[0] for row in FILE_ARGUMENTS + OUTPUT_FILES + ENVIRONMENT_OUTPUTS + LINKS + FAILING_JOURNALS}
                   - built)
    if stale:
        print(f"the file-argument table names programs that are not built: {', '.join(stale)}")
        return 1
    passed = failed = 0
    for program in programs:
        problems = check(program)
        for problem in problems:
            print(problem)
        if problems:
            failed += 1
        else:
            passed += 1
            print(f"ok {os.path.basename(program)}")
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
