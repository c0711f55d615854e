"""What every step of the asset build shares: its error, outside programs, and the cache of finished pieces."""

import hashlib
import os
import subprocess
import tempfile
from pathlib import Path


class AssetError(Exception):
    """A source that cannot be built. The message is one line and names the file."""


def run(command, data, source):
    """Pipes `data` through a program and returns what it wrote. `source` is blamed for a failure."""
    try:
        result = subprocess.run(command, input=data, capture_output=True, check=False)
    except FileNotFoundError:
        raise AssetError(f"{source}: needs {command[0]}, which is not installed") from None
    if result.returncode != 0:
        raise AssetError(f"{source}: {command[0]}: {' '.join(result.stderr.decode(errors='replace').split())}")
    return result.stdout


def digest(*inputs):
    """A name for whatever is made of exactly these inputs."""
    return hashlib.sha256(repr(inputs).encode()).hexdigest()[:32]


def code_digest(*modules):
    """Stands for the code in these files, so that a change to a tool makes its products anew."""
    return digest(*(Path(module).read_bytes() for module in modules))


def write_whole(path, data):
    """Writes through a temporary file: neither a running game nor another build ever sees half of it."""
    path.parent.mkdir(parents=True, exist_ok=True)
    handle, temporary = tempfile.mkstemp(dir=path.parent)
    with os.fdopen(handle, "wb") as file:
        file.write(data)
    os.chmod(temporary, 0o644)
    os.replace(temporary, path)


def cached(key, make):
    """The bytes that `make()` gives, kept under `key` in the user's cache folder for every later build."""
    folder = Path(os.environ.get("XDG_CACHE_HOME") or Path.home() / ".cache") / "tavrun-assets"
    try:
        return (folder / key).read_bytes()
    except OSError:
        data = make()
    try:
        write_whole(folder / key, data)
    except OSError:
        pass  # Without a writable cache the build is only slower.
    return data
