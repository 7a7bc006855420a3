#!/usr/bin/env python3
# The part of scripts/tidy.sh that chooses what clang-tidy reads and remembers what it passed.
#
#   tidy_files.py prepare ROOT   writes build/tidy/compile_commands.json with the sources of
#       every folder of ours and build/tidy/keys.json; prints the header filter, then the
#       sources that need a run.
#   tidy_files.py passed ROOT         remembers that every source of the last prepare passed.
#
# A source passed before needs no second run while nothing it reads has changed: its command,
# the checks, clang-tidy, and the files it includes (by ninja's record of the last build,
# compared by size and time). That keeps the test command's rerun short.
import hashlib, json, os, re, subprocess, sys

PCH = re.compile(r" -Winvalid-pch| -include \S*/cmake_pch\.hxx")


def chosen_folders(root):
    folders = [f"{top}/{sub}" for top in ("src", "tests")
               for sub in sorted(os.listdir(f"{root}/{top}")) if os.path.isdir(f"{root}/{top}/{sub}")]
    folders += ["bench", "fuzz", "tools"]
    return folders


def included_files(build):
    """Each object's inputs, as ninja recorded them in the last build."""
    listing = subprocess.run(["ninja", "-C", build, "-t", "deps"], capture_output=True,
                             text=True, check=False).stdout
    inputs, current = {}, None
    for line in listing.splitlines():
        if line and not line.startswith(" "):
            current = line.split(":")[0] if "(VALID)" in line else None
            if current:
                inputs[current] = []
        elif current and line.strip():
            inputs[current].append(os.path.normpath(os.path.join(build, line.strip())))
    return inputs


def stamp(path, seen={}):
    if path not in seen:
        try:
            info = os.stat(path)
            seen[path] = f"{path} {info.st_size} {info.st_mtime_ns}"
        except OSError:
            seen[path] = f"{path} missing"
    return seen[path]


def prepare(root):
    build = f"{root}/build"
    prefixes = tuple(f"{root}/{folder}/" for folder in chosen_folders(root))
    with open(f"{root}/.clang-tidy", "rb") as config:
        checks = config.read()
    version = subprocess.run(["clang-tidy-14", "--version"], capture_output=True).stdout
    inputs = included_files(build)
    entries, keys = [], {}
    with open(f"{build}/compile_commands.json") as database:
        for entry in json.load(database):
            if not entry["file"].startswith(prefixes):
                continue
            # clang cannot read GCC's precompiled headers: each source includes what it uses.
            entry["command"] = PCH.sub("", entry["command"])
            entries.append(entry)
            output = re.search(r" -o (\S+)", entry["command"])
            deps = inputs.get(output.group(1)) if output else None
            if deps is not None:
                key = hashlib.sha256(checks + version + entry["command"].encode())
                for path in [entry["file"], *deps]:
                    key.update(stamp(path).encode())
                keys[entry["file"]] = key.hexdigest()
    os.makedirs(f"{build}/tidy", exist_ok=True)
    with open(f"{build}/tidy/compile_commands.json", "w") as out:
        json.dump(entries, out, indent=1)
    with open(f"{build}/tidy/keys.json", "w") as out:
        json.dump(keys, out)
    passed = set()
    if os.path.exists(f"{build}/tidy/passed.txt"):
        with open(f"{build}/tidy/passed.txt") as remembered:
            passed = set(remembered.read().split())
    folders = "|".join(re.escape(prefix[len(root) + 1:-1]) for prefix in prefixes)
    print("^" + re.escape(root) + "/(" + folders + ")/")
    for entry in entries:
        if keys.get(entry["file"]) not in passed:
            print(entry["file"])


def remember_passed(root):
    build = f"{root}/build"
    with open(f"{build}/tidy/keys.json") as stored:
        keys = json.load(stored)
    with open(f"{build}/tidy/passed.txt", "w") as passed:
        passed.writelines(f"{key}\n" for key in keys.values())


if __name__ == "__main__":
    if sys.argv[1] == "prepare":
        prepare(sys.argv[2])
    else:
        remember_passed(sys.argv[2])
