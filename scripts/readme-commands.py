#!/usr/bin/env python3
"""Runs the shell blocks of the READMEs that are marked as runnable, against a build.

A block is runnable when the line before its opening fence is the marker

    <!-- runnable -->            (or <!-- runnable timeout=300 -->, in seconds; 120 by default)

and the fence is ```sh or ```bash. Each block runs on its own with bash (-e, -o pipefail) in a
fresh folder (in /dev/shm where the machine has it, unless TMPDIR names one) that looks like the
repository folder: every top-level entry of the checkout is a
link into it, except examples/, which is a copy (its setting files write "../build/..."), and
build/, which is a folder of its own whose build/test leads to the build under test and
build/release to the release build given with --release (else to the build under test too). A
program, library or module that release build lacks (scripts/test.sh builds only the console
programs there, where the first command builds them all) is the test build's in build/release;
the program table of the top README runs on a release build the first command built whole (it
holds lib/plugins) alone, as a reader's tree has it.
So a block names files as the README's reader does (examples/..., build/release/bin/...), and
what it writes (build/..., mktemp -d) stays in that folder. A block that leaves anything where a
reader's checkout would have it (a new entry at the top of the folder or in examples/, or a change
git sees in the checkout) fails, naming it: blocks write into a scratch folder or below build/. A block that needs
parts only the test build has (the Test Radio Bench, the VISA stand-in) names build/test. HOME, the XDG folders, TMPDIR, QUIL_CONFIG_DIR, QUIL_SIM_STATE,
QUIL_LOG_ROOT and ZVB_OUTPUT_DIR are fresh folders in it, the build's bin folder is first on
PATH, and the simulated targets' other controls are cleared. A block that does not end with 0
within its time-out fails the run with the README, the block's line and the tail of its output;
everything it started is ended with it.

A command that a block shows failing states the failure it documents:

    fails_with CODE TEXT COMMAND [ARG...]

runs the command and passes only when it ends with exit code CODE and prints TEXT (stdout or
stderr); it fails the block, naming what differed, when the command fails in another way or
succeeds. The function is scripts/fails-with.sh, which the block sources first
(`. scripts/fails-with.sh`), so that the block runs as a reader pastes it into bash -e; a block
that calls it without sourcing it is an error of its README. A block that takes any failure, or
any output of one exit code (`|| true`, `|| [ $? -eq N ]`, `if COMMAND; then exit 1; fi`), is an
error of its README.

    readme-commands.py --source DIR --build DIR [--release DIR] [README ...]
                                                                run the blocks of these READMEs
                                                                (all of the checkout by default)
    readme-commands.py --show ...                               the same, printing what each block printed
    readme-commands.py --list --source DIR                      the READMEs and their blocks
    readme-commands.py --self-test                              the runner's own test
"""

import argparse
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

MARKER = re.compile(r"^<!--\s*runnable(?P<options>(\s+[a-z]+=\S+)*)\s*-->\s*$")
FENCE = re.compile(r"^```(?P<lang>[A-Za-z]*)\s*$")
FENCE_RUN = re.compile(r"^(`{3,})")


class Fences:
    """Follows the fenced blocks of a Markdown file line by line: a fence closes only with at
    least as many backticks as it opened with, so a ```` block can show ``` blocks."""
    def __init__(self):
        self.open = ""

    def inside(self, line):
        """Whether the line belongs to a fenced block (its fences included)."""
        run = FENCE_RUN.match(line)
        if self.open:
            if run and len(run.group(1)) >= len(self.open) and not line[len(run.group(1)):].strip():
                self.open = ""
            return True
        if run:
            self.open = run.group(1)
            return True
        return False
DEFAULT_TIMEOUT = 120
SKIPPED_FOLDERS = {".git", "build"}
# Copied instead of linked: their setting files name "../build/..." from their own folder, which
# through a link would lead into the checkout's build folder.
COPIED_FOLDERS = {"examples"}
# Controls a caller's environment may hold that would change what an example does.
CLEARED_VARIABLES = re.compile(r"^(QUIL_|ZVB_|ZVBDLL_|TREMO_|QZV_|FYX_|RUX|XDG_|ASAN_|LSAN_|UBSAN_|QT_LOGGING)")


class Block:
    def __init__(self, readme, line, text, timeout):
        self.readme = readme
        self.line = line
        self.text = text
        self.timeout = timeout

    def name(self):
        return "%s:%d" % (self.readme, self.line)


def find_readmes(source):
    found = []
    for folder, subfolders, files in os.walk(source):
        subfolders[:] = sorted(s for s in subfolders
                               if not (folder == source and s in SKIPPED_FOLDERS) and not s.startswith("."))
        if "README.md" in files:
            found.append(os.path.relpath(os.path.join(folder, "README.md"), source))
    return sorted(found)


def parse_blocks(source, readme):
    """The runnable blocks of one README; a marker that is not followed by a shell fence is an error."""
    with open(os.path.join(source, readme), encoding="utf-8") as f:
        lines = f.read().split("\n")
    blocks, errors = [], []
    fences = Fences()
    i = 0
    while i < len(lines):
        marker = None if fences.inside(lines[i]) else MARKER.match(lines[i])
        if not marker:
            i += 1
            continue
        timeout = DEFAULT_TIMEOUT
        for option in marker.group("options").split():
            key, _, value = option.partition("=")
            if key == "timeout" and value.isdigit() and int(value) > 0:
                timeout = int(value)
            else:
                errors.append("%s:%d: unknown marker option %r" % (readme, i + 1, option))
        fence = FENCE.match(lines[i + 1]) if i + 1 < len(lines) else None
        if not fence or fence.group("lang") not in ("sh", "bash"):
            errors.append("%s:%d: the runnable marker is not followed by a ```sh block" % (readme, i + 1))
            i += 1
            continue
        start = i + 2
        end = start
        while end < len(lines) and not lines[end].startswith("```"):
            end += 1
        if end == len(lines):
            errors.append("%s:%d: the runnable block does not end" % (readme, i + 2))
            break
        sourced = False
        for k in range(start, end):
            if SOURCES_FAILS_WITH.match(lines[k]):
                sourced = True
            elif FAILS_WITH_CALL.match(lines[k]) and not sourced:
                errors.append("%s:%d: fails_with is called before the block sources it (. %s): a reader's "
                              "shell has no such command" % (readme, k + 1, FAILS_WITH_SCRIPT))
            if LOOSE_FAILURE.search(lines[k]):
                errors.append("%s:%d: a failure the block expects is checked by fails_with CODE TEXT COMMAND "
                              "(its exit code and message), not by %r" % (readme, k + 1, lines[k].strip()))
        blocks.append(Block(readme, i + 2, "\n".join(lines[start:end]) + "\n", timeout))
        i = end + 1
        fences = Fences()
    return blocks, errors


LINK = re.compile(r"\]\(([^)\s]+)\)")


def anchors(path):
    """The anchors of a Markdown file's headings, as the usual renderers make them."""
    found, seen, fences = set(), {}, Fences()
    with open(path, encoding="utf-8") as f:
        for line in f:
            if fences.inside(line) or not line.startswith("#"):
                continue
            title = line.lstrip("#").strip().lower()
            slug = re.sub(r"[^\w\- ]", "", title).replace(" ", "-")
            count = seen.get(slug, 0)
            seen[slug] = count + 1
            found.add(slug if count == 0 else "%s-%d" % (slug, count))
    return found


def check_links(source, readme):
    """Relative links of a README that lead nowhere: a missing file, or an anchor no heading makes."""
    problems = []
    base = os.path.dirname(os.path.join(source, readme))
    fences = Fences()
    with open(os.path.join(source, readme), encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            if fences.inside(line):
                continue
            for target in LINK.findall(line):
                if re.match(r"^[a-z]+:", target):
                    continue
                path, _, anchor = target.partition("#")
                full = os.path.normpath(os.path.join(base, path)) if path else os.path.join(source, readme)
                if not os.path.exists(full):
                    problems.append("%s:%d: the link %s leads to no file" % (readme, number, target))
                elif anchor and (not full.endswith(".md") or anchor not in anchors(full)):
                    problems.append("%s:%d: the link %s names no heading" % (readme, number, target))
    return problems


# A sentence a reader cannot take in at once: every sentence of a README's prose (its paragraphs,
# list items, headings and table cells; fenced blocks are not prose) has fewer words than this.
SENTENCE_WORDS = 120
SENTENCE_END = re.compile(r"(?<=[.!?])[)\"'*_]*\s+")
LIST_ITEM = re.compile(r"^\s*(?:[-*+]|\d+[.)])\s")


def check_sentences(source, readme):
    """The sentences of a README of SENTENCE_WORDS words or more, each named by its first line."""
    problems = []
    paragraphs = []  # (first line, text)
    current = None
    fences = Fences()

    def close():
        nonlocal current
        if current:
            paragraphs.append(current)
        current = None

    with open(os.path.join(source, readme), encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            if fences.inside(line):
                close()
                continue
            text = line.strip()
            if not text or text.startswith("#") or text.startswith("|"):
                close()
                if text.startswith("|"):
                    paragraphs += [(number, cell) for cell in text.strip("|").split("|")]
                elif text:
                    paragraphs.append((number, text.lstrip("#")))
                continue
            if current is None and (line.startswith("    ") or line.startswith("\t")) and not LIST_ITEM.match(line):
                continue  # an indented code block
            if LIST_ITEM.match(line) or current is None:
                close()
                current = (number, LIST_ITEM.sub("", line, count=1).strip())
            else:
                current = (current[0], current[1] + " " + text)
    close()
    for number, text in paragraphs:
        for sentence in SENTENCE_END.split(text):
            # "e.g." and "i.e." end no sentence; splitting there only shortens what is counted.
            words = len(sentence.split())
            if words >= SENTENCE_WORDS:
                problems.append("%s:%d: a sentence of %d words (fewer than %d keep it readable): %s ..."
                                % (readme, number, words, SENTENCE_WORDS, " ".join(sentence.split()[:8])))
    return problems


# An example that names a fixed place in a shared folder (/tmp, /var/tmp, /dev/shm), run as root
# on a shared bench, works in whatever another user made there first: every fenced block's line
# (its comments are output), every example command or setting in a code span and every line of
# every script makes its own folder ("$(mktemp -d)") instead. What mktemp made (tmp.Xm3Rk9) is
# output, and a line that says why it must name one ("# shared place: ...") is taken.
EXAMPLE_SETTING = re.compile(r"^[A-Z][A-Z0-9_]*=")
FIXED_PLACE = re.compile(r"(?<![\w$)}.])/(?:tmp|var/tmp|dev/shm)/(?!tmp\.[A-Za-z0-9]{6,}\b)(?=[^\s/\"'`])")
SHARED_PLACE_REASON = re.compile(r"#\s*shared place:")
COMMENT = re.compile(r"^\s*(#|;|//)")
SCRIPT_SUFFIXES = (".sh", ".py", ".bash")
FIX = "(a reader's scratch folder is \"$(mktemp -d)\")"


def check_fixed_tmp(source, readme):
    """The lines of a README whose example names a fixed place in a shared folder."""
    problems = []
    with open(os.path.join(source, readme), encoding="utf-8") as f:
        lines = f.read().split("\n")
    fence = ""
    for number, line in enumerate(lines, 1):
        run = FENCE_RUN.match(line.lstrip())
        if fence:
            if run and len(run.group(1)) >= len(fence) and not line.lstrip()[len(run.group(1)):].strip():
                fence = ""
            elif not COMMENT.match(line) and FIXED_PLACE.search(line) and not SHARED_PLACE_REASON.search(line):
                problems.append("%s:%d: the example names a fixed place in a shared folder %s: %s"
                                % (readme, number, FIX, line.strip()))
            continue
        if run:
            fence = run.group(1)
            continue
        for span in CODE_SPAN.findall(line):
            # A bare path is a default the text names; a command has its words.
            example = EXAMPLE_SETTING.match(span) or re.search(r"(^|\s)--?\w", span) or \
                (TABLE_COMMAND.match(span) and re.search(r"\s", span.strip()))
            if example and FIXED_PLACE.search(span):
                problems.append("%s:%d: the example names a fixed place in a shared folder %s: %s"
                                % (readme, number, FIX, span))
    return problems


def scripts_of(source):
    """The checkout's scripts (what scripts/ holds, and every shell or Python file), not a build's."""
    found = []
    for folder, subfolders, files in os.walk(source):
        subfolders[:] = sorted(d for d in subfolders if not d.startswith(".") and not d.startswith("build"))
        relative = os.path.relpath(folder, source)
        for name in sorted(files):
            path = os.path.normpath(os.path.join(relative, name))
            if path.startswith("scripts" + os.sep) or name.endswith(SCRIPT_SUFFIXES):
                found.append(path)
    return found


def check_script_places(source):
    """The lines of the checkout's scripts that name a fixed place in a shared folder."""
    problems = []
    for script in scripts_of(source):
        try:
            with open(os.path.join(source, script), encoding="utf-8") as f:
                lines = f.read().split("\n")
        except (UnicodeDecodeError, OSError):
            continue
        for number, line in enumerate(lines, 1):
            if COMMENT.match(line) or SHARED_PLACE_REASON.search(line) or not FIXED_PLACE.search(line):
                continue
            problems.append("%s:%d: the script names a fixed place in a shared folder %s: %s"
                            % (script, number, FIX, line.strip()))
    return problems


FRONT_DOOR = "README.md"
FRONT_DOOR_LINES = 250
FRONT_DOOR_CELL_WORDS = 60
PROGRAM = re.compile(r"^\s*(?:add_executable|quil_add_executable|quil_add_plugin)\(\s*([A-Za-z0-9_.-]+)", re.M)


def programs(source):
    """The programs and plug-ins the build makes for users: every executable and plug-in target
    outside the tests, fuzz targets and benchmarks."""
    found = set()
    for folder, subfolders, files in os.walk(source):
        subfolders[:] = [s for s in subfolders if not (folder == source and s in SKIPPED_FOLDERS)
                         and s not in ("tests", "fuzz", "bench") and not s.startswith(".")]
        if "CMakeLists.txt" in files:
            with open(os.path.join(folder, "CMakeLists.txt"), encoding="utf-8") as f:
                found.update(PROGRAM.findall(f.read()))
    return found


def check_front_door(source):
    """The top README stays a front door: short, no long table cell, every program in it."""
    problems = []
    with open(os.path.join(source, FRONT_DOOR), encoding="utf-8") as f:
        text = f.read()
    lines = text.rstrip("\n").split("\n")
    if len(lines) > FRONT_DOOR_LINES:
        problems.append("%s: %d lines, more than %d" % (FRONT_DOOR, len(lines), FRONT_DOOR_LINES))
    for number, line in enumerate(lines, 1):
        if line.startswith("|"):
            for cell in line.strip().strip("|").split(" | "):
                if len(cell.split()) > FRONT_DOOR_CELL_WORDS:
                    problems.append("%s:%d: a table cell of %d words, more than %d"
                                    % (FRONT_DOOR, number, len(cell.split()), FRONT_DOOR_CELL_WORDS))
    for program in sorted(programs(source)):
        if "`%s`" % program not in text:
            problems.append("%s: the program `%s` is not in its table" % (FRONT_DOOR, program))
    return problems


# The program table of the top README: the first code span of each row's "how to run it" cell
# that starts a program is a command a reader pastes in the repository folder after the second
# command. Each runs as a block does, all at once, for TABLE_SETTLE seconds: one that ends must
# end with 0, one still running then (a server, a window) is taken as started. The runner's own
# row is its own test (ReadmeCommandsRunner).
TABLE_SETTLE = 10
TABLE_COMMAND = re.compile(r"^([^\s=]*/|xvfb-run |python3 |mkdir |\(?cd |(?:[A-Z][A-Z0-9_]*=\S+ )+\S)")
TABLE_SKIPPED = re.compile(r"^python3 scripts/readme-commands\.py\b")
CODE_SPAN = re.compile(r"`([^`]+)`")
FIXED_TMP = re.compile(r"(?<![\w$)}])/tmp/")
# Stands in for xvfb-run in the table's commands: they share the one display the check starts,
# since parallel xvfb-run -a runs race for a display.
XVFB_RUN_SHIM = "#!/bin/sh\nwhile [ $# -gt 0 ] && [ \"${1#-}\" != \"$1\" ]; do shift; done\nexec \"$@\"\n"


def table_commands(source):
    """(line, command) of each row of the top README's program table."""
    with open(os.path.join(source, FRONT_DOOR), encoding="utf-8") as f:
        lines = f.read().split("\n")
    found, column = [], None
    for number, line in enumerate(lines, 1):
        if not line.startswith("|"):
            column = None
            continue
        cells = [cell.strip() for cell in line.strip().strip("|").split(" | ")]
        if column is None:
            column = cells.index("how to run it") if "how to run it" in cells else None
            continue
        if column >= len(cells) or set(cells[0]) <= set("-"):
            continue
        spans = CODE_SPAN.findall(cells[column])
        for span in spans:
            if TABLE_COMMAND.match(span):
                if not TABLE_SKIPPED.match(span):
                    found.append((number, span))
                break
    return found


def check_table_commands(source, build, release=None):
    """Runs the program table's commands; the text of each failure."""
    problems = []
    commands = table_commands(source)
    for number, command in commands:
        if FIXED_TMP.search(command):
            problems.append("%s:%d: the command writes a fixed /tmp path (a reader's scratch folder is "
                            "\"$(mktemp -d)\"): %s" % (FRONT_DOOR, number, command))
    shim = tempfile.mkdtemp(prefix="readme-xvfb-")
    display = None
    runs = []
    try:
        with open(os.path.join(shim, "xvfb-run"), "w") as f:
            f.write(XVFB_RUN_SHIM)
        os.chmod(os.path.join(shim, "xvfb-run"), 0o755)
        if any(command.startswith("xvfb-run") or " xvfb-run " in command for _, command in commands):
            read_end, write_end = os.pipe()
            display = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-nolisten", "tcp", "-screen", "0",
                                        "1280x1024x24"], pass_fds=(write_end,), stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL)
            os.close(write_end)
            with os.fdopen(read_end) as numbers:
                display_number = numbers.readline().strip()
        whole = whole_release(release)
        for number, command in commands:
            if release and RELEASE_PATH.search(command) and not os.path.isdir(os.path.join(release, "bin")):
                problems.append("%s:%d: the command runs programs of build/release, and %s holds no release build"
                                % (FRONT_DOOR, number, release))
                continue
            work, env = make_folder(source, build, release, release_only=whole)
            env["PATH"] = shim + os.pathsep + env["PATH"]
            if display is not None:
                env["DISPLAY"] = ":" + display_number
            before = checkout_changes(source)
            log = open(os.path.join(work, ".readme", "output.txt"), "wb")
            process = subprocess.Popen(["bash", "-e", "-o", "pipefail", "-c", command], cwd=work, env=env,
                                       stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT,
                                       start_new_session=True)
            runs.append((number, command, work, before, log, process))
        deadline = time.monotonic() + TABLE_SETTLE
        while time.monotonic() < deadline and any(run[5].poll() is None for run in runs):
            time.sleep(0.1)
        for number, command, work, before, log, process in runs:
            code = process.poll()
            try:
                os.killpg(process.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            process.wait()
            log.close()
            problem = None if code in (0, None) else "ended with exit code %d" % code
            if problem is None:
                left = litter(work, source, before)
                if left:
                    problem = "left %s in the checkout" % ", ".join(left)
            if problem is None:
                shutil.rmtree(work, ignore_errors=True)
                continue
            with open(os.path.join(work, ".readme", "output.txt"), "rb") as f:
                tail = "\n".join(f.read().decode("utf-8", "replace").rstrip("\n").split("\n")[-20:])
            problems.append("%s:%d: the program table's command %s (its folder %s is kept)\n--- command ---\n%s\n"
                            "--- last lines of its output ---\n%s\n" % (FRONT_DOOR, number, problem, work, command, tail))
    finally:
        for run in runs:
            if run[5].poll() is None:
                try:
                    os.killpg(run[5].pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
        if display is not None:
            display.kill()
            display.wait()
        shutil.rmtree(shim, ignore_errors=True)
    return problems


def memory_folder():
    """/dev/shm when it is a tmpfs a block may write into and run programs from, as the test
    programs' main chooses their temporary folder; None (the default folder) when TMPDIR names
    one or the machine has none."""
    if os.environ.get("TMPDIR"):
        return None
    try:
        with open("/proc/mounts", encoding="utf-8") as f:
            mounts = [line.split() for line in f]
    except OSError:
        return None
    for fields in mounts:
        if len(fields) >= 4 and fields[1] == "/dev/shm" and fields[2] == "tmpfs" \
                and "noexec" not in fields[3].split(","):
            return "/dev/shm" if os.access("/dev/shm", os.W_OK | os.X_OK) else None
    return None


# The folders of a build whose entries build/release takes from the test build where the release
# build lacks them.
RELEASE_FILLED_FOLDERS = ("bin", "lib", "python")


def linked_tree(target, preferred, fallback):
    """target: a folder of links to each entry of preferred and to each entry of fallback that
    preferred lacks; a folder both hold is such a folder again."""
    os.mkdir(target)
    own = set(os.listdir(preferred)) if os.path.isdir(preferred) else set()
    other = set(os.listdir(fallback)) if os.path.isdir(fallback) else set()
    for name in own | other:
        mine, theirs = os.path.join(preferred, name), os.path.join(fallback, name)
        if name in own and name in other and os.path.isdir(mine) and os.path.isdir(theirs) \
                and not os.path.islink(mine) and not os.path.islink(theirs):
            linked_tree(os.path.join(target, name), mine, theirs)
        else:
            os.symlink(mine if name in own else theirs, os.path.join(target, name))


def release_folder(target, release, build):
    """build/release of a block: the release build, with what it lacks of its programs, libraries
    and modules taken from the test build (the same sources, built by the same compiler)."""
    os.mkdir(target)
    for name in os.listdir(release):
        if name not in RELEASE_FILLED_FOLDERS:
            os.symlink(os.path.join(release, name), os.path.join(target, name))
    for name in RELEASE_FILLED_FOLDERS:
        if os.path.isdir(os.path.join(release, name)) or os.path.isdir(os.path.join(build, name)):
            linked_tree(os.path.join(target, name), os.path.join(release, name), os.path.join(build, name))


# The folder whose plug-ins only a whole release build holds: the first command builds every
# program and plug-in there, scripts/test.sh only the console programs (the build makes the folder
# either way, empty for the console programs alone).
WHOLE_RELEASE_MARK = os.path.join("lib", "plugins")


def whole_release(release):
    """Whether the release build was built whole, as the first command builds it: the program
    table then runs on it alone, as a reader's table does after the first command."""
    if not release:
        return False
    plugins = os.path.join(release, WHOLE_RELEASE_MARK)
    return os.path.isdir(plugins) and any(os.scandir(plugins))


def make_folder(source, build, release=None, release_only=False):
    """A fresh folder that looks like the repository folder, with its own home and state folders;
    build/release leads to the release build when one is given (release_only: to it alone, with
    nothing of the test build's). It is in memory where the machine has it: the blocks' programs
    write their logs, state and results there."""
    work = tempfile.mkdtemp(prefix="readme-", dir=memory_folder())
    for entry in os.listdir(source):
        if entry in COPIED_FOLDERS:
            shutil.copytree(os.path.join(source, entry), os.path.join(work, entry), symlinks=True)
        elif entry not in SKIPPED_FOLDERS:
            os.symlink(os.path.join(source, entry), os.path.join(work, entry))
    os.mkdir(os.path.join(work, "build"))
    os.symlink(build, os.path.join(work, "build", "test"))
    if release and os.path.isdir(os.path.join(release, "bin")) and os.path.realpath(release) != os.path.realpath(build) \
            and not release_only:
        release_folder(os.path.join(work, "build", "release"), release, build)
    else:
        os.symlink(release or build, os.path.join(work, "build", "release"))
    env = {k: v for k, v in os.environ.items() if not CLEARED_VARIABLES.match(k)}
    folders = {
        "HOME": "home", "XDG_CONFIG_HOME": "home/.config", "XDG_CACHE_HOME": "home/.cache",
        "XDG_DATA_HOME": "home/.local/share", "XDG_STATE_HOME": "home/.local/state",
        "XDG_RUNTIME_DIR": "run", "TMPDIR": "tmp", "QUIL_CONFIG_DIR": "configs",
        "QUIL_SIM_STATE": "state", "QUIL_LOG_ROOT": "logs", "ZVB_OUTPUT_DIR": "out",
    }
    for variable, relative in folders.items():
        path = os.path.join(work, ".readme", relative)
        os.makedirs(path, mode=0o700, exist_ok=True)
        env[variable] = path
    env["PATH"] = os.path.join(build, "bin") + os.pathsep + env.get("PATH", "/usr/bin:/bin")
    env["LC_ALL"] = "C.UTF-8"
    # A block has what a reader's shell has: nothing read in behind its back.
    env.pop("BASH_ENV", None)
    env.pop("ENV", None)
    return work, env


RELEASE_PATH = re.compile(r"(?<![\w/.-])build/release/")

# The check of a documented failure (its exit code and its message, nothing looser), which a
# block sources as a reader does.
FAILS_WITH_SCRIPT = "scripts/fails-with.sh"
SOURCES_FAILS_WITH = re.compile(r"^\s*(\.|source)\s+(\./)?scripts/fails-with\.sh\s*($|[;#])")
FAILS_WITH_CALL = re.compile(r"^\s*fails_with\b")
# Checks that pass whatever made the command fail, or whatever it printed.
LOOSE_FAILURE = re.compile(r"\|\|\s*(true\b|:\s*($|[;#])|\[\s*\$\?\s*-(eq|ne|gt|ge)\b|test\s+\$\?)"
                           r"|^\s*if\s+.*;\s*then\s+exit\s+\d+\s*;\s*fi\b")


def entries(folder):
    """The paths below a folder, links not followed."""
    found = set()
    for parent, subfolders, files in os.walk(folder):
        for name in subfolders + files:
            found.add(os.path.relpath(os.path.join(parent, name), folder))
    return found


def checkout_changes(source):
    """What git status says of the checkout (its untracked and changed files), or None outside git."""
    if not os.path.isdir(os.path.join(source, ".git")) and not os.path.isfile(os.path.join(source, ".git")):
        return None
    result = subprocess.run(["git", "-C", source, "status", "--porcelain", "--untracked-files=all"],
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    return set(result.stdout.decode("utf-8", "replace").splitlines()) if result.returncode == 0 else None


def litter(work, source, before):
    """What a block left where a reader following the README would find it in the checkout: an
    entry at the top of its folder, in the copied examples, or in the checkout itself (through a
    link). Its build/ and the runner's own .readme/ are not the checkout's."""
    left = []
    top = set(os.listdir(source)) | {"build", ".readme"}
    left += sorted(name for name in os.listdir(work) if name not in top)
    left += sorted(os.path.join("examples", path) for path in
                   entries(os.path.join(work, "examples")) - entries(os.path.join(source, "examples")))
    after = checkout_changes(source)
    if before is not None and after is not None:
        left += sorted(line[3:] for line in after - before)
    return left


def run_block(block, source, build, show=False, release=None):
    """Runs one block; returns None or the text of its failure, and the seconds it took."""
    if release and RELEASE_PATH.search(block.text) and not os.path.isdir(os.path.join(release, "bin")):
        return ("%s: the block runs programs of build/release, and %s holds no release build "
                "(bash scripts/run-example.sh or bash scripts/test.sh builds it)\n" % (block.name(), release)), 0.0
    work, env = make_folder(source, build, release)
    before = checkout_changes(source)
    log_path = os.path.join(work, ".readme", "output.txt")
    with open(log_path, "wb") as log:
        process = subprocess.Popen(["bash", "-e", "-o", "pipefail", "-c", block.text, block.name()],
                                   cwd=work, env=env, stdin=subprocess.DEVNULL, stdout=log,
                                   stderr=subprocess.STDOUT, start_new_session=True)
        started = time.monotonic()
        try:
            code = process.wait(timeout=block.timeout)
            problem = None if code == 0 else "ended with exit code %d" % code
        except subprocess.TimeoutExpired:
            problem = "did not end within %d s" % block.timeout
        # What the block left running (servers started with &) ends with it.
        try:
            os.killpg(process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        process.wait()
        elapsed = time.monotonic() - started
    if problem is None:
        left = litter(work, source, before)
        if left:
            problem = ("left %s in the checkout (a block writes into a scratch folder, such as "
                       "out=$(mktemp -d), or below build/)" % ", ".join(left))
    with open(log_path, "rb") as log:
        output = log.read().decode("utf-8", "replace")
    if show:
        print(output, end="")
    if problem is None:
        shutil.rmtree(work, ignore_errors=True)
        return None, elapsed
    tail = "\n".join(output.rstrip("\n").split("\n")[-40:])
    return ("%s: the runnable block %s (its folder %s is kept)\n--- block ---\n%s--- last lines of its output ---\n%s\n"
            % (block.name(), problem, work, block.text, tail)), elapsed


class OneLineParser(argparse.ArgumentParser):
    """argparse with the suite's command-line words: an unknown option is refused in one line,
    "<program>: Unknown option '<option>'.", and every other refusal in one line too, exit 2."""

    def error(self, message):
        unknown = re.match(r"unrecognized arguments: (-\S*)", message)
        if unknown:
            self.exit(2, "%s: Unknown option '%s'.\n" % (self.prog, unknown.group(1).lstrip("-")))
        self.exit(2, "%s: %s\n" % (self.prog, message))


def main():
    parser = OneLineParser(description="Runs the runnable shell blocks of the READMEs.")
    parser.add_argument("--source", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser.add_argument("--build")
    parser.add_argument("--release", help="the release build that build/release names (else the --build one)")
    parser.add_argument("--list", action="store_true")
    parser.add_argument("--self-test", action="store_true")
    parser.add_argument("--show", action="store_true", help="print what each block printed")
    parser.add_argument("readmes", nargs="*")
    args = parser.parse_args()
    if args.self_test:
        return self_test()
    source = os.path.abspath(args.source)
    readmes = args.readmes or find_readmes(source)
    blocks, errors = [], []
    for readme in readmes:
        found, problems = parse_blocks(source, readme)
        blocks += found
        errors += (problems + check_links(source, readme) + check_fixed_tmp(source, readme) +
                   check_sentences(source, readme))
        if readme == FRONT_DOOR:
            errors += check_front_door(source) + check_script_places(source)
    if args.list:
        for block in blocks:
            print("%s (time-out %d s)" % (block.name(), block.timeout))
        for error in errors:
            print(error)
        return 1 if errors else 0
    if not args.build:
        parser.error("--build names the build to run the blocks against")
    build = os.path.abspath(args.build)
    release = os.path.abspath(args.release) if args.release else None
    failures = list(errors)
    for block in blocks:
        failure, elapsed = run_block(block, source, build, args.show, release)
        print("%s %s (%.1f s)" % ("FAILED" if failure else "passed", block.name(), elapsed), flush=True)
        if failure:
            failures.append(failure)
    if FRONT_DOOR in readmes:
        started = time.monotonic()
        problems = check_table_commands(source, build, release)
        print("%s the program table of %s (%.1f s)" % ("FAILED" if problems else "passed", FRONT_DOOR,
                                                      time.monotonic() - started), flush=True)
        failures += problems
    print("%d runnable block(s) in %s" % (len(blocks), ", ".join(readmes)))
    for failure in failures:
        print(failure, file=sys.stderr)
    return 1 if failures else 0


def self_test():
    """The runner on a small checkout: a block that passes, one that fails, one that hangs and
    leaves a server behind, a misplaced marker, and the fresh folder a block sees."""
    source = tempfile.mkdtemp(prefix="readme-source-")
    build = tempfile.mkdtemp(prefix="readme-build-")
    kept = []
    try:
        os.makedirs(os.path.join(build, "bin"))
        tool = os.path.join(build, "bin", "hello-tool")
        with open(tool, "w") as f:
            f.write("#!/bin/sh\necho hello \"$@\"\n")
        os.chmod(tool, 0o755)
        os.makedirs(os.path.join(source, "examples"))
        open(os.path.join(source, "examples", "data.txt"), "w").write("data\n")
        os.makedirs(os.path.join(source, "scripts"))
        shutil.copy(os.path.join(os.path.dirname(os.path.abspath(__file__)), "fails-with.sh"),
                    os.path.join(source, "scripts"))
        os.makedirs(os.path.join(source, "docs"))
        os.makedirs(os.path.join(source, "build", "test"))
        open(os.path.join(source, "build", "test", "stale"), "w").write("not the build under test\n")
        pidfile = os.path.join(build, "server.pid")
        readme = (
            "# Demo\n\n<!-- runnable -->\n```sh\nhello-tool a | grep -q 'hello a'\n"
            "build/test/bin/hello-tool b\ngrep -q data examples/data.txt\n"
            "test ! -e build/test/stale\nmkdir -p build/out && touch build/out/x \"$(mktemp -d)/state.txt\"\n"
            "touch examples/../build/from-examples && test -e build/from-examples && test -L docs\n"
            "test \"$QUIL_SIM_STATE\" != \"\" && test -d \"$QUIL_SIM_STATE\" && test -z \"$(ls -A \"$QUIL_SIM_STATE\")\"\n"
            "case \"$HOME\" in \"$PWD\"/*) ;; *) exit 9 ;; esac\n```\n\n"
            "```sh\nfalse  # not marked: never run\n```\n\n"
            "<!-- runnable -->\n```sh\ntrue\nexit 3\n```\n\n"
            "<!-- runnable timeout=2 -->\n```sh\nsleep 60 &\necho $! > " + pidfile + "\nwait\n```\n\n"
            "<!-- runnable -->\nsome text\n```sh\ntrue\n```\n\n"
            "## Links: `a` & b\n\n[fine](#demo) [fine](#links-a--b) [fine](../examples/data.txt)\n"
            "[gone](../nowhere.md) [gone](#nothing)\n\n````\n<!-- runnable -->\n```sh\nfalse\n```\n[x](#shown-only)\n````\n")
        os.makedirs(os.path.join(source, "sub"))
        open(os.path.join(source, "sub", "README.md"), "w").write(readme)
        assert find_readmes(source) == ["sub/README.md"], find_readmes(source)
        blocks, errors = parse_blocks(source, "sub/README.md")
        assert [b.line for b in blocks] == [4, 20, 26], [b.line for b in blocks]
        assert [b.timeout for b in blocks] == [DEFAULT_TIMEOUT, DEFAULT_TIMEOUT, 2]
        assert errors == ["sub/README.md:32: the runnable marker is not followed by a ```sh block"], errors
        # A sentence of SENTENCE_WORDS words is named by the line it starts on, wherever it stands
        # (a paragraph over lines, a list item, a table cell); one word fewer, code blocks and
        # sentences that end before it are not.
        words = lambda n: " ".join(["word"] * (n - 1)) + " end."
        open(os.path.join(source, "sub", "LONG.md"), "w").write(
            "# Long\n\n" + words(SENTENCE_WORDS - 1) + "\n" + words(10) + "\n\n- " + words(SENTENCE_WORDS - 1) + "\n"
            "- " + words(SENTENCE_WORDS) + "\n| a | " + words(SENTENCE_WORDS) + " |\n\n    " + words(SENTENCE_WORDS) + "\n\n"
            "```\n" + words(SENTENCE_WORDS) + "\n```\n\nShort. " + "word " * 70 + "\n" + words(SENTENCE_WORDS - 70) + "\n")
        assert [e.split(": a sentence")[0] for e in check_sentences(source, "sub/LONG.md")] == [
            "sub/LONG.md:7", "sub/LONG.md:8", "sub/LONG.md:16"], check_sentences(source, "sub/LONG.md")
        os.remove(os.path.join(source, "sub", "LONG.md"))
        open(os.path.join(source, "CMakeLists.txt"), "w").write("add_executable(hello-tool main.cpp)\n")
        os.makedirs(os.path.join(source, "sub", "tests"))
        open(os.path.join(source, "sub", "CMakeLists.txt"), "w").write("quil_add_plugin(HelloPlugin SOURCES a.cpp)\n")
        open(os.path.join(source, "sub", "tests", "CMakeLists.txt"), "w").write("add_executable(hello_tests t.cpp)\n")
        long_cell = " ".join(["word"] * (FRONT_DOOR_CELL_WORDS + 1))
        open(os.path.join(source, "README.md"), "w").write(
            "# Top\n\n| program | what |\n|---|---|\n| `hello-tool` | short |\n| x | %s |\n" % long_cell
            + "more\n" * FRONT_DOOR_LINES)
        assert check_front_door(source) == [
            "README.md: %d lines, more than %d" % (FRONT_DOOR_LINES + 6, FRONT_DOOR_LINES),
            "README.md:6: a table cell of %d words, more than %d" % (FRONT_DOOR_CELL_WORDS + 1, FRONT_DOOR_CELL_WORDS),
            "README.md: the program `HelloPlugin` is not in its table"], check_front_door(source)
        # The program table's commands: one that ends with 0 and one still serving pass; one that
        # fails, one that writes into the checkout and one that names a fixed /tmp path do not.
        open(os.path.join(source, "README.md"), "w").write(
            "| program | how to run it |\n|---|---|\n| a | `build/test/bin/hello-tool x` |\n"
            "| b | run it as `build/test/bin/hello-tool y`, or `build/test/bin/nothing` |\n"
            "| c | `build/test/bin/table-refusing x` |\n| d | `python3 -c 'open(\"shot.png\", \"w\")'` |\n"
            "| e | `sleep 600` |\n| f | `build/test/bin/hello-tool /tmp/out` |\n| g | `sh -c 'sleep 600'` |\n"  # shared place: a fixture
            "| h | `build/test/bin/sleeping-tool` |\n")
        for name, text in (("sleeping-tool", "exec sleep 600"), ("table-refusing", "exit 4")):
            with open(os.path.join(build, "bin", name), "w") as f:
                f.write("#!/bin/sh\n%s\n" % text)
            os.chmod(os.path.join(build, "bin", name), 0o755)
        assert [n for n, _ in table_commands(source)] == [3, 4, 5, 6, 8, 10], table_commands(source)
        saved = globals()["TABLE_SETTLE"]
        globals()["TABLE_SETTLE"] = 2
        try:
            table = [p.split("\n")[0] for p in check_table_commands(source, build)]
        finally:
            globals()["TABLE_SETTLE"] = saved
        assert len(table) == 3 and table[0].startswith("README.md:8: the command writes a fixed /tmp path") \
            and table[1].startswith("README.md:5: the program table's command ended with exit code 4") \
            and table[2].startswith("README.md:6: the program table's command left shot.png in the checkout"), table
        kept += [p for p in table if "is kept" in p]
        # On a release build built whole (as the first command builds it) the table runs on that
        # build alone: a program only the test build has is not there, as in a reader's tree.
        whole = os.path.join(build, "whole-release")
        os.makedirs(os.path.join(whole, "bin"))
        os.makedirs(os.path.join(whole, WHOLE_RELEASE_MARK))
        shutil.copy(os.path.join(build, "bin", "hello-tool"), os.path.join(whole, "bin", "hello-tool"))
        # The console programs' build makes the plug-ins' folder too, empty: that is no whole build.
        assert not whole_release(whole)
        open(os.path.join(whole, WHOLE_RELEASE_MARK, "libplugin.so"), "w").close()
        assert whole_release(whole)
        with open(os.path.join(build, "bin", "test-build-only"), "w") as f:
            f.write("#!/bin/sh\nexit 0\n")
        os.chmod(os.path.join(build, "bin", "test-build-only"), 0o755)
        open(os.path.join(source, "README.md"), "w").write(
            "| program | how to run it |\n|---|---|\n| a | `build/release/bin/hello-tool x` |\n"
            "| b | `build/release/bin/test-build-only` |\n")
        globals()["TABLE_SETTLE"] = 2
        try:
            table = [p.split("\n")[0] for p in check_table_commands(source, build, whole)]
            shutil.rmtree(os.path.join(whole, WHOLE_RELEASE_MARK))
            filled = check_table_commands(source, build, whole)
        finally:
            globals()["TABLE_SETTLE"] = saved
        assert len(table) == 1 and table[0].startswith("README.md:4: the program table's command ended with exit code 127"), table
        kept += [p for p in table if "is kept" in p]
        assert filled == [], filled
        os.remove(os.path.join(source, "README.md"))
        # Every example makes its own folder: a command, a setting or a settings file naming a
        # fixed place in /tmp, /var/tmp or /dev/shm is refused, in a fenced block of any kind or a
        # code span that is a command or setting; comments (output), mktemp's names and a path the
        # text names as a default are not.
        open(os.path.join(source, "sub", "tmp.md"), "w").write(  # shared place: fixtures of the check
            "Logs go to `/tmp/logs/` by default; `QUIL_SIM_STATE=/tmp/phone1` and `X=$(mktemp -d)/a`.\n\n"  # shared place: a fixture
            "```sh\nd=$(mktemp -d)\nls \"$d\"\n#   /tmp/tmp.Xm3Rk9/out\nmkdir -p /tmp/demo\n"  # shared place: a fixture
            "tool --out=/var/tmp/run.log >\"$d/x\"\ncp a /dev/shm/b\nls /tmp/tmp.Q2mWv8/a\n```\n\n"  # shared place: a fixture
            "```ini\nPath = /tmp/x\n; Path = /tmp/y\n```\n\n"  # shared place: a fixture
            "```\nTMPDIR=/dev/shm/t make\n```\n\n"  # shared place: a fixture
            "Run `build/bin/tool /var/tmp/out` or `tool --log /tmp/l`; `zvb: cannot read /tmp/pw` is said.\n")  # shared place: a fixture
        fixed = check_fixed_tmp(source, "sub/tmp.md")
        assert [p.split(": the example")[0] for p in fixed] == [
            "sub/tmp.md:1", "sub/tmp.md:7", "sub/tmp.md:8", "sub/tmp.md:9", "sub/tmp.md:14", "sub/tmp.md:19",
            "sub/tmp.md:22", "sub/tmp.md:22"], fixed
        # Every script too, wherever it is; a build's copies are not the checkout's.
        os.makedirs(os.path.join(source, "tools", "x"), exist_ok=True)
        os.makedirs(os.path.join(source, "build", "test"), exist_ok=True)
        open(os.path.join(source, "scripts", "run.sh"), "w").write(  # shared place: fixtures of the check
            "#!/bin/sh\n# logs in /tmp/logs\nout=/tmp/run-out\nd=$(mktemp -d)\n")  # shared place: a fixture
        open(os.path.join(source, "tools", "x", "gen.py"), "w").write(  # shared place: fixtures of the check
            "open('/dev/shm/quil', 'w')\nopen('/var/tmp/k')  # shared place: its own\n")  # shared place: a fixture
        open(os.path.join(source, "build", "test", "copy.sh"), "w").write("cat /tmp/x\n")  # shared place: a fixture
        places = [p.split(": the script")[0] for p in check_script_places(source)]
        assert places == ["scripts/run.sh:3", "tools/x/gen.py:1"], places
        links = check_links(source, "sub/README.md")
        assert links == ["sub/README.md:41: the link ../nowhere.md leads to no file",
                         "sub/README.md:41: the link #nothing names no heading"], links
        failure, _ = run_block(blocks[0], source, build)
        assert failure is None, failure
        assert not os.path.exists(os.path.join(source, "state.txt")), "a block wrote into the checkout"
        # A block that leaves a file where a reader's checkout would have it fails, naming it.
        for text, left in (("touch shot.png\n", "shot.png"), ("touch examples/new.ini\n", "examples/new.ini")):
            failure, _ = run_block(Block("sub/README.md", 80, text, DEFAULT_TIMEOUT), source, build)
            assert failure and "the runnable block left %s in the checkout" % left in failure, failure
            kept.append(failure)
        assert not os.path.exists(os.path.join(source, "build", "from-examples")), "a block wrote into the checkout"
        # build/release leads to the release build when one is given; a block that needs it
        # fails, naming it, while it is not built.
        release = os.path.join(build, "release-build")
        released = Block("sub/README.md", 90, "build/release/bin/hello-tool | grep -qx 'release'\n"
                         "build/test/bin/hello-tool c | grep -qx 'hello c'\n", DEFAULT_TIMEOUT)
        failure, _ = run_block(released, source, build, release=release)
        assert failure and "holds no release build" in failure, failure
        os.makedirs(os.path.join(release, "bin"))
        with open(os.path.join(release, "bin", "hello-tool"), "w") as f:
            f.write("#!/bin/sh\necho release\n")
        os.chmod(os.path.join(release, "bin", "hello-tool"), 0o755)
        failure, _ = run_block(released, source, build, release=release)
        assert failure is None, failure
        # A program the release build lacks is the test build's there.
        lacking = Block("sub/README.md", 95, "build/release/bin/test-only-tool\n", DEFAULT_TIMEOUT)
        with open(os.path.join(build, "bin", "test-only-tool"), "w") as f:
            f.write("#!/bin/sh\nexit 0\n")
        os.chmod(os.path.join(build, "bin", "test-only-tool"), 0o755)
        failure, _ = run_block(lacking, source, build, release=release)
        assert failure is None, failure
        # A documented failure passes only as documented: its exit code and its message.
        failing = os.path.join(build, "bin", "refusing-tool")
        with open(failing, "w") as f:
            f.write("#!/bin/sh\necho \"refused: $1\" >&2\nexit 4\n")
        os.chmod(failing, 0o755)
        for text, passes in [("fails_with 4 'refused: x' refusing-tool x\n", True),
                             ("fails_with 4 'refused: x' env EXTRA=1 refusing-tool x\n", True),
                             ("fails_with 3 'refused: x' refusing-tool x\n", False),
                             ("fails_with 4 'refused: y' refusing-tool x\n", False),
                             ("fails_with 0 'hello' hello-tool\n", True),
                             ("fails_with 4 'hello' hello-tool\n", False)]:
            failure, _ = run_block(Block("sub/README.md", 70, ". scripts/fails-with.sh\n" + text, DEFAULT_TIMEOUT),
                                   source, build)
            assert (failure is None) == passes, (text, failure)
            if failure:
                assert "fails_with: " in failure, failure
                kept.append(failure)
        open(os.path.join(source, "sub", "LOOSE.md"), "w").write(
            "<!-- runnable -->\n```sh\nrefusing-tool x || true\nrefusing-tool x || [ $? -eq 4 ]\n"
            "if refusing-tool x; then exit 1; fi\n. scripts/fails-with.sh\nfails_with 4 'refused: x' refusing-tool x\n```\n")
        _, loose = parse_blocks(source, "sub/LOOSE.md")
        assert [e.split(": a failure")[0] for e in loose] == ["sub/LOOSE.md:3", "sub/LOOSE.md:4", "sub/LOOSE.md:5"], loose
        # A block has only what a reader's shell has: fails_with is there once it is sourced.
        unsourced = "fails_with 4 'refused: x' refusing-tool x\n"
        open(os.path.join(source, "sub", "LOOSE.md"), "w").write("<!-- runnable -->\n```sh\n" + unsourced + "```\n")
        found, unsourced_errors = parse_blocks(source, "sub/LOOSE.md")
        assert [e.split(": fails_with")[0] for e in unsourced_errors] == ["sub/LOOSE.md:3"], unsourced_errors
        failure, _ = run_block(found[0], source, build, show=False)
        assert failure and "exit code 127" in failure, failure
        kept.append(failure)
        os.remove(os.path.join(source, "sub", "LOOSE.md"))
        failure, _ = run_block(blocks[1], source, build)
        assert failure and failure.startswith("sub/README.md:20: the runnable block ended with exit code 3"), failure
        kept.append(failure)
        failure, elapsed = run_block(blocks[2], source, build)
        assert failure and failure.startswith("sub/README.md:26: the runnable block did not end within 2 s"), failure
        kept.append(failure)
        assert elapsed < 30, elapsed
        pid = int(open(pidfile).read())
        deadline = time.monotonic() + 10
        while True:
            try:
                alive = open("/proc/%d/stat" % pid).read().split()[2] != "Z"
            except (ProcessLookupError, FileNotFoundError):
                alive = False
            if not alive or time.monotonic() > deadline:
                break
            time.sleep(0.05)  # the kill is delivered asynchronously
        assert not alive, "the block's server outlived it"
    finally:
        for failure in kept:
            shutil.rmtree(failure.split("its folder ")[1].split(" is kept")[0], ignore_errors=True)
        shutil.rmtree(source, ignore_errors=True)
        shutil.rmtree(build, ignore_errors=True)
    print("self-test passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
