#!/usr/bin/env python3
"""The suite installed with cmake --install into a prefix of the test's own, moved, and run from
its new place: the console example, every installed example setting file (with the profile its
header names), QuilHost --list, a core tool and a script, each finding its
libraries, plug-ins, modules and examples from its own folder. As root it also gives the install to root and runs the
console example, the ParamUpdater and the examples that back up, restore and export as an
unprivileged user, whose settings, logs and outputs go to the user's own folders.

    install_test.py --build DIR [--cmake CMAKE]
"""

import argparse
import os
import pwd
import re
import shutil
import subprocess
import sys
import tempfile

SUITE = "quil"
# Reads and writes of the programs go to folders of the test's own; nothing of the caller's
# environment but the essentials reaches them.
KEPT_VARIABLES = ("PATH", "LANG", "LC_ALL")
UNPRIVILEGED_USER = "nobody"


class Failure(Exception):
    pass


def check(condition, text):
    if not condition:
        raise Failure(text)


def run(command, env, cwd, timeout=120, user=None):
    if user is not None:
        command = ["setpriv", "--reuid=%d" % user.pw_uid, "--regid=%d" % user.pw_gid, "--clear-groups"] + command
    result = subprocess.run(command, env=env, cwd=cwd, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE, timeout=timeout)
    return result.returncode, result.stdout.decode("utf-8", "replace"), result.stderr.decode("utf-8", "replace")


def environment(home, extra=None):
    env = {k: os.environ[k] for k in KEPT_VARIABLES if k in os.environ}
    env.update({
        "HOME": home,
        "XDG_CONFIG_HOME": os.path.join(home, ".config"),
        "XDG_STATE_HOME": os.path.join(home, ".local", "state"),
        "XDG_CACHE_HOME": os.path.join(home, ".cache"),
        "XDG_RUNTIME_DIR": os.path.join(home, "run"),
        "TMPDIR": os.path.join(home, "tmp"),
        "QUIL_LOG_ROOT": os.path.join(home, "logs"),
        "QT_QPA_PLATFORM": "offscreen",
        "LC_ALL": "C.UTF-8",
    })
    env.update(extra or {})
    for folder in ("run", "tmp", "logs"):
        os.makedirs(os.path.join(home, folder), mode=0o700, exist_ok=True)
    return env


# The leak check's suppressions, which the sanitizer build's programs read from the checkout.
SUPPRESSIONS = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "lsan-suppressions.txt")


def unprivileged_sanitizer_settings(home):
    """The unprivileged user's copy of what the sanitizer build's programs read from the checkout,
    which may stand in a folder closed to others (root's own home is): the leak check's
    suppressions, in the user's home."""
    if not os.path.isfile(SUPPRESSIONS):
        return {}
    copy = os.path.join(home, "lsan-suppressions.txt")
    shutil.copy(SUPPRESSIONS, copy)
    os.chmod(copy, 0o644)
    return {"LSAN_OPTIONS": "suppressions=%s:print_suppressions=0" % copy}


def runpaths(prefix):
    """Every ELF file of the install with its RUNPATH (None when it has none)."""
    found = {}
    for folder, _, files in os.walk(prefix):
        for name in files:
            path = os.path.join(folder, name)
            if os.path.islink(path):
                continue
            with open(path, "rb") as f:
                if f.read(4) != b"\x7fELF":
                    continue
            out = subprocess.run(["readelf", "-d", path], stdout=subprocess.PIPE, check=True).stdout.decode()
            value = None
            for line in out.splitlines():
                if "(RUNPATH)" in line or "(RPATH)" in line:
                    value = line.split("[", 1)[1].rsplit("]", 1)[0]
            found[os.path.relpath(path, prefix)] = value
    return found


def check_layout(prefix, build):
    for relative in ("bin/QuilCLI", "bin/QuilHost", "bin/quil-lte-core", "bin/TremoRuntime", "QuilConsoleTool",
                     "lib/%s/libquilsim.so" % SUITE, "lib/%s/plugins/ParamUpdater.so" % SUITE,
                     "lib/%s/libZVBDLL.ini" % SUITE, "share/%s/examples/smartphone-usb.ini" % SUITE,
                     "share/%s/examples/profiles/lte-ca-v5.ini" % SUITE, "configs"):
        check(os.path.exists(os.path.join(prefix, relative)), "the install has no %s" % relative)
    paths = runpaths(prefix)
    check(paths, "the install holds no binary")
    for relative, value in sorted(paths.items()):
        if value is None:
            continue
        for entry in value.split(":"):
            # An empty entry is the working folder; an absolute one ties the install to a place.
            check(entry.startswith("$ORIGIN"), "%s has the RUNPATH %r" % (relative, value))
        check(build not in value, "%s names the build tree in its RUNPATH %r" % (relative, value))


def loaded_from(program, env, cwd):
    """The shared objects of the suite the loader picks for a program."""
    code, out, err = run([program], dict(env, LD_TRACE_LOADED_OBJECTS="1"), cwd)
    check(code == 0, "%s: the loader could not list its libraries: %s%s" % (program, out, err))
    return [line.split("=>")[1].split("(")[0].strip() for line in out.splitlines()
            if "=>" in line and ("libquilsim" in line or "libZVBDLL" in line or "libfyx" in line)]


# The profile a setting file's header names for the simulated target, if it names one.
PROFILE_NAMED = re.compile(r"QUIL_SIM_PROFILE=examples/profiles/([\w.-]+\.ini)")


def run_examples(prefix, work, env, user=None, names=None):
    """Every installed example setting file (or those named), each from the install with the
    profile its header names, in a working folder of its own (as the user, when given): each
    writes where its reader can and exits 0."""
    examples = os.path.join(prefix, "share", SUITE, "examples")
    names = names or sorted(n for n in os.listdir(examples) if n.endswith(".ini"))
    check(len(names) > 1, "the install has no example setting files in " + examples)
    started = []
    for name in names:
        path = os.path.join(examples, name)
        with open(path, encoding="utf-8") as f:
            header = "".join(line for line in f if line.startswith(";"))
        found = PROFILE_NAMED.search(header)
        extra = {"QUIL_SIM_PROFILE": os.path.join(examples, "profiles", found.group(1))} if found else {}
        folder = os.path.join(work, "example-" + name[:-len(".ini")] + ("-" + user.pw_name if user else ""))
        os.makedirs(os.path.join(folder, "run"), mode=0o700)
        extra["XDG_RUNTIME_DIR"] = os.path.join(folder, "run")
        command = [os.path.join(prefix, "bin", "QuilCLI"), "-i", path]
        if user is not None:
            for owned in (folder, os.path.join(folder, "run")):
                os.chown(owned, user.pw_uid, user.pw_gid)
            command = ["setpriv", "--reuid=%d" % user.pw_uid, "--regid=%d" % user.pw_gid, "--clear-groups"] + command
        # Two at a time: the runs are independent and each waits on its own simulated target.
        started.append((name, subprocess.Popen(command,
                                               env=dict(env, **extra), cwd=folder, stdin=subprocess.DEVNULL,
                                               stdout=subprocess.PIPE, stderr=subprocess.STDOUT)))
        if len(started) >= 2 or name == names[-1]:
            for done_name, process in started:
                out = process.communicate(timeout=300)[0].decode("utf-8", "replace")
                check(process.returncode == 0, "the installed example %s ended with %d:\n%s"
                      % (done_name, process.returncode, out))
            started = []


def run_suite(prefix, work, env, user=None):
    """The console example, the host's list and a core tool, from the moved install."""
    bin_dir = os.path.join(prefix, "bin")
    examples = os.path.join(prefix, "share", SUITE, "examples")
    code, out, err = run([os.path.join(bin_dir, "QuilCLI"), "-i", os.path.join(examples, "smartphone-usb.ini")],
                         env, work, user=user)
    check(code == 0 and "Connect target success\n" in out and "DisConnect target success\n" in out,
          "the console example ended with %d:\n%s%s" % (code, out, err))
    console_errors = err
    code, out, err = run([os.path.join(bin_dir, "QuilHost"), "--list"], env, work, user=user)
    check(code == 0 and "ParamUpdater Tool\n" in out and "LTE Radio Bench\n" in out,
          "QuilHost --list ended with %d:\n%s%s" % (code, out, err))
    code, out, err = run([os.path.join(bin_dir, "quil-lte-core"), "--profile",
                          os.path.join(examples, "profiles", "lte-ca-v5.ini"), "pages"], env, work, user=user)
    check(code == 0 and out.strip(), "quil-lte-core pages ended with %d:\n%s%s" % (code, out, err))
    # The script runtime finds its modules beside it.
    code, out, err = run([os.path.join(bin_dir, "TremoRuntime"), os.path.join(examples, "script", "et_tuning.py")],
                         env, work, user=user)
    check(code == 0 and "ACP carrier power: " in out, "TremoRuntime ended with %d:\n%s%s" % (code, out, err))
    # A plain python3 takes the device module from lib/quil/python.
    python_dir = os.path.join(prefix, "lib", SUITE, "python")
    code, out, err = run([sys.executable, "-B", "-c", "import TremoComm; print(TremoComm.__file__)"],
                         dict(env, PYTHONPATH=python_dir), work, user=user)
    check(code == 0 and out.startswith(python_dir + "/TremoComm."), "python3 -c 'import TremoComm' ended with %d:\n%s%s"
          % (code, out, err))
    return console_errors


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    parser.add_argument("--cmake", default="cmake")
    args = parser.parse_args()
    build = os.path.realpath(args.build)
    top = tempfile.mkdtemp(prefix="quil-install-")
    try:
        first = os.path.join(top, "first")
        moved = os.path.join(top, "moved", "suite")
        result = subprocess.run([args.cmake, "--install", build, "--prefix", first], stdout=subprocess.DEVNULL,
                                stderr=subprocess.PIPE)
        check(result.returncode == 0, "cmake --install failed:\n" + result.stderr.decode("utf-8", "replace"))
        os.makedirs(os.path.dirname(moved))
        os.rename(first, moved)
        check_layout(moved, build)

        home = os.path.join(top, "home")
        work = os.path.join(top, "work")
        os.makedirs(work)
        env = environment(home)
        for library in loaded_from(os.path.join(moved, "bin", "zvbhost"), env, work) + \
                loaded_from(os.path.join(moved, "bin", "QuilHost"), env, work):
            check(library.startswith(moved + "/"), "a moved program loads %s" % library)
        errors = run_suite(moved, work, env)
        check(errors == "", "the console example wrote on stderr:\n" + errors)
        run_examples(moved, work, env)
        # zvbhost loads the WLAN library itself, after its options: from the moved install's own folder.
        code, out, err = run([os.path.join(moved, "bin", "zvbhost"), "ZVB_GetSelectDeviceType"],
                             dict(env, LD_DEBUG="libs"), work)
        check(code == 0 and "ZVB_GetSelectDeviceType " in out, "zvbhost ended with %d:\n%s%s" % (code, out, err))
        opened = [line for line in err.splitlines() if "calling init:" in line and "libZVBDLL.so" in line]
        check(opened and all(moved + "/" in line for line in opened), "zvbhost loaded the WLAN library from:\n%s"
              % "\n".join(opened or [err[-2000:]]))
        # The installer's own runs write beside the programs, as the folders are theirs.
        check(os.path.isfile(os.path.join(moved, "configs", "KX_setup.txt")), "no configs/KX_setup.txt in the install")
        check(not os.path.exists(os.path.join(moved, "bin", "QuilDumps")), "a run without a crash made bin/QuilDumps")
        # The script runtime keeps its byte code in the user's cache, also on its owner's install.
        check(not os.path.exists(os.path.join(moved, "bin", "__pycache__")), "the script runtime wrote bin/__pycache__")
        check(os.path.isdir(os.path.join(home, ".cache", SUITE, "pycache")),
              "the owner's script runtime kept no byte code in its cache")

        if os.geteuid() != 0:
            print("install test: not root, so the run as an unprivileged user on a root-owned install is skipped")
            print("install test passed")
            return 0
        user = pwd.getpwnam(UNPRIVILEGED_USER)
        os.chmod(top, 0o755)
        os.chmod(work, 0o777)
        # A temporary folder in a place closed to other users keeps the install from that user.
        probe = subprocess.run(["setpriv", "--reuid=%d" % user.pw_uid, "--regid=%d" % user.pw_gid, "--clear-groups",
                                "test", "-x", os.path.join(moved, "bin", "QuilCLI")],
                               stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if probe.returncode != 0:
            print("install test: user %s cannot reach %s (a folder above it is closed to others), so the run as an "
                  "unprivileged user is skipped" % (UNPRIVILEGED_USER, moved))
            print("install test passed")
            return 0
        os.remove(os.path.join(moved, "configs", "KX_setup.txt"))
        for folder, subfolders, files in os.walk(moved):
            for name in subfolders + files:
                os.lchown(os.path.join(folder, name), 0, 0)
        user_home = os.path.join(top, "user-home")
        os.makedirs(user_home)
        user_env = environment(user_home, unprivileged_sanitizer_settings(user_home))
        for folder, subfolders, files in os.walk(user_home):
            for name in [folder] + [os.path.join(folder, n) for n in subfolders + files]:
                os.lchown(name, user.pw_uid, user.pw_gid)
        errors = run_suite(moved, work, user_env, user=user)
        notice = errors.splitlines()
        check(len(notice) == 1 and notice[0].startswith("QuilCLI: %s/" % moved)
              and "cannot be written (Permission denied)" in notice[0]
              and os.path.join(user_home, ".config", SUITE) in notice[0]
              and os.path.join(user_home, ".local", "state", SUITE) in notice[0],
              "the unprivileged console run did not say once where its settings go:\n" + errors)
        user_config = os.path.join(user_home, ".config", SUITE, "configs")
        check(os.path.isfile(os.path.join(user_config, "KX_setup.txt")), "no KX_setup.txt in " + user_config)
        check(not os.path.exists(os.path.join(moved, "configs", "KX_setup.txt")), "a user wrote into the install")

        code, out, err = run([os.path.join(moved, "bin", "QuilHost"), "--open", "ParamUpdater Tool", "--wait-init",
                              "--quit"], user_env, work, timeout=180, user=user)
        check(code == 0, "the unprivileged ParamUpdater ended with %d:\n%s%s" % (code, out, err))
        bytecode = os.path.join(user_home, ".cache", SUITE, "pycache")
        check(os.path.isdir(bytecode), "the unprivileged script runtime kept no byte code in " + bytecode)
        # The examples that back up, restore and export, on an install the user may not write:
        # their outputs go to the user's own folder, and are read back from there.
        writers = ["backup-restore.ini", "nvram-roundtrip.ini", "param-update.ini"]
        run_examples(moved, work, user_env, user=user, names=writers)
        outputs = os.path.join(user_home, ".local", "state", SUITE, "outputs", "build")
        for written in ("backup-md0.ini", "backup-md1.ini", "nvram-roundtrip-export.xml", "calibration-backup.ini"):
            check(os.path.isfile(os.path.join(outputs, written)), "the unprivileged examples wrote no %s in %s"
                  % (written, outputs))
        logs = os.path.join(user_home, ".local", "state", SUITE, "QuilLogs")
        check(os.path.isdir(logs) and any(n.startswith("host-") for n in os.listdir(logs)),
              "the unprivileged host kept no run log in " + logs)
        for folder, subfolders, files in os.walk(moved):
            for name in subfolders + files:
                owner = os.lstat(os.path.join(folder, name)).st_uid
                check(owner == 0, "the unprivileged runs left %s in the install" % os.path.join(folder, name))
        print("install test passed")
        return 0
    except Failure as failure:
        print("install test failed: %s" % failure, file=sys.stderr)
        return 1
    finally:
        shutil.rmtree(top, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
