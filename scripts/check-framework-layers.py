#!/usr/bin/env python3
"""Checks that the plug-in framework's folders are layers.

Each folder of plugins/framework is one library, and the folders stand in one order: a folder's
sources include (`#include "framework/<folder>/..."`) only their own folder and the folders
below it, and the folders of one level form one library (pages/, operations/ and shell/: a page
holds operations and an operation acts on its page). So where a file sits says what it may use
and which library links it. Checked here:

- every #include line of every folder's sources: one naming a folder above the file's own is
  reported with the file, the line and the two folders;
- every quil_add_library of plugins/framework/CMakeLists.txt: its sources lie in the folders of
  one level, no level feeds two libraries, and it links no framework library of a level above;
- every folder holding sources has its place in the order;
- the README's library table (folder, library, what it holds, what it links) has one row per
  level in the order, each naming the level's library and the libraries it links as the
  CMakeLists.txt does.

    check-framework-layers.py [ROOT]   check the framework below ROOT (the checkout; exit 1 on a find)
    check-framework-layers.py --self-test   the check's own cases
"""

import os
import re
import sys
import tempfile

# Bottom first. A folder may include the folders of its own level and of the levels before it.
# afc/, tool/ and v7/ stand on model/ alone; they come late so that nothing below them reaches
# them. tests/ holds the tests of every level.
LEVELS = [
    ("model",),
    ("check",),
    ("plugin",),
    ("binding",),
    ("gui",),
    ("afc",),
    ("pages", "operations", "shell"),
    ("tool",),
    ("v7",),
    ("lint",),
    ("tests",),
]

FRAMEWORK = os.path.join("plugins", "framework")
SOURCE_ENDINGS = (".h", ".cpp")
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"](?:framework/|\.\./)([A-Za-z0-9_]+)/[^">]*[">]')
KEYWORDS = {"STATIC", "SHARED", "OBJECT", "BATCH_PER_FOLDER", "ROOT", "SOURCES", "LIBS", "INCLUDES"}


def level_of(folder):
    for index, level in enumerate(LEVELS):
        if folder in level:
            return index
    return None


def check_includes(framework):
    problems = []
    for folder in sorted(os.listdir(framework)):
        top = os.path.join(framework, folder)
        if not os.path.isdir(top):
            continue
        sources = []
        for dirpath, dirnames, filenames in os.walk(top):
            dirnames.sort()
            sources += [os.path.join(dirpath, f) for f in sorted(filenames) if f.endswith(SOURCE_ENDINGS)]
        if not sources:
            continue
        own = level_of(folder)
        if own is None:
            problems.append("%s/: a folder of sources with no place in the order of %s"
                            % (os.path.join(framework, folder), sys.argv[0]))
            continue
        for path in sources:
            with open(path, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    other = m.group(1)
                    theirs = level_of(other)
                    if theirs is None:
                        problems.append("%s:%d: %s/ includes %s/, a folder with no place in the order"
                                        % (path, number, folder, other))
                    elif theirs > own:
                        problems.append("%s:%d: %s/ includes %s/, which is above it in the order"
                                        % (path, number, folder, other))
    return problems


def library_calls(text):
    """(name, sources, libs) of each quil_add_library call, comments left out."""
    text = re.sub(r"#[^\n]*", "", text)
    calls = []
    for m in re.finditer(r"\bquil_add_library\s*\(([^)]*)\)", text):
        words = m.group(1).split()
        name, part = words[0], None
        sources, libs = [], []
        for word in words[1:]:
            if word in KEYWORDS:
                part = word
            elif part == "SOURCES":
                sources.append(word)
            elif part == "LIBS":
                libs.append(word)
        calls.append((name, sources, libs))
    return calls


def check_libraries(framework):
    path = os.path.join(framework, "CMakeLists.txt")
    with open(path, encoding="utf-8") as f:
        calls = library_calls(f.read())
    problems = []
    level_of_library = {}
    library_of_level = {}
    for name, sources, _ in calls:
        folders = sorted({s.split("/")[0] for s in sources if "/" in s})
        if not folders:
            problems.append("%s: quil_add_library(%s) takes sources from no folder" % (path, name))
            continue
        levels = sorted({level_of(f) for f in folders}, key=lambda x: -1 if x is None else x)
        if None in levels:
            problems.append("%s: quil_add_library(%s) takes sources from %s, with no place in the order"
                            % (path, name, ", ".join(f + "/" for f in folders if level_of(f) is None)))
            continue
        if len(levels) != 1:
            problems.append("%s: quil_add_library(%s) takes sources from %s: folders of different libraries"
                            % (path, name, ", ".join(f + "/" for f in folders)))
            continue
        level = levels[0]
        if level in library_of_level:
            problems.append("%s: %s feeds both %s and %s"
                            % (path, "/, ".join(LEVELS[level]) + "/", library_of_level[level], name))
            continue
        library_of_level[level] = name
        level_of_library[name] = level
    for name, _, libs in calls:
        if name not in level_of_library:
            continue
        for lib in libs:
            if lib in level_of_library and level_of_library[lib] > level_of_library[name]:
                problems.append("%s: %s links %s, the library of a level above it"
                                % (path, name, lib))
    return problems


TABLE_HEAD = "| folder | library | what it holds | what it links |"


def readme_rows(path):
    """The cells of each row of the library table."""
    rows, inside = [], False
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if line == TABLE_HEAD:
                inside = True
            elif inside and line.startswith("|---"):
                continue
            elif inside and line.startswith("|"):
                rows.append([cell.strip() for cell in line.strip("|").split(" | ")])
            elif inside:
                break
    return rows


def check_readme(framework):
    path = os.path.join(framework, "README.md")
    with open(os.path.join(framework, "CMakeLists.txt"), encoding="utf-8") as f:
        calls = library_calls(f.read())
    library_of_level, links_of = {}, {}
    for name, sources, libs in calls:
        levels = {level_of(s.split("/")[0]) for s in sources if "/" in s}
        if len(levels) == 1 and None not in levels and next(iter(levels)) not in library_of_level:
            library_of_level[levels.pop()] = name
            links_of[name] = {lib for lib in libs if re.fullmatch(r"quil_\w+", lib)}
    rows = readme_rows(path)
    if not rows:
        return ["%s: no library table (%s)" % (path, TABLE_HEAD)]
    problems = []
    seen = []
    for cells in rows:
        if len(cells) != 4:
            problems.append("%s: the row %s has not the four cells of the library table" % (path, " | ".join(cells)))
            continue
        folders = tuple(re.findall(r"`(\w+)/`", cells[0]))
        level = next((i for i, l in enumerate(LEVELS) if tuple(l) == folders), None)
        if level is None:
            problems.append("%s: the row of %s names no level of the order" % (path, cells[0]))
            continue
        if seen and level < seen[-1]:
            problems.append("%s: the row of %s comes after that of %s, which is above it in the order"
                            % (path, cells[0], "/, ".join(LEVELS[seen[-1]]) + "/"))
        seen.append(level)
        library = library_of_level.get(level)
        if library is None:
            continue
        named = re.findall(r"`([\w-]+)`", cells[1])
        if named[:1] != [library]:
            problems.append("%s: the row of %s names the library %s, the build %s"
                            % (path, cells[0], named[0] if named else "none", library))
        told = set(re.findall(r"`(quil_\w+)`", cells[3]))
        if told != links_of[library]:
            problems.append("%s: the row of %s says %s links %s, the build %s"
                            % (path, cells[0], library, ", ".join(sorted(told)) or "none",
                               ", ".join(sorted(links_of[library])) or "none"))
    for level in sorted(set(library_of_level) - set(seen)):
        problems.append("%s: no row for %s (%s)" % (path, "/, ".join(LEVELS[level]) + "/", library_of_level[level]))
    return problems


def check(root):
    framework = os.path.join(root, FRAMEWORK)
    return check_includes(framework) + check_libraries(framework) + check_readme(framework)


def write(root, files):
    for name, text in files.items():
        path = os.path.join(root, FRAMEWORK, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)


CLEAN_CMAKE = """\
# quil_add_library(commented SOURCES gui/X.cpp tool/Y.cpp)
quil_add_library(quil_page_model STATIC
  ROOT ${PROJECT_SOURCE_DIR}/plugins
  SOURCES
  model/JsonModelPath.cpp
  LIBS quil_common Qt5::Core)
quil_add_library(quil_framework STATIC ROOT ${PROJECT_SOURCE_DIR}/plugins
  SOURCES binding/Binder.cpp LIBS quil_page_model Qt5::Widgets)
quil_add_library(quil_framework_shell STATIC ROOT ${PROJECT_SOURCE_DIR}/plugins
  SOURCES pages/CTestPage.cpp shell/CRadioBenchCore.cpp LIBS quil_framework)
"""

CLEAN_README = """\
# The framework

| folder | library | what it holds | what it links |
|---|---|---|---|
| `model/` | `quil_page_model` | the paths | `quil_common`, Qt Core |
| `binding/` | `quil_framework` | the page base | `quil_page_model`, Qt Widgets |
| `pages/`, `operations/`, `shell/` | `quil_framework_shell` | the page kinds | `quil_framework` |
| `tests/` | the test programs | the tests | the library each one tests |

## Pages
"""

CLEAN = {
    "CMakeLists.txt": CLEAN_CMAKE,
    "README.md": CLEAN_README,
    "model/JsonModelPath.cpp": '#include "framework/model/JsonModelPath.h"\n',
    "model/JsonModelPath.h": "#pragma once\n",
    "binding/Binder.cpp": '#include "framework/model/JsonModelPath.h"\n#include "common/QuilErrorCode.h"\n',
    "pages/CTestPage.cpp": '#include "framework/shell/CRadioBenchCore.h"\n',
    "shell/CRadioBenchCore.cpp": '#include "framework/pages/CTestPage.h"\n#include <framework/binding/Binder.h>\n',
    "tests/Test.cpp": '#include "framework/shell/CRadioBenchCore.h"\n',
}

# (what the case shows, files put over the clean tree, the texts the report must hold; none for
# a tree that passes)
CASES = [
    ("the clean tree passes, includes among one level's folders too", {}, None),
    ("a folder including one above it is named with file, line and both folders",
     {"model/JsonModelPath.cpp": '// first\n#include "framework/binding/Binder.h"\n'},
     ["model/JsonModelPath.cpp:2:", "model/ includes binding/", "above it"]),
    ("an angle-bracket include counts as well",
     {"binding/Binder.cpp": "#include <framework/pages/CTestPage.h>\n"},
     ["binding/Binder.cpp:1:", "binding/ includes pages/"]),
    ("a relative include out of the folder counts as well",
     {"model/JsonModelPath.h": '#pragma once\n#include "../gui/CFileDialogMan.h"\n'},
     ["model/JsonModelPath.h:2:", "model/ includes gui/"]),
    ("an include in a subfolder counts for its top folder",
     {"binding/cells/Cell.h": '#include "framework/shell/CRadioBenchCore.h"\n'},
     ["binding/cells/Cell.h:1:", "binding/ includes shell/"]),
    ("a folder of sources outside the order is refused",
     {"extra/Thing.cpp": "int x;\n"}, ["extra/: a folder of sources with no place"]),
    ("a library taking sources from two levels is refused",
     {"CMakeLists.txt": CLEAN_CMAKE + "quil_add_library(quil_mixed STATIC SOURCES gui/A.cpp tool/B.cpp LIBS x)\n"},
     ["quil_add_library(quil_mixed) takes sources from gui/, tool/"]),
    ("a level feeding two libraries is refused",
     {"CMakeLists.txt": CLEAN_CMAKE + "quil_add_library(quil_second STATIC SOURCES\n  operations/Op.cpp)\n"},
     ["feeds both quil_framework_shell and quil_second"]),
    ("a library linking one of a level above is refused",
     {"CMakeLists.txt": CLEAN_CMAKE.replace("LIBS quil_common", "LIBS quil_framework quil_common"),
      "README.md": CLEAN_README.replace("`quil_common`, Qt Core", "`quil_framework`, `quil_common`, Qt Core")},
     ["quil_page_model links quil_framework"]),
    ("a README row out of the order is refused",
     {"README.md": CLEAN_README.replace("| `model/` | `quil_page_model` | the paths | `quil_common`, Qt Core |\n", "")
      .replace("| `tests/`", "| `model/` | `quil_page_model` | the paths | `quil_common`, Qt Core |\n| `tests/`")},
     ["the row of `model/` comes after that of pages/, operations/, shell/"]),
    ("a README row naming another library is refused",
     {"README.md": CLEAN_README.replace("| `binding/` | `quil_framework` |", "| `binding/` | `quil_page_binding` |")},
     ["names the library quil_page_binding, the build quil_framework"]),
    ("a README row leaving out a library linked is refused",
     {"README.md": CLEAN_README.replace("`quil_common`, Qt Core", "Qt Core")},
     ["says quil_page_model links none, the build quil_common"]),
    ("a library with no README row is refused",
     {"README.md": CLEAN_README.replace("| `binding/` | `quil_framework` | the page base | `quil_page_model`, Qt Widgets |\n", "")},
     ["no row for binding/ (quil_framework)"]),
]


def self_test():
    failures = 0
    for what, files, expected in CASES:
        with tempfile.TemporaryDirectory() as root:
            write(root, CLEAN)
            write(root, files)
            problems = check(root)
        report = "\n".join(problems)
        if expected is None:
            ok = not problems
        else:
            ok = len(problems) == 1 and all(e in report for e in expected)
        if not ok:
            failures += 1
            print("FAIL: %s\n  got: %s" % (what, report or "(nothing)"))
        else:
            print("ok: %s" % what)
    return 1 if failures else 0


def main(argv):
    if argv[1:] == ["--self-test"]:
        return self_test()
    if len(argv) > 2:
        print("usage: %s [ROOT] | --self-test" % argv[0], file=sys.stderr)
        return 2
    root = argv[1] if len(argv) == 2 else os.getcwd()
    if not os.path.isfile(os.path.join(root, FRAMEWORK, "CMakeLists.txt")):
        print("%s: no %s/CMakeLists.txt below %s" % (argv[0], FRAMEWORK, root), file=sys.stderr)
        return 2
    problems = check(root)
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
