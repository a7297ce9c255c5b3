"""The figures the program is built with (the world's sizes, the clock's scale and delay, the tools' levels),
from the module the build writes beside the program (build/<preset>/figures.py, by tools/figures). No test
reads a header to learn one: the build writes them from the C++ constants themselves.
"""
import importlib.util
import os

from programs import binary_dir


def _load():
    path = os.path.join(binary_dir(), "figures.py")
    if not os.path.exists(path):
        raise RuntimeError(f"{path} is missing: the build writes it (tools/figures)")
    spec = importlib.util.spec_from_file_location("built_figures", path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


built = _load()
