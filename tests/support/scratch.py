"""A working folder for one run of the program, whose res/ is the repository's with a few files changed.

The program reads res/ relative to its working directory, so a test starts it in the folder (`root`). The
folder's res/ is a link to the repository's; changing a file turns only the folders on its way into folders
of links, and writes that one file, so a case costs a few links instead of a copy of every asset.
"""
import os
import shutil
import tempfile

SOURCE = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", "res"))


class ScratchRes:
    def __init__(self):
        self.root = tempfile.mkdtemp(prefix="brinelore-scratch-")
        os.symlink(SOURCE, os.path.join(self.root, "res"))

    def __enter__(self):
        return self

    def __exit__(self, *_):
        shutil.rmtree(self.root, ignore_errors=True)

    def path(self, relative):
        return os.path.join(self.root, relative)

    def read(self, relative):
        with open(self.path(relative), "rb") as f:
            return f.read()

    def write(self, relative, data):
        with open(self._own(relative), "wb" if isinstance(data, bytes) else "w") as f:
            f.write(data)

    def cut(self, relative, keep):
        self.write(relative, self.read(relative)[:keep])

    def remove(self, relative):
        self._own(relative)

    def _own(self, relative):
        """The path of `relative` in a folder of the scratch tree's own, with no file there yet."""
        current = self.root
        parts = relative.split("/")
        for part in parts[:-1]:
            current = os.path.join(current, part)
            if os.path.islink(current):
                linked = os.readlink(current)
                os.unlink(current)
                os.mkdir(current)
                for entry in os.listdir(linked):
                    os.symlink(os.path.join(linked, entry), os.path.join(current, entry))
        full = os.path.join(current, parts[-1])
        if os.path.lexists(full):
            os.unlink(full)
        return full
