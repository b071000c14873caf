#!/usr/bin/env python3
"""Runs again, once, the tests whose only fault was the leak checker's own crash at exit.

The leak checker stops every thread of a finishing program to scan its memory; now and then its
tracer thread crashes doing so ("Tracer caught signal 11", "LeakSanitizer has encountered a fatal
error"), after every test of the program has passed, and the test fails without any fault of its
own. A test fails here for that alone when its output holds both lines, the test program's own
closing "[  PASSED  ]" and no "[  FAILED  ]". Those tests run once more; any other failure stands.

Usage: rerun-leak-check-crashes.py JUNIT_XML BUILD_DIR [ctest options...]
Exit 0 when every failed test was such a crash and passed when run again, 1 otherwise.
"""
import re
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

TRACER_LINES = ("Tracer caught signal", "LeakSanitizer has encountered a fatal error")


def failed_tests(junit_path):
    for case in ElementTree.parse(junit_path).getroot().iter("testcase"):
        if case.get("status") == "fail" or case.find("failure") is not None:
            yield case.get("name"), case.findtext("system-out") or ""


def is_leak_check_crash(output):
    return (all(line in output for line in TRACER_LINES) and "[  PASSED  ]" in output
            and "[  FAILED  ]" not in output)


def main(argv):
    if len(argv) < 3:
        print(__doc__.strip().splitlines()[-2], file=sys.stderr)
        return 2
    junit_path, build_dir, ctest_options = argv[1], argv[2], argv[3:]
    crashed, others = [], []
    for name, output in failed_tests(junit_path):
        (crashed if is_leak_check_crash(output) else others).append(name)
    if others:
        print("failed for more than the leak checker's crash: " + ", ".join(others))
        return 1
    if not crashed:
        return 1
    print("the leak checker crashed at the exit of " + ", ".join(crashed) + "; running again once")
    pattern = "^(" + "|".join(re.escape(name) for name in crashed) + ")$"
    return subprocess.call(["ctest", "--output-on-failure", "--no-tests=error", "-R", pattern] + ctest_options, cwd=build_dir)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
