#!/usr/bin/env python3
"""The command line every program of the build speaks.

  program-options.py PROGRAM_LIST

PROGRAM_LIST names one program a line (the build writes it from its executable targets). Each
program runs in an empty folder of its own, with a home, configuration and state folders of its
own and none of the suite's controls from the caller's environment:

- `--help` and `-h` print the usage on stdout and end with 0 within 5 s;
- an unknown option ends with 2 (the console program, its launcher and the plug-in host with 1,
  the code their parsers document), prints nothing on stdout and names the option on stderr;
- neither creates anything in the working folder (an option is never taken as a file, folder,
  pipe or script name).

Prints one line per problem and "N passed, N failed" at the end; exit 1 when any check failed.
"""
import os
import re
import subprocess
import sys
import tempfile

TIME_LIMIT = 5
UNKNOWN_OPTION = "--no-such-option-here"
# The programs whose parser ends an unknown option with 1, as their help documents: the console
# program's command line is fixed (and its launcher hands its exit code on), the plug-in host's
# help names 1 as its usage code.
UNKNOWN_OPTION_EXIT = {"QuilCLI": 1, "QuilConsoleTool": 1, "QuilHost": 1}
CLEARED_VARIABLES = re.compile(r"^(QUIL_|ZVB_|ZVBDLL_|TREMO_|QZV_|FYX_|RUX|XDG_|QT_|DISPLAY$|WAYLAND_)")


def run(program, argument, scratch):
    work = os.path.join(scratch, "work")
    home = os.path.join(scratch, "home")
    os.makedirs(work)
    os.makedirs(home)
    env = {k: v for k, v in os.environ.items() if not CLEARED_VARIABLES.match(k)}
    env.update({
        "HOME": home,
        "XDG_CONFIG_HOME": os.path.join(home, "config"),
        "XDG_STATE_HOME": os.path.join(home, "state"),
        "XDG_CACHE_HOME": os.path.join(home, "cache"),
        "XDG_RUNTIME_DIR": home,
        "TMPDIR": home,
        "QT_QPA_PLATFORM": "offscreen",
    })
    try:
        done = subprocess.run([program, argument], cwd=work, env=env, stdin=subprocess.DEVNULL,
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=TIME_LIMIT)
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
        if left:
            problems.append(f"{name} {argument}: left {left} in its working folder")
    expected = UNKNOWN_OPTION_EXIT.get(name, 2)
    with tempfile.TemporaryDirectory(prefix="quil-options-") as scratch:
        (code, out, err), left = run(program, UNKNOWN_OPTION, scratch)
    if code is None:
        problems.append(f"{name} {UNKNOWN_OPTION}: still running after {TIME_LIMIT} s")
    else:
        if code != expected:
            problems.append(f"{name} {UNKNOWN_OPTION}: exit {code}, not {expected}")
        if out.strip():
            problems.append(f"{name} {UNKNOWN_OPTION}: printed on stdout: {out.strip()[:200]}")
        lines = err.strip().splitlines()
        # The last line is the program's own refusal (a library may trace its loading before it).
        if not lines or UNKNOWN_OPTION.lstrip("-") not in lines[-1]:
            problems.append(f"{name} {UNKNOWN_OPTION}: the option is not named on stderr: {err.strip()[-200:]}")
    if left:
        problems.append(f"{name} {UNKNOWN_OPTION}: left {left} in its working folder")
    return problems


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
        return 2
    with open(sys.argv[1], encoding="utf-8") as listing:
        programs = [line.strip() for line in listing if line.strip()]
    if not programs:
        print(f"no program in {sys.argv[1]}")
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
