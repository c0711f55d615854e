"""Checks that the includes point one way: the engine knows nothing of ours, the game's core nothing above it, the data
and rules no view, and the server no controller or view.

    python3 Tools/Checks/includes.py [ROOT]

prints one line for each include that points the wrong way, as FILE:LINE: INCLUDE (RULE), and exits 1 if there is any.
"""

import re
import sys
from pathlib import Path

# What an include path starts with, for each part of ours. The game's folders are included without "Classes/".
GAME = {"Core", "Network", "Startup", "Models", "Controllers", "Platform", "Views"}
OURS = GAME | {"Engine", "Server", "Host", "Tests", "Tools", "Benchmarks", "Classes"}

# A folder, what holds there, and the parts that it must not include.
RULES = [
    ("Engine", "the engine includes nothing of ours", OURS - {"Engine"}),
    ("Classes/Core", "the core includes nothing above it", OURS - {"Core", "Engine"}),
    ("Classes/Models", "the data and rules include no view", {"Views"}),
    ("Server", "the server includes no controller or view", {"Controllers", "Views"}),
]

# The edges that stay, each for its reason.
ALLOWED = {
    # The device's answers come from the host through its bridge, which the core's device services sit on.
    ("Classes/Core/DeviceController.cpp", "Platform/DeviceInfoInterface.h"),
    ("Classes/Core/FPSController.cpp", "Platform/DeviceInfoInterface.h"),
}

INCLUDE = re.compile(r'^\s*#\s*include\s*["<]([^">]+)[">]')


def wrong_way(root):
    for folder, rule, forbidden in RULES:
        for source in sorted((root / folder).rglob("*")):
            if source.suffix not in (".h", ".cpp"):
                continue
            name = source.relative_to(root).as_posix()
            for number, line in enumerate(source.read_text(errors="replace").splitlines(), 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                included = match.group(1)
                if included.split("/")[0] in forbidden and (name, included) not in ALLOWED:
                    yield f"{name}:{number}: {included} ({rule})"


def main():
    root = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parents[2])
    found = list(wrong_way(root))
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
