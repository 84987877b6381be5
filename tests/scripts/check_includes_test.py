#!/usr/bin/env python3
"""Runs scripts/check-includes on small made-up trees: an include of a
declared area (directly or through another) passes, one of an undeclared area
is refused with its file, line and areas, the longest folder owns a file, a
"dir/*" folder only the files directly in it; a file of no area, a module on
another module and a lower subsystem on a later one are refused; the map's area
table must list every declared area with its folder, notes, subsystem and
what it holds, every area must have its notes (README.md in its first
folder), and rewriting the table keeps what each row says; a stand-in's
name (file, folder or identifier) or a command that only logs is refused."""
import os
import subprocess
import sys
import tempfile

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "check-includes")

AREAS = "core\tsrc/core\t\nui\tsrc/ui\tcore\napp\tsrc/app\tui\nnative\tsrc/app/native\tcore\n"


def run(files, areas=AREAS, extra=(), keep=None):
    """Checks a made-up tree: files relative to its src/ folder; keep copies
    files of the tree (relative to its root) to outside paths afterwards."""
    with tempfile.TemporaryDirectory() as root:
        with open(os.path.join(root, "areas.txt"), "w") as f:
            f.write(areas)
        for path, text in files.items():
            full = os.path.join(root, "src", path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w") as f:
                f.write(text)
        args = [a.replace("{root}", root) for a in extra]
        done = subprocess.run([sys.executable, SCRIPT, root, "--root", root, *args], capture_output=True, text=True)
        for inside, outside in (keep or {}).items():
            with open(os.path.join(root, inside)) as f, open(outside, "w") as g:
                g.write(f.read())
        return done.returncode, done.stdout.replace(root, "{root}")


CHECKS = []


def expect(name, got, wanted):
    CHECKS.append(name)
    if got != wanted:
        print(f"FAIL {name}: got {got!r}, wanted {wanted!r}")
        return 1
    return 0


def map_checks(base):
    """The map: its area table and every area's notes."""
    faults = 0
    doc = "{root}/docs/map.md"
    notes = {"core/README.md": "# core\n", "ui/README.md": "# ui\n", "app/README.md": "# app\n",
             "app/native/README.md": "# native\n"}
    rows = ["| `core` | [core](../src/core/README.md) |  | the clock |",
            "| `ui` | [ui](../src/ui/README.md) |  | views |",
            "| `app` | [app](../src/app/README.md) |  | screens |",
            "| `native` | [app/native](../src/app/native/README.md) |  | the device |"]

    def table(lines):
        return ("# Map\n<!-- areas -->\n| area | folder and notes | subsystem | what it holds |\n|---|---|---|---|\n"
                + "".join(line + "\n" for line in lines) + "<!-- /areas -->\nafter\n")

    code, out = run({**base, **notes, "../docs/map.md": table(rows)}, extra=("--doc", doc))
    faults += expect("a map listing every area with its notes passes", (code, out), (0, "includes respect the declared areas (4 areas)\n"))

    code, out = run({**base, **notes, "../docs/map.md": table(rows[:2] + rows[3:])}, extra=("--doc", doc))
    faults += expect("a table missing an area refused", (code, out.splitlines()[0]),
                     (1, f"{doc}: the area table misses area app"))

    code, out = run({**base, **notes, "../docs/map.md": table(rows + ["| `gone` | [gone](../src/gone/README.md) |  | old |"])},
                    extra=("--doc", doc))
    faults += expect("a row of an undeclared area refused", (code, out.splitlines()[0]),
                     (1, f"{doc}: the area table lists gone, which the build does not declare"))

    code, out = run({**base, **notes, "../docs/map.md": table(rows[:1] + ["| `ui` | [ui](../src/ui/README.md) |  |  |"] + rows[2:])},
                    extra=("--doc", doc))
    faults += expect("a row that says nothing refused", (code, out.splitlines()[0]),
                     (1, f"{doc}: the area table does not say what area ui holds"))

    code, out = run({**base, **notes, "../docs/map.md": table(rows[:1] + ["| `ui` | [ui](../src/ui/README.md) | 3 | views |"] + rows[2:])},
                    extra=("--doc", doc))
    faults += expect("a wrong subsystem refused", (code, "differs" in out), (1, True))

    partial = {k: v for k, v in notes.items() if k != "app/native/README.md"}
    code, out = run({**base, **partial, "../docs/map.md": table(rows)}, extra=("--doc", doc))
    faults += expect("an area without notes refused", (code, out.splitlines()[0]),
                     (1, "src/app/native/README.md: area native has no notes (what it holds, its main types and "
                         "how they meet, its own rules, where its tests and benchmarks are)"))

    # A "dir/*" area keeps its notes in that folder.
    top = "core\tsrc/core\t\nshell\tsrc/app/*\tcore\n"
    code, out = run({"core/Clock.h": "", "app/Main.cpp": "", "core/README.md": "", "app/README.md": "",
                     "../docs/map.md": table(["| `core` | [core](../src/core/README.md) |  | the clock |",
                                              "| `shell` | [app](../src/app/README.md) |  | the shell |"])},
                    top, extra=("--doc", doc))
    faults += expect("a top folder's area has its notes in that folder", code, 0)

    # Rewriting puts the rows in declared order and keeps what each says.
    with tempfile.TemporaryDirectory() as scratch:
        written = os.path.join(scratch, "out.md")
        code, out = run({**base, **notes, "../docs/map.md": table([rows[1], rows[0], rows[3]])},
                        extra=("--doc", doc, "--write-doc"), keep={"docs/map.md": written})
        with open(written) as f:
            rewritten = f.read()
    faults += expect("a rewritten table keeps what rows say and adds the missing one",
                     (code, rewritten),
                     (1, table(rows[:2] + ["| `app` | [app](../src/app/README.md) |  |  |"] + rows[3:])))
    return faults


def stand_in_checks(base):
    """What is left of a stand-in in the program: its name, or a command that only logs."""
    faults = 0
    code, out = run({**base, "app/standins/Props.h": "#pragma once\n"})
    faults += expect("a stand-ins folder refused", (code, out.splitlines()[0]),
                     (1, "src/app/standins: a stand-in's name in the program"))
    code, out = run({**base, "app/Pipeline.h": "#pragma once\n// no stand-in here\nclass GetXCommand : NotYetBuiltCommand {};\n"})
    faults += expect("a stand-in's identifier refused, its mention in a comment not",
                     (code, out.splitlines()),
                     (1, ["src/app/Pipeline.h:3: the stand-in's name NotYetBuiltCommand in the program",
                          "1 fault(s) against the declared areas"]))
    code, out = run({**base, "app/Queue.h": "int outstandingStandards = 0; bool standingStill = true;\n"})
    faults += expect("outstanding and standing are no stand-ins", code, 0)
    only_logs = ('void GetXCommand::execute() {\n    std::string type = event()->type();\n'
                 '    Log::d("GetXCommand for " + type + " is not built", "GetXCommand");\n}\n')
    code, out = run({**base, "app/GetX.cpp": only_logs})
    faults += expect("a command that only logs refused", (code, out.splitlines()[0]),
                     (1, "src/app/GetX.cpp:1: a command that only logs that it ran (a stand-in, not built)"))
    works = 'void GetXCommand::execute() {\n    Log::d("execute()", "GetXCommand");\n    stock->setX(x());\n}\n'
    code, out = run({**base, "app/GetX.cpp": works})
    faults += expect("a command that logs and works passes", code, 0)
    return faults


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

    code, out = run({**base, "loose/Thing.h": "#pragma once\n"})
    faults += expect("a file of no area refused", (code, out.splitlines()[0]),
                     (1, "src/loose/Thing.h: belongs to no area (declare one with brisola_area)"))

    # "app/*" holds app's own files; its subfolders stay with their areas.
    top = "core\tsrc/core\t\nshell\tsrc/app/*\tcore\nscreens\tsrc/app/screens\t\n"
    code, out = run({"core/Clock.h": "", "app/Main.cpp": '#include "core/Clock.h"\n',
                     "app/screens/Home.cpp": '#include "core/Clock.h"\n'}, top)
    faults += expect("a top folder owns only its own files", (code, out.splitlines()[0]),
                     (1, "src/app/screens/Home.cpp:1: area screens includes core/Clock.h of area core, "
                         "which it does not declare"))

    staged = ("core\tsrc/core\t\t1\t\nnav\tsrc/nav\tcore\t12\t\n"
              "cart\tsrc/mod/cart\tnav\t18\tmodule\nshop\tsrc/mod/shop\tcart\t19\tmodule\n"
              "vals\tsrc/vals\tcore\t16\tvalues\nlow\tsrc/low\tvals\t9\t\n")
    tree = {"core/A.h": "", "nav/N.h": "", "mod/cart/C.h": "", "mod/shop/S.h": "", "vals/V.h": "", "low/L.h": ""}
    code, out = run(tree, staged)
    faults += expect("a module on another module refused", (code, out.splitlines()[0]),
                     (1, "module area shop builds on module area cart: modules meet only through the "
                         "interfaces and events of a lower area"))
    code, out = run(tree, staged.replace("low\tsrc/low\tvals", "low\tsrc/low\tnav").replace("shop\tsrc/mod/shop\tcart", "shop\tsrc/mod/shop\tnav"))
    faults += expect("a lower subsystem on a later one refused", (code, out.splitlines()[0]),
                     (1, "area low (subsystem 9) builds on area nav (subsystem 12), which it may reach by "
                         "registration only"))
    code, out = run(tree, staged.replace("shop\tsrc/mod/shop\tcart", "shop\tsrc/mod/shop\tnav"))
    faults += expect("values of a later subsystem may be held below", code, 0)

    faults += stand_in_checks(base)
    faults += map_checks(base)

    print(f"{len(CHECKS) - faults} passed, {faults} failed")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
