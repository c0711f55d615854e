"""Checks the committed levels, with none of the generator's code."""

import json
import re
import subprocess
import sys
import unittest
from collections import defaultdict
from itertools import combinations
from pathlib import Path
from tempfile import TemporaryDirectory

ROOT = Path(__file__).resolve().parents[2]
FOLDER = ROOT / "Resources" / "levels"
TOOL = ROOT / "Tools" / "Levels"


def read_list(name):
    return set(re.sub("#.*", "", (TOOL / name).read_text()).upper().split())


def read_scowl(*tiers):
    files = (f"/usr/share/dict/scowl/{spelling}-words.{tier}" for spelling in ("english", "american") for tier in tiers)
    words = (word for file in files for word in Path(file).read_text("latin-1").split())
    return {word.upper() for word in words if re.fullmatch("[a-z]{2,7}", word)}


def scowl_tiers(kind):
    """The words of that kind in every spelling that the levels use, each with the commonest tier that lists it."""
    tiers = {}
    for spelling in ("english", "american", "british", "canadian", "variant_1"):
        for file in Path("/usr/share/dict/scowl").glob(f"{spelling}-{kind}.*"):
            for word in file.read_text("latin-1").split():
                if re.fullmatch("[a-z]{2,7}" if kind == "words" else "[A-Za-z]{2,7}", word):
                    tiers[word.upper()] = min(tiers.get(word.upper(), 99), int(file.suffix[1:]))
    return tiers


def read_not_words():
    """Letters' plurals, words without a vowel but for a few sounds, and what SCOWL ranks commoner as a name or an
    abbreviation than as a word; a familiar word is none of them."""
    words = scowl_tiers("words")
    plurals = {letter + "S" for letter in "BCDEFGHJKLMNOPQRTVWXYZ"}
    vowelless = {word for word in words if not re.search("[AEIOUY]", word)} - {"BRR", "HMM", "PSST", "SH", "SHH"}
    others = (scowl_tiers("proper-names"), scowl_tiers("abbreviations"))
    commoner_otherwise = {word for other in others for word in other if other[word] < words.get(word, 99)}
    return (plurals | vowelless | commoner_otherwise) - read_list("familiar.txt")


def spells(letters, word):
    return all(word.count(letter) <= letters.count(letter) for letter in word)


SECTIONS = [json.loads((FOLDER / f"puzzle{number}Config.json").read_text()) for number in range(1, 41)]
LEVELS = {number: level for section in SECTIONS for number, level in section.items()}
SHARED_WORDS = json.loads((FOLDER / "2letter.json").read_text())["words"]
BLOCKED = {word + ending for word in read_list("blocked.txt") for ending in ("", "S")}
NOT_WORDS = read_not_words()


class LevelsTest(unittest.TestCase):
    def test_a_thousand_levels_lie_in_their_sections_and_lead_to_one_another(self):
        for index, section in enumerate(SECTIONS):
            self.assertEqual(list(section), [str(index * 25 + offset) for offset in range(1, 26)])
        for number in range(1, 1000):
            self.assertEqual(LEVELS[str(number)]["unlocks"], str(number + 1))
        self.assertIn(LEVELS["1000"]["unlocks"], LEVELS)

    def test_wheels_grow_never_repeat_and_give_no_answer_away(self):
        wheels = ["".join(level["letters"]) for level in LEVELS.values()]
        sizes = [len(wheel) for wheel in wheels]
        self.assertEqual(sizes, sorted(sizes))
        self.assertEqual(set(sizes), {3, 4, 5, 6, 7})
        self.assertEqual(len({"".join(sorted(wheel)) for wheel in wheels}), len(wheels))
        for wheel, level in zip(wheels, LEVELS.values()):
            self.assertRegex(" ".join(level["letters"]), "^[A-Z]( [A-Z])+$")
            self.assertFalse(wheel.startswith(tuple(level["solutions"])), wheel)

    def test_answers_are_well_known_in_order_and_one_uses_every_letter(self):
        well_known = (read_scowl(10, 20) | read_list("familiar.txt")) - read_list("not-answers.txt") - BLOCKED
        for number, level in LEVELS.items():
            answers = level["solutions"]
            self.assertEqual(answers, sorted(set(answers), key=lambda word: (len(word), word)), number)
            self.assertEqual(set(answers) - well_known, set(), number)
            self.assertTrue(all(spells(level["letters"], word) for word in answers), number)
            self.assertEqual(len(answers[-1]), len(level["letters"]), number)

    def test_no_real_word_is_called_wrong_and_no_blocked_word_or_name_right(self):
        by_letters = defaultdict(set)
        for word in read_scowl(10, 20, 35, 40, 50, 55, 60, 70) - BLOCKED - NOT_WORDS:
            by_letters[tuple(sorted(word))].add(word)
        two_letter_words = {word for word in read_scowl(10, 20, 35, 40, 50) if len(word) == 2} - NOT_WORDS
        self.assertLessEqual(two_letter_words, set(SHARED_WORDS))
        self.assertEqual(set(SHARED_WORDS) & (NOT_WORDS | BLOCKED), set())
        self.assertEqual({"TS", "ES", "CS", "GS", "KS", "LS", "MS", "RS", "DORA", "NTH"} - NOT_WORDS, set())
        self.assertEqual({"AS", "IS", "US", "SH", "HMM", "ER"} & NOT_WORDS, set())
        for number, level in LEVELS.items():
            letters, answers, extras = sorted(level["letters"]), set(level["solutions"]), set(level["extra_words"])
            real = {word for size in range(3, 8) for part in combinations(letters, size) for word in by_letters[part]}
            self.assertEqual(real - answers - extras, set(), number)
            self.assertEqual(extras & answers, set(), number)
            self.assertEqual(extras & (BLOCKED | NOT_WORDS), set(), number)
            self.assertTrue(all(spells(letters, word) for word in extras), number)

    def test_every_grid_fits_the_map_at_a_readable_size(self):
        for number, level in LEVELS.items():
            lengths = [len(word) for word in level["solutions"]]
            if len(lengths) <= 3:
                self.assertLessEqual(57 * max(lengths) - 10, 256, number)
                continue
            rows = (len(lengths) + 1) // 2
            scale = 256 / (57 * (max(lengths[:rows]) + max(lengths[rows:])) + 20)
            self.assertLessEqual((57 * rows - 10) * scale, 162, number)
            self.assertGreaterEqual(47 * scale, 18, number)

    def test_some_levels_have_a_special_word_that_is_an_answer_and_pays(self):
        special = [level for level in LEVELS.values() if "special_word" in level]
        self.assertTrue(100 < len(special) < 500)
        for level in special:
            self.assertIn(level["special_word"]["word"], level["solutions"])
            self.assertGreater(level["special_word"]["reward"], 0)

    def test_the_generator_writes_exactly_the_committed_files(self):
        with TemporaryDirectory() as folder:
            subprocess.run([sys.executable, TOOL / "generate_levels.py", folder], check=True)
            differing = [p.name for p in FOLDER.iterdir() if p.read_bytes() != (Path(folder) / p.name).read_bytes()]
        self.assertEqual(differing, [])


if __name__ == "__main__":
    unittest.main()
