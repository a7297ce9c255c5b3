"""The programs under test: the environment they run in, their standard output, their status and the report
of a failed test."""
import argparse
import os
import subprocess
import sys
import threading
import time


# The environment every program under test runs in: the software renderer asked for OpenGL 4.6 core, and
# sound played into nothing.
ENV = {"SDL_AUDIODRIVER": "dummy", "MESA_GL_VERSION_OVERRIDE": "4.6", "MESA_GLSL_VERSION_OVERRIDE": "460"}


def binary_dir():
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary-dir", required=True)
    args, _ = parser.parse_known_args()
    return args.binary_dir


class Program:
    """Runs a program, collecting its standard output line by line in the background."""

    def __init__(self, command, env=None, cwd=None):
        full_env = dict(os.environ)
        full_env.update(env or {})
        self.lines = []
        self.started = time.monotonic()
        self.process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                                        env=full_env, cwd=cwd)
        self.errors = []
        self.readers = [threading.Thread(target=self._read, args=(stream, sink), daemon=True)
                        for stream, sink in ((self.process.stdout, self.lines), (self.process.stderr, self.errors))]
        for reader in self.readers:
            reader.start()

    @staticmethod
    def _read(stream, sink):
        for line in stream:
            sink.append(line.rstrip("\n"))

    def wait_for_line(self, predicate, timeout):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if any(predicate(line) for line in self.lines):
                return True
            if self.process.poll() is not None:
                # Ended: its last lines are read once the readers have reached the end of its output, however
                # long a loaded machine keeps them from running.
                for reader in self.readers:
                    reader.join(timeout=max(1.0, deadline - time.monotonic()))
                return any(predicate(line) for line in self.lines)
            time.sleep(0.1)
        return False

    def wait(self, timeout):
        try:
            status = self.process.wait(timeout=timeout)
            for reader in self.readers:
                reader.join(timeout=5)
            return status
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
            return None

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()

    def alive(self):
        return self.process.poll() is None

    def gl_errors(self):
        """The OpenGL errors the program reported (test builds report every one on standard error)."""
        return [line for line in self.errors if line.startswith("GL error")]


def brinelore():
    """The program under test, by an absolute path, so that it can be started in a scratch folder."""
    return os.path.abspath(os.path.join(binary_dir(), "brinelore"))


def fail(message, program=None):
    print("FAIL:", message)
    if program is not None:
        print("--- stdout ---")
        print("\n".join(program.lines[-40:]))
        print("--- stderr ---")
        print("\n".join(program.errors[-40:]))
    sys.exit(1)


def expect_no_gl_errors(program, what=""):
    errors = program.gl_errors()
    if errors:
        fail(f"{what}OpenGL errors reported: " + "; ".join(errors[:5]), program)


# How long a program asked to end may take to do so: the frame in progress, which may be the first (it makes
# every program's machine code) on a machine loaded by other work, and the shutdown.
END_SECONDS = 300.0


def expect_exit(program, expected, timeout, what=""):
    """Waits for the program to end and fails the test unless it ends with status `expected`."""
    status = program.wait(timeout)
    if status is None:
        fail(f"{what}the program did not end within {timeout:.0f} s", program)
    if status != expected:
        fail(f"{what}exit status {status}, expected {expected} (negative: killed by a signal)", program)


def expect_shutdown_ran(folder, program, what=""):
    """ImGui writes its settings file into the working directory during the shutdown, and only there."""
    if not os.path.exists(os.path.join(folder, "imgui.ini")):
        fail(f"{what}the shutdown did not run (ImGui wrote no settings)", program)
