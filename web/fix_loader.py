#!/usr/bin/python3
"""A core's loader as emscripten writes it, mended in one place: its file
system's errors take Error's prototype itself rather than an Error built
at start-up for it. Building that Error takes a stack trace of the
loader's start; with a debugger attached to the page (every browser
driver attaches one) the engine then parses the whole loader again for
the trace's source positions, some 2 ms before the core can start. The
errors are the same otherwise: each still is an Error (instanceof), with
its own message and errno.

Fails when the loader has no such line, or more than one, so that another
emscripten's loader is looked at rather than passed through unmended.

    fix_loader.py LOADER
"""

import pathlib
import sys

BUILT = "FS.ErrnoError.prototype=new Error;"
MENDED = "FS.ErrnoError.prototype=Object.create(Error.prototype);"


def main():
    loader = pathlib.Path(sys.argv[1])
    text = loader.read_text()
    count = text.count(BUILT)
    if count != 1:
        sys.exit(f"fix_loader.py: {loader} has {count} lines '{BUILT}', not one")
    loader.write_text(text.replace(BUILT, MENDED))


if __name__ == "__main__":
    main()
