#!/usr/bin/env bash
# Compiles source files one by one, each with the settings its target compiles it with in the
# test build, but alone: outside its batch and without the build's precompiled headers.
# The build compiles a library's or test program's files in one batch (cmake/QuilHelpers.cmake),
# where a file can lean on an include, a using-directive or a declaration of a file before it;
# this check finds such a file before a new batch order or a file moved elsewhere does.
#
#   scripts/check-standalone.sh [-B <build dir>] [-j <jobs>] [--all] [<file>...]
#
# Files: those given; with --all every .cpp and header of the tree that the build compiles (a
# header through a source of its folder); with neither, the .cpp and header files changed since
# the merge base with main (committed or not). A header is compiled as a file of its own, with
# the settings of its own source, else of a source that includes it (itself or through another
# header), else of its folder's; one that a generator of the build reads instead is skipped.
# The build dir (build/test by default) must have been built, for its generated headers (forms,
# resources, moc files) and its compile_commands.json.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$(pwd)
build=build/test
jobs=3
all=0
files=()
while [ $# -gt 0 ]; do
  case "$1" in
    -B) build=$2; shift 2 ;;
    -j) jobs=$2; shift 2 ;;
    --all) all=1; shift ;;
    -h|--help) sed -n '2,16p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) files+=("$1"); shift ;;
  esac
done
if [ ! -f "$build/compile_commands.json" ]; then
  echo "check-standalone: no $build/compile_commands.json: configure and build the test build first" >&2
  exit 2
fi
if [ "$all" = 1 ]; then
  mapfile -t files < <(git ls-files '*.cpp' '*.h' | grep -v '^fuzz/corpus/')
elif [ ${#files[@]} -eq 0 ]; then
  base=$(git merge-base HEAD main)
  mapfile -t files < <( { git diff --name-only --diff-filter=d "$base" -- '*.cpp' '*.h';
                          git ls-files --others --exclude-standard -- '*.cpp' '*.h'; } | sort -u)
fi
if [ ${#files[@]} -eq 0 ]; then
  echo "check-standalone: no files to check"
  exit 0
fi
exec python3 - "$top" "$build" "$jobs" "${files[@]}" <<'PY'
import concurrent.futures, json, os, re, shlex, subprocess, sys

top, build, jobs = sys.argv[1], os.path.abspath(sys.argv[2]), int(sys.argv[3])
wanted = [os.path.abspath(f) for f in sys.argv[4:]]

# file -> (arguments, directory). A batch file's members take the batch's command: the batch
# adds the checkout's top to the include path of its own compilation, which the file alone
# would not have, so that first -I goes.
commands = {}
batch_name = re.compile(r'_batch\d+\.cpp$')
include_line = re.compile(r'^#include "(.+)"$')
for entry in json.load(open(os.path.join(build, 'compile_commands.json'))):
    args = entry['arguments'] if 'arguments' in entry else shlex.split(entry['command'])
    source = os.path.abspath(os.path.join(entry['directory'], entry['file']))
    members = [source]
    if batch_name.search(source):
        with open(source) as f:
            members = [os.path.join(top, m.group(1)) for m in map(include_line.match, f.read().splitlines()) if m]
        if f'-I{top}' in args:
            args = list(args)
            args.remove(f'-I{top}')
    for member in members:
        commands.setdefault(member, (args, entry['directory']))

def alone(args, path):
    """The compiler call for path alone: no output, no precompiled header."""
    out = [args[0]]
    i = 1
    while i < len(args):
        a = args[i]
        if a in ('-o', '-c'):
            i += 2
            continue
        if a == '-Winvalid-pch':
            i += 1
            continue
        if a == '-Xclang' and i + 3 < len(args) and args[i + 1] in ('-include-pch', '-include') \
                and 'cmake_pch' in args[i + 3]:
            i += 4
            continue
        if a == '-include' and i + 1 < len(args) and 'cmake_pch' in args[i + 1]:
            i += 2
            continue
        if a == path or a.endswith('.cpp'):
            i += 1
            continue
        out.append(a)
        i += 1
    if path.endswith('.h'):
        out += ['-x', 'c++', '-Wno-pragma-once-outside-header']
    return out + ['-fsyntax-only', path]

# Headers a generator reads instead of the compiler (the update service's SOAP interface, read
# by soapcpp2): the explicit inputs of the build's custom commands.
generator_inputs = set()
with open(os.path.join(build, 'build.ninja')) as f:
    for line in f:
        if line.startswith('build ') and ': CUSTOM_COMMAND ' in line:
            inputs = line.split(': CUSTOM_COMMAND ', 1)[1].split(' | ')[0].split(' || ')[0]
            generator_inputs.update(os.path.abspath(i) for i in inputs.split() if i.endswith('.h'))

def command_for(path):
    if path in commands:
        return commands[path]
    if not path.endswith('.h') or path in generator_inputs:
        return None
    # A header compiles with the command of its own source, else of a source of its folder,
    # else of the nearest folder above that has one.
    stem = path[:-2] + '.cpp'
    if stem in commands:
        return commands[stem]
    # Else with the command of a source that includes it (a header beside sources of another
    # target, like the fuzz targets' shared headers), or that includes a header that includes it
    # (the nearest such source), else of a source of its folder or above.
    todo, seen = [os.path.basename(path)], set()
    while todo:
        name = todo.pop(0)
        if name in seen:
            continue
        seen.add(name)
        for source in includers().get(name, ()):
            return commands[source]
        todo += header_includers().get(name, [])
    folder = os.path.dirname(path)
    while folder.startswith(top) and folder != top:
        for source in sources_by_folder().get(folder, ()):
            return commands[source]
        folder = os.path.dirname(folder)
    return None

# Each source is read once, not once per header looked up: over the whole tree that was most
# of the check's own time.
_includers = None
_sources_by_folder = None

def includers():
    """Header file name -> the sources (in order) that include a header of that name."""
    global _includers
    if _includers is None:
        found = {}
        quoted = re.compile(r'^#include "(?:.*/)?([^/"]+)"', re.M)
        for source in sorted(commands):
            if source.endswith('.cpp') and os.path.isfile(source):
                with open(source, errors='replace') as f:
                    for name in dict.fromkeys(quoted.findall(f.read())):
                        found.setdefault(name, []).append(source)
        _includers = found
    return _includers

_header_includers = None

def header_includers():
    """Header file name -> the names of the tree's headers that include a header of that name."""
    global _header_includers
    if _header_includers is None:
        found = {}
        quoted = re.compile(r'^#include "(?:.*/)?([^/"]+)"', re.M)
        headers = subprocess.run(['git', 'ls-files', '*.h'], cwd=top, stdout=subprocess.PIPE,
                                 text=True, check=True).stdout.split()
        for header in sorted(headers):
            with open(os.path.join(top, header), errors='replace') as f:
                for name in dict.fromkeys(quoted.findall(f.read())):
                    found.setdefault(name, []).append(os.path.basename(header))
        _header_includers = found
    return _header_includers

def sources_by_folder():
    global _sources_by_folder
    if _sources_by_folder is None:
        found = {}
        for source in sorted(commands):
            found.setdefault(os.path.dirname(source), []).append(source)
        _sources_by_folder = found
    return _sources_by_folder

# Looked up before the compilers start, on this thread alone.
found_commands = {path: command_for(path) for path in wanted}

def check(path):
    found = found_commands[path]
    if found is None:
        return path, None, ''
    args, directory = found
    run = subprocess.run(alone(args, path), cwd=directory, stdout=subprocess.PIPE,
                         stderr=subprocess.STDOUT, text=True)
    return path, run.returncode == 0, run.stdout

failed, skipped, passed = [], [], 0
with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
    for path, ok, output in pool.map(check, wanted):
        name = os.path.relpath(path, top)
        if ok is None:
            skipped.append(name)
        elif ok:
            passed += 1
        else:
            failed.append(name)
            print(f'FAILED {name}\n{output}', flush=True)
for name in skipped:
    print(f'skipped {name}: no target of {build} compiles it' +
          (' (a generator reads it)' if os.path.join(top, name) in generator_inputs else ''))
print(f'check-standalone: {passed} passed, {len(failed)} failed, {len(skipped)} skipped')
for name in failed:
    print(f'  failed: {name}')
sys.exit(1 if failed else 0)
PY
