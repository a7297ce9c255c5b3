"""Runs the Windows package under Wine for the tests of tests/windows: the zip unpacked into a scratch
folder whose name holds spaces and letters beyond ASCII, a fresh Wine prefix per test program, and the
programs started and watched the way the Linux end-to-end tests watch theirs (tests/support/e2e.py)."""
import argparse
import contextlib
import os
import shutil
import subprocess
import sys
import tempfile
import time
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "support"))
import e2e  # noqa: E402


def windows_build():
    """The Windows build folder: build/windows, or --windows-build DIR (a build broken on purpose)."""
    parser = argparse.ArgumentParser()
    parser.add_argument("--windows-build", default=os.path.join("build", "windows"))
    args, _ = parser.parse_known_args()
    return os.path.abspath(args.windows_build)


ZIP = os.path.join(windows_build(), "Brinelore-win64.zip")
CAPTURE_TOOL = os.path.join(windows_build(), "tools", "capture", "capture.exe")
PROGRAM = "Brinelore.exe"
# Wine's own diagnostics would mix into the program's standard error, and a fresh prefix would offer to
# fetch the .NET and HTML engines, which the programs here need neither of.
WINE_ENV = {"WINEDEBUG": "-all", "WINEDLLOVERRIDES": "mscoree,mshtml="}


# The folder the package is unzipped into: a name with spaces and letters beyond ASCII, as a user's own
# folder may have ("Program Files", "Téléchargements").
UNZIPPED_INTO = "Brinelore für Tests, ñ"


def unpack():
    """The package unzipped into a scratch folder: (that folder, the folder in it holding the program)."""
    with zipfile.ZipFile(ZIP) as archive:
        root = tempfile.mkdtemp(prefix="brinelore-package-")
        archive.extractall(os.path.join(root, UNZIPPED_INTO))
    for folder, _, files in os.walk(root):
        if PROGRAM in files:
            return root, folder
    e2e.fail(f"no {PROGRAM} in {ZIP}")


@contextlib.contextmanager
def environment(cwd, unset=()):
    """Starts programs in `cwd` without the variables `unset`; both are put back afterwards."""
    back = os.getcwd()
    saved = {name: os.environ.pop(name) for name in unset if name in os.environ}
    os.chdir(cwd)
    try:
        yield
    finally:
        os.chdir(back)
        os.environ.update(saved)


class Prefix:
    """A fresh Wine prefix in a scratch folder, made as a new Windows user's would be."""

    def __init__(self):
        self.path = tempfile.mkdtemp(prefix="brinelore-wine-")
        self.env = dict(WINE_ENV, WINEPREFIX=self.path)
        started = time.monotonic()
        self.start_server()
        subprocess.run(["wine", "wineboot", "-i"], env=self._full_env(), stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=600, check=True)
        self.finish()
        print(f"wine prefix made in {time.monotonic() - started:.1f} s")

    def _full_env(self, extra=None):
        return dict(os.environ, **self.env, **(extra or {}))

    def start_server(self):
        """Starts the prefix's server detached from this process's output. A server started by a program
        instead would inherit the program's standard output and hold it open after the program ended."""
        # Ends with status 2 when the prefix's server is running already, which is as good.
        subprocess.run(["wineserver"], env=self._full_env(), stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)

    def start(self, args, cwd, env=None, unset=()):
        """Starts a Windows program in `cwd`, its output collected line by line (without the CR of the line
        ends Windows writes)."""
        self.start_server()
        with environment(cwd, unset):
            return e2e.Program(["wine"] + args, env=dict(self.env, **(env or {})))

    def start_in_own_console(self, args, cwd, env=None):
        """Starts a Windows program in a console made for it alone, as a double-click in Explorer does:
        `start` makes one, and with /wait ends with the program's status."""
        return self.start(["start", "/wait"] + args, cwd, env)

    def start_from_command_prompt(self, args, cwd, env=None):
        """Starts a Windows program from a command prompt in a console of its own: the console is the
        prompt's, and the prompt ends with the program's status."""
        return self.start(["start", "/wait", "cmd", "/c"] + args, cwd, env)

    def run(self, args, cwd, timeout=300, env=None):
        """Runs a Windows program to its end: (status, the program with its output)."""
        program = self.start(args, cwd, env)
        status = program.wait(timeout)
        self.finish()
        return status, program

    def finish(self, timeout=300):
        """Waits until every process of the prefix has ended and the server with them, a few seconds after
        the last; ends them all when that takes longer than `timeout`."""
        try:
            subprocess.run(["wineserver", "-w"], env=self._full_env(), timeout=timeout)
        except subprocess.TimeoutExpired:
            subprocess.run(["wineserver", "-k"], env=self._full_env(), capture_output=True, timeout=60)

    def close(self):
        subprocess.run(["wineserver", "-k"], env=self._full_env(), capture_output=True, timeout=60)
        shutil.rmtree(self.path, ignore_errors=True)


def lines(program):
    """Standard output as lines, whichever line ends the program wrote."""
    return [line.rstrip("\r") for line in program.lines]


def build_helper(source, folder):
    """Cross-compiles a one-file Windows helper of the tests into `folder`; the path of the program."""
    out = os.path.join(folder, os.path.splitext(os.path.basename(source))[0] + ".exe")
    subprocess.run(["x86_64-w64-mingw32-g++-posix", "-std=c++17", "-O1", "-static", "-Wall", "-Wextra",
                    "-Werror", source, "-o", out], check=True, timeout=300)
    return out


def cut(path, keep):
    """Cuts a file short after `keep` bytes, as an interrupted copy would."""
    with open(path, "rb") as f:
        data = f.read(keep)
    with open(path, "wb") as f:
        f.write(data)


def remove(folder):
    shutil.rmtree(folder, ignore_errors=True)
