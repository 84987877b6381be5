#!/usr/bin/env python3
"""Runs scripts/check-subscriptions on small made-up trees: a listener removed
by hand outside src/platform/ is refused with its file and line, while the
runtime layer itself, comments and texts that name the call pass."""
import sys

from made_up_tree import run_check


def run(files):
    return run_check("check-subscriptions", files)


def main():
    cases = [
        ("the runtime layer may remove listeners", {"platform/core/Bus.cpp": "bus.removeEventListener(id);\n"}, 0),
        ("a comment or a text naming the call passes",
         {"app/A.cpp": '// never removeEventListener(id) here\nlog("removeEventListener(");\n/* removeEventListener(x) */\n'},
         0),
        ("a call in application code is refused", {"app/A.cpp": "int a;\n  stage->removeEventListener(id_);\n"}, 1),
        ("a call after a closed block comment is refused", {"app/B.h": "/* x */ bus.removeEventListener(id);\n"}, 1),
    ]
    faults = 0
    for name, files, wanted in cases:
        code, out = run(files)
        if code != wanted:
            print(f"FAIL {name}: exit {code}, wanted {wanted}\n{out}")
            faults += 1
    code, out = run({"app/A.cpp": "int a;\n  stage->removeEventListener(id_);\n"})
    if not out.startswith("src/app/A.cpp:2: stage->removeEventListener(id_);"):
        print(f"FAIL the refusal names file and line: {out!r}")
        faults += 1
    print(f"{len(cases) + 1 - faults} passed, {faults} failed")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
