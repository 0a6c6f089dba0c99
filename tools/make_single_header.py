#!/usr/bin/env python3
"""Generates the one-file form of the library, dist/zelkor.h, from zelkor/.

    python3 tools/make_single_header.py            # writes every generated file
    python3 tools/make_single_header.py --check    # exit 1 if one is stale
    python3 tools/make_single_header.py --source-dir DIR --output FILE
    python3 tools/make_single_header.py --export-package DIR   # the package, no symlinks

The file is the library's files joined in include order, with nothing rewritten: the
headers from zelkor/zelkor.h down, the internal headers in the order the sources first
include them, then zelkor/zelkor.cpp (whose objects are so built first, in its order,
in every file that includes the header) and every other source in name order. Only
the lines that include the library's own headers are left out, since all is here.
The sources are written to be joined: the file defines ZELKOR_ONE_FILE first, which
makes ZELKOR_INLINE (zelkor/base.h) mark their namespace-scope definitions inline, and
what a source keeps to itself is in its namespace zelkor_detail_<source>.
"""

import argparse
import os
import re
import shutil
import sys

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# The one-file header and the package's one copy of it (a problem package must stand
# alone when a judge copies or zips it); the program folders reach that copy through
# relative symlinks that stay inside the package, and hold copies of programs whose
# originals live outside their folder.
PACKAGE = "examples/florrim"
HEADER_COPIES = ["dist/zelkor.h", PACKAGE + "/include/zelkor.h"]
HEADER_LINKS = [  # (link, target relative to the link's folder)
    (PACKAGE + "/output_validators/florrim_checker/zelkor.h", "../../include/zelkor.h"),
    (PACKAGE + "/input_validators/florrim_validator/zelkor.h", "../../include/zelkor.h"),
    (PACKAGE + "/generators/zelkor.h", "../include/zelkor.h"),
]
SOURCE_COPIES = [  # (original, copy)
    ("checker/main.cpp", PACKAGE + "/output_validators/florrim_checker/checker.cpp"),
    (PACKAGE + "/validator.cpp", PACKAGE + "/input_validators/florrim_validator/validator.cpp"),
    (PACKAGE + "/generator.cpp", PACKAGE + "/generators/generator.cpp"),
]
OWN_INCLUDE = re.compile(r'^\s*#\s*include\s+"zelkor/([^"]+)"')


class Failure(Exception):
    pass


def read(path):
    with open(path, encoding="utf-8", newline="") as f:
        return f.read()


def check_rare_code_regions(name, lines):
    """A region compiled without optimisation must end in the file that opens it: one
    left open would compile the rest of the library, and the program, the same way."""
    open_at = None
    for number, line in enumerate(lines, 1):
        word = line.strip()
        if word not in ("ZELKOR_RARE_CODE_BEGIN", "ZELKOR_RARE_CODE_END"):
            continue
        if (word == "ZELKOR_RARE_CODE_BEGIN") != (open_at is None):
            raise Failure("zelkor/%s:%d: %s without its pair" % (name, number, word))
        open_at = number if word == "ZELKOR_RARE_CODE_BEGIN" else None
    if open_at is not None:
        raise Failure("zelkor/%s:%d: ZELKOR_RARE_CODE_BEGIN is not ended in its file" % (name, open_at))


def join(source_dir):
    parts, done = [], set()

    def add(name, stack=()):
        if name in done:
            return
        if name in stack:
            raise Failure("include cycle: " + " -> ".join("zelkor/" + n for n in stack + (name,)))
        path = os.path.join(source_dir, name)
        if not os.path.isfile(path):
            raise Failure("zelkor/%s: not found" % name)
        lines = read(path).splitlines(keepends=True)
        for line in lines:  # a file comes after every header it includes
            m = OWN_INCLUDE.match(line)
            if m:
                add(m.group(1), stack + (name,))
        done.add(name)
        check_rare_code_regions(name, lines)
        text = "".join(line for line in lines if not OWN_INCLUDE.match(line))
        parts.append("// ---------------------------------------------------------------- zelkor/%s\n%s%s"
                     % (name, text, "" if text.endswith("\n") else "\n"))

    files = sorted(os.listdir(source_dir))
    sources = sorted((f for f in files if f.endswith(".cpp")), key=lambda f: (f != "zelkor.cpp", f))
    add("zelkor.h")
    for s in sources:  # the internal headers, before any source
        for line in read(os.path.join(source_dir, s)).splitlines():
            m = OWN_INCLUDE.match(line)
            if m:
                add(m.group(1))
    missing = [h for h in files if h.endswith(".h") and h not in done]
    if missing:
        raise Failure("headers that nothing includes: " + ", ".join("zelkor/" + h for h in missing))
    headers = "".join(parts)
    parts[:] = []
    for s in sources:
        add(s)
    m = re.search(r'#define\s+ZELKOR_VERSION\s+"([^"]*)"', read(os.path.join(source_dir, "base.h")))
    return ("// Zelkor %s: the whole library in one file.\n//\n"
            "// Put this file beside your program, include it as \"zelkor.h\", and build with one\n"
            "// call, e.g. g++ -std=c++17 -O2 checker.cpp -o checker. It may be included in\n"
            "// several files of one program.\n//\n"
            "// Generated from zelkor/ by tools/make_single_header.py: do not edit it here.\n"
            "#ifndef ZELKOR_SINGLE_HEADER_H\n#define ZELKOR_SINGLE_HEADER_H\n#define ZELKOR_ONE_FILE 1\n\n"
            % (m.group(1) if m else "unknown") + headers +
            # A function that a header declares noinline is inline here too (which only
            # lets it be defined in every file); the compiler's remark on it says nothing.
            "\n#pragma GCC diagnostic push\n#pragma GCC diagnostic ignored \"-Wattributes\"\n\n" +
            "".join(parts) + "\n#pragma GCC diagnostic pop\n\n#endif  // ZELKOR_SINGLE_HEADER_H\n")


def copy_for_folder(text, path):
    """A program as it stands in a program folder of the package."""
    if re.search(r'^\s*#\s*include\s+"(?!zelkor\.h")', text, re.M) or '#include "zelkor.h"' not in text:
        raise Failure('%s: a program copied into a folder includes "zelkor.h" and standard headers only' % path)
    return "// Copied from %s by tools/make_single_header.py: edit it there.\n" % path + text


def export_package(dest):
    """The package with a real zelkor.h in each program folder, for a clone whose
    checkout has no symlinks (there each link is a small text file)."""
    if os.path.exists(dest):
        raise Failure("%s: already exists" % dest)
    shutil.copytree(os.path.join(REPO, PACKAGE), dest, symlinks=True)
    for link, _ in HEADER_LINKS:
        path = os.path.join(dest, os.path.relpath(link, PACKAGE))
        os.remove(path)
        shutil.copyfile(os.path.join(REPO, PACKAGE, "include", "zelkor.h"), path)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--source-dir", default=os.path.join(REPO, "zelkor"), help="the library's folder")
    parser.add_argument("--output", help="write only the one-file header, to this path")
    parser.add_argument("--check", action="store_true", help="change nothing; exit 1 if a file is stale")
    parser.add_argument("--export-package", metavar="DIR", help="copy the package to DIR without symlinks")
    args = parser.parse_args()
    try:
        if args.export_package:
            export_package(args.export_package)
            return 0
        header = join(args.source_dir)
        outputs = {args.output: header} if args.output else {os.path.join(REPO, h): header for h in HEADER_COPIES}
        links = [] if args.output else [(os.path.join(REPO, l), t) for l, t in HEADER_LINKS]
        if not args.output:
            for src, dst in SOURCE_COPIES:
                outputs[os.path.join(REPO, dst)] = copy_for_folder(read(os.path.join(REPO, src)), src)
    except Failure as e:
        print("make_single_header: %s" % e, file=sys.stderr)
        return 1
    stale = [p for p, content in sorted(outputs.items()) if not os.path.isfile(p) or read(p) != content]
    stale += [p for p, t in links if not os.path.islink(p) or os.readlink(p) != t]
    if args.check:
        if stale:
            print("make_single_header: stale: %s (run python3 tools/make_single_header.py)"
                  % ", ".join(os.path.relpath(p, REPO) for p in stale), file=sys.stderr)
        return 1 if stale else 0
    for path in stale:
        os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
        if path in outputs:
            with open(path, "w", encoding="utf-8", newline="") as f:
                f.write(outputs[path])
        else:
            if os.path.lexists(path):
                os.remove(path)
            os.symlink(dict(links)[path], path)
    return 0


if __name__ == "__main__":
    sys.exit(main())
