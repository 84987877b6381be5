#!/usr/bin/env python3
"""Runs scripts/check-includes on small made-up trees: an include of a
declared area (directly or through another) passes, one of an undeclared area
is refused with its file, line and areas, the longest folder owns a file, a
"dir/*" folder only the files directly in it; a file of no area, a module on
another module and a lower subsystem on a later one are refused; the area
table of a document must be the declared one."""
import os
import subprocess
import sys
import tempfile

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "check-includes")

AREAS = "core\tsrc/core\t\nui\tsrc/ui\tcore\napp\tsrc/app\tui\nnative\tsrc/app/native\tcore\n"


def run(files, areas=AREAS, extra=()):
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

    doc = "{root}/doc.md"
    table = ("| area | subsystem | folders | builds on |\n|---|---|---|---|\n"
             "| `core` |  | `core` |  |\n| `ui` |  | `ui` | core |\n| `app` |  | `app` | ui |\n"
             "| `native` |  | `app/native` | core |\n")
    code, out = run({**base, "../doc.md": "# Areas\n<!-- areas -->\n" + table + "<!-- /areas -->\n"},
                    extra=("--doc", doc))
    faults += expect("a document listing the declared areas passes", code, 0)
    code, out = run({**base, "../doc.md": "<!-- areas -->\n| `core` |\n<!-- /areas -->\n"}, extra=("--doc", doc))
    faults += expect("a stale area table refused", code, 1)

    print(f"{len(CHECKS) - faults} passed, {faults} failed")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
