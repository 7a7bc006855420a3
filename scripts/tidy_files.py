#!/usr/bin/env python3
# The part of scripts/tidy.sh that chooses what clang-tidy reads and remembers what it passed.
#
#   tidy_files.py prepare ROOT   writes build/tidy/compile_commands.json with the sources of
#       every folder of ours and build/tidy/keys.json; prints the header filter, then the
#       sources that need a run.
#   tidy_files.py passed ROOT         remembers that every source of the last prepare passed.
#
# Most of clang-tidy's time goes to reading the Qt headers. The build precompiles them with GCC,
# whose form clang can't read, so clang's own form of each precompiled header is made here once
# (build/tidy/pch) and each source reads that instead.
#
# A source passed before needs no second run while nothing it reads has changed: its command,
# the checks, clang-tidy, the precompiled headers, and the files it includes (by ninja's record
# of the last build, compared by size and time). That keeps the test command's rerun short.
import hashlib, json, os, re, shlex, subprocess, sys

TIDY = "clang-tidy-22"
CLANG = "clang++-22"  # the release of clang-tidy: a precompiled header fits only its own
GCC_PCH = re.compile(r" -Winvalid-pch| -include (\S*/cmake_pch\.hxx)")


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


def header_flags(command):
    """The donor's flags for clang, without GCC's output, input and precompiled-header words."""
    words, flags = shlex.split(command)[1:], []
    taking_value = False
    for word in words:
        if taking_value:
            taking_value = False
        elif word in ("-include", "-o", "-c", "-x"):
            taking_value = True
        elif word != "-Winvalid-pch":
            flags.append(word)
    return flags


def clang_pch(build, donor):
    """Clang's form of the header a donor target precompiles, made again only when its command
    or its list of headers changed. Returns (GCC's header, clang's file, key), or None when clang
    can't make it (the sources then read the headers themselves)."""
    header = re.search(r" -include (\S+)", donor["command"]).group(1)
    command = [CLANG, *header_flags(donor["command"]), "-w", "-x", "c++-header", header]
    name = os.path.basename(os.path.dirname(header)).removesuffix(".dir")
    output = f"{build}/tidy/pch/{name}.pch"
    key = hashlib.sha256(("\0".join(command) + stamp(header)).encode()).hexdigest()
    try:
        with open(f"{output}.key") as stored:
            current = stored.read() == key and os.path.exists(output)
    except OSError:
        current = False
    if not current:
        os.makedirs(os.path.dirname(output), exist_ok=True)
        if subprocess.run([*command, "-o", output], cwd=donor["directory"]).returncode != 0:
            return None
        with open(f"{output}.key", "w") as stored:
            stored.write(key)
    return header, output, key


def clang_pchs(build, database):
    made = [clang_pch(build, entry) for entry in database
            if entry["file"].endswith("/cmake_pch.hxx.cxx")]
    return {header: (output, key) for header, output, key in filter(None, made)}


def for_clang(command, pchs):
    """The command with GCC's precompiled header swapped for clang's form of it, or dropped
    when there is none: each source includes what it uses."""
    def swap(match):
        if match.group(1) in pchs:
            return f" -include-pch {pchs[match.group(1)][0]}"
        return ""
    return GCC_PCH.sub(swap, command)


def source_key(entry, deps, pchs, salt):
    key = hashlib.sha256(salt + entry["command"].encode())
    for output, pch_key in pchs.values():
        if output in entry["command"]:
            key.update(pch_key.encode())
    for path in [entry["file"], *deps]:
        key.update(stamp(path).encode())
    return key.hexdigest()


def prepare(root):
    build = f"{root}/build"
    prefixes = tuple(f"{root}/{folder}/" for folder in chosen_folders(root))
    with open(f"{root}/.clang-tidy", "rb") as config:
        salt = config.read() + subprocess.run([TIDY, "--version"], capture_output=True).stdout
    inputs = included_files(build)
    with open(f"{build}/compile_commands.json") as stored:
        database = json.load(stored)
    pchs = clang_pchs(build, database)
    entries, keys = [], {}
    for entry in database:
        if not entry["file"].startswith(prefixes):
            continue
        entry["command"] = for_clang(entry["command"], pchs)
        entries.append(entry)
        output = re.search(r" -o (\S+)", entry["command"])
        deps = inputs.get(output.group(1)) if output else None
        if deps is not None:
            keys[entry["file"]] = source_key(entry, deps, pchs, salt)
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
