"""Runs one of the source checks of scripts/ on a small made-up tree."""
import os
import subprocess
import sys
import tempfile

SCRIPTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts")


def run_check(script, files):
    """Writes `files` (path under src/ -> text) into a fresh tree, runs the
    check named `script` on it; its exit code and what it printed."""
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            full = os.path.join(root, "src", path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w") as f:
                f.write(text)
        done = subprocess.run([sys.executable, os.path.join(SCRIPTS, script), "--root", root],
                              capture_output=True, text=True)
        return done.returncode, done.stdout
