"""Plants includes in a small tree and checks which of them the include check refuses."""

import re
import subprocess
import sys
import unittest
from pathlib import Path
from tempfile import TemporaryDirectory

ROOT = Path(__file__).resolve().parents[2]
CHECK = ROOT / "Tools" / "Checks" / "includes.py"

# A file, what it includes, and whether that points the wrong way.
CASES = [
    ("Engine/Scene/Node.cpp", "Engine/Core/Ref.h", False),
    ("Engine/Scene/Node.cpp", "Core/Singleton.h", True),
    ("Engine/Scene/Node.h", "Classes/Core/Singleton.h", True),
    ("Engine/Scene/Node.h", "Server/Network/Message.h", True),
    ("Engine/Scene/Node.h", "vector", False),
    ("Classes/Core/Values/Value.cpp", "Engine/Core/Ref.h", False),
    ("Classes/Core/Values/Value.cpp", "Core/Names/Events.h", False),
    ("Classes/Core/Events/Queue.cpp", "Controllers/PopupController.h", True),
    ("Classes/Core/Config/Config.cpp", "Models/Player/User.h", True),
    ("Classes/Core/Config/Config.cpp", "Startup/Download.h", True),
    ("Classes/Core/DeviceController.cpp", "Platform/DeviceInfoInterface.h", False),
    ("Classes/Core/DeviceController.cpp", "Platform/PaymentInterface.h", True),
    ("Classes/Models/Match/Game.cpp", "Controllers/Match/GameController.h", False),
    ("Classes/Models/Match/Game.cpp", "Views/Kit/ViewUtils.h", True),
    ("Classes/Models/Match/Game.h", "Views/Match/Board.h", True),
    ("Classes/Views/Word/Page.cpp", "Controllers/PopupController.h", False),
    ("Server/Route.cpp", "Models/Rules/RoomRules.h", False),
    ("Server/Route.cpp", "Controllers/Social/FriendController.h", True),
    ("Server/Route.h", "Views/Kit/ViewUtils.h", True),
]


def run(root):
    return subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)


def named(output):
    """The (file, include) of each line that the check prints."""
    lines = (re.fullmatch(r"([^:]+):\d+: (\S+) \(.+\)", line) for line in output.splitlines())
    return {(line.group(1), line.group(2)) for line in lines if line}


class IncludeCheck(unittest.TestCase):
    def test_each_planted_include_is_judged_by_its_folder(self):
        for file, included, wrong in CASES:
            with self.subTest(file=file, included=included), TemporaryDirectory() as root:
                source = Path(root, file)
                source.parent.mkdir(parents=True)
                source.write_text(f'#include "Engine/Core/Ref.h"\n\n#include "{included}"\n')
                result = run(root)
                self.assertEqual(result.returncode, 1 if wrong else 0, result.stdout)
                if wrong:
                    self.assertTrue(result.stdout.startswith(f"{file}:3: {included} ("), result.stdout)

    def test_a_tree_with_many_names_each_wrong_include_once(self):
        with TemporaryDirectory() as root:
            for file, included, _ in CASES:
                source = Path(root, file)
                source.parent.mkdir(parents=True, exist_ok=True)
                with source.open("a") as out:
                    out.write(f"  #  include <{included}>\n// #include nothing\n")
            result = run(root)
        self.assertEqual(result.returncode, 1)
        self.assertEqual(len(result.stdout.splitlines()), sum(wrong for _, _, wrong in CASES))
        self.assertEqual(named(result.stdout), {(file, included) for file, included, wrong in CASES if wrong})


if __name__ == "__main__":
    unittest.main()
