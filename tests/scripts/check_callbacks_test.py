#!/usr/bin/env python3
"""Runs scripts/check-callbacks on small made-up trees: a lambda capturing a
bare `this` handed to an asynchronous entry point is refused with its file and
line, also when the lambda is named first and handed over later; one bound
to a tracker, one marked as owned, a synchronous call, the runtime layer
itself, comments and texts pass."""
import sys

from made_up_tree import run_check


def run(files):
    return run_check("check-callbacks", files)


def main():
    refused = [
        ("a database read", "db->retrieveAlbums(*guest, [this](Records r) { got(r); });\n"),
        ("a timer", "timer_ = loop().setTimeout(10, [this] { fire(); });\n"),
        ("a posted task with a default capture", "FrameLoop::main().post([&] { done(); });\n"),
        ("a time-sliced task over two lines",
         "AsyncTaskExecutor::schedule(std::make_shared<LinkingTask>(\n    a, b,\n    [this, x](int n) { store(n); }));\n"),
        ("an erase", "persistence->eraseStockData(true, [this](bool) { next(); });\n"),
        ("a mark without a reason", "// lifetime:\nloop().setTimeout(1, [this] { f(); });\n"),
        ("a named lambda handed over later",
         "void A::f() {\n    auto go = [this](bool ok) { run(ok); };\n    monitor->checkConnection(go);\n}\n"),
    ]
    passed = [
        ("the runtime layer", {"platform/core/Loop.cpp": "post([this] { run(); });\n"}),
        ("a bound lambda", {"app/A.cpp": "db->retrieveAlbums(*g, life_.bound([this](Records r) { got(r); }));\n"}),
        ("a command's own binding", {"app/A.cpp": "convert(data, whileHere([this](Records r) { store(r); }));\n"}),
        ("a tracker argument", {"app/A.cpp": "FrameLoop::main().post(life_.tracker(), [this] { go(); });\n"
                                             "loop().setTimeout(5, tracker(), [this] { go(); });\n"}),
        ("a captured tracker", {"app/A.cpp": "Tween::delayedCall(1, [this, alive] { if (!alive.expired()) f(); });\n"}),
        ("a task bound to its owner",
         {"app/A.cpp": "AsyncTaskExecutor::schedule(std::make_shared<AsyncTask>([this] { return step(); }), tracker());\n"}),
        ("a marked owned timer",
         {"app/A.cpp": "// lifetime: owned, cleared in the destructor\ntimer_ = loop().setTimeout(1, [this] { f(); });\n"}),
        ("a synchronous call", {"app/A.cpp": "std::sort(v.begin(), v.end(), [this](int a, int b) { return less(a, b); });\n"}),
        ("a lambda without this", {"app/A.cpp": "db->retrieveAlbums(*g, [done](Records r) { done(r); });\n"}),
        ("a bound named lambda",
         {"app/A.cpp": "void A::f() {\n    auto go = life_.bound([this](bool ok) { run(ok); });\n"
                       "    monitor->checkConnection(go);\n}\n"}),
        ("a named lambda called at once",
         {"app/A.cpp": "void A::f() {\n    auto sameId = [this](int id) { return id == id_; };\n"
                       "    std::any_of(v.begin(), v.end(), sameId);\n}\n"}),
        ("comments and texts", {"app/A.cpp": '// post([this] { x(); });\nlog("setTimeout(1, [this] {");\n'}),
    ]
    faults = 0
    for name, text in refused:
        code, out = run({"app/A.cpp": text})
        if code != 1:
            print(f"FAIL {name} is not refused: exit {code}\n{out}")
            faults += 1
    for name, files in passed:
        code, out = run(files)
        if code != 0:
            print(f"FAIL {name} is refused: exit {code}\n{out}")
            faults += 1
    code, out = run({"app/A.cpp": "int a;\n  timer_ = loop().setTimeout(10, [this] { fire(); });\n"})
    if not out.startswith("src/app/A.cpp:2: timer_ = loop().setTimeout(10, [this] { fire(); });"):
        print(f"FAIL the refusal names file and line: {out!r}")
        faults += 1
    print(f"{len(refused) + len(passed) + 1 - faults} passed, {faults} failed")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
