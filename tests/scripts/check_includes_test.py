#!/usr/bin/env python3
"""Runs scripts/check-includes on small made-up trees: an include of a
declared area (directly or through another) passes, one of an undeclared area
is refused with its file, line and areas, the longest folder owns a file, and a
shallow folder owns only the files directly in it."""
import os
import subprocess
import sys
import tempfile

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "check-includes")

AREAS = ("core\tsrc/core\t\nui\tsrc/ui\tcore\napp\tsrc/app\tui\nnative\tsrc/app/native\tcore\n"
         "top\tsrc/app/*\tapp,native\n")


def run(files):
    with tempfile.TemporaryDirectory() as root:
        with open(os.path.join(root, "areas.txt"), "w") as f:
            f.write(AREAS)
        for path, text in files.items():
            full = os.path.join(root, "src", path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w") as f:
                f.write(text)
        done = subprocess.run([sys.executable, SCRIPT, root, "--root", root], capture_output=True, text=True)
        return done.returncode, done.stdout


CHECKS = []


def expect(name, got, wanted):
    CHECKS.append(name)
    if got != wanted:
        print(f"FAIL {name}: got {got!r}, wanted {wanted!r}")
        return 1
    return 0


def main():
    base = {"core/Clock.h": "#pragma once\n", "ui/View.h": '#include "core/Clock.h"\n',
            "app/Screen.h": '#include "ui/View.h"\n#include "core/Clock.h"\n#include <vector>\n#include "Local.h"\n'}
    faults = 0
    code, out = run(base)
    faults += expect("declared and transitive includes pass", code, 0)

    code, out = run({**base, "core/Bad.h": '#pragma once\n#include "ui/View.h"\n'})
    faults += expect("upward include refused", code, 1)
    faults += expect("refusal names file, line and areas", out.splitlines()[0],
                     "src/core/Bad.h:2: area core includes ui/View.h of area ui, which it does not declare")

    # src/app/native is its own area: it may not use ui although app may.
    code, out = run({**base, "app/native/Bridge.cpp": '#include "ui/View.h"\n'})
    faults += expect("nested area judged by its own dependencies", code, 1)
    code, out = run({**base, "app/native/Bridge.cpp": '#include "core/Clock.h"\n'})
    faults += expect("nested area may use what it declares", code, 0)

    # The files directly in src/app are the area top's, its subfolders app's.
    code, out = run({**base, "app/List.cpp": '#include "app/native/Bridge.h"\n', "app/native/Bridge.h": "#pragma once\n"})
    faults += expect("a shallow folder's files judged by their own area", code, 0)
    code, out = run({**base, "app/sub/Screen.cpp": '#include "app/List.h"\n', "app/List.h": "#pragma once\n"})
    faults += expect("a subfolder does not belong to the shallow area", code, 1)

    print(f"{len(CHECKS) - faults} passed, {faults} failed")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
