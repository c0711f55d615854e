#!/usr/bin/python3
"""Writes the word game's levels. The same seed and word lists always give the same files."""

import argparse
import json
import random
import sys
from collections import Counter
from dataclasses import dataclass
from itertools import permutations
from pathlib import Path

from words import Vocabulary, grid_order

SEED = 1
LEVELS_PER_SECTION = 25
SPECIAL_WORD_EVERY = 3
COINS_PER_SPECIAL_LETTER = 3
FRESH_FOR = 12  # Levels after which an answer may come again.
WHEELS_COMPARED = 24

# The answer grid, in design units: boxes on a pitch, and the room that the map has for them on a 2:3 screen.
BOX = 47
PITCH = 57
GRID_WIDTH = 256
GRID_HEIGHT = 162
SMALLEST_BOX = 18


@dataclass(frozen=True)
class Stage:
    """A run of levels whose wheels have the same size, while the number of answers climbs."""

    last_level: int
    letters: int
    fewest_answers: int
    most_answers: int


STAGES = (
    Stage(last_level=4, letters=3, fewest_answers=2, most_answers=3),
    Stage(last_level=24, letters=4, fewest_answers=3, most_answers=5),
    Stage(last_level=130, letters=5, fewest_answers=4, most_answers=8),
    Stage(last_level=500, letters=6, fewest_answers=6, most_answers=10),
    Stage(last_level=1000, letters=7, fewest_answers=8, most_answers=12),
)
# The game has no end: after the last level the largest wheels come round again.
AFTER_THE_LAST = STAGES[-2].last_level + 1


def fits_the_map(answers):
    """Up to three answers stand in one column at full size; more are two columns, scaled to the grid's width."""
    lengths = sorted(map(len, answers))
    if len(lengths) <= 3:
        return PITCH * lengths[-1] - (PITCH - BOX) <= GRID_WIDTH
    rows = (len(lengths) + 1) // 2
    scale = GRID_WIDTH / (PITCH * (lengths[rows - 1] + lengths[-1]) + 20)
    return BOX * scale >= SMALLEST_BOX and (PITCH * rows - (PITCH - BOX)) * scale <= GRID_HEIGHT


class Generator:
    def __init__(self, vocabulary, seed):
        self.words = vocabulary
        self.random = random.Random(seed)
        self.uses = Counter()
        self.last_use = {}

    def levels(self):
        first = 1
        for stage in STAGES:
            wheels = self.wheels_for(stage)
            for number in range(first, stage.last_level + 1):
                progress = (number - first) / (stage.last_level + 1 - first)
                count = stage.fewest_answers + int(progress * (stage.most_answers + 1 - stage.fewest_answers))
                # Every fifth level ends in a chest, and the one after it is a breather.
                if number % 5 == 1:
                    count = max(stage.fewest_answers, count - 1)
                wheel, answers = self.best_wheel(wheels, count, number)
                del wheels[wheel]
                self.uses.update(answers)
                self.last_use.update(dict.fromkeys(answers, number))
                yield number, self.record(number, wheel, answers)
            first = stage.last_level + 1

    def wheels_for(self, stage):
        """Each usable wheel with its possible answers. One that a shuffle could turn into abuse is not usable."""
        wheels = sorted(wheel for wheel in self.words.answers.by_wheel if len(wheel) == stage.letters)
        self.random.shuffle(wheels)
        return {
            wheel: self.words.answers.spelled_by(wheel)
            for wheel in wheels
            if not self.words.blocked.spelled_by(wheel, shortest=stage.letters - 1)
        }

    def best_wheel(self, wheels, count, number):
        """Of the next few wheels that give `count` answers, the one whose words are least worn and fewest left out."""
        choices = []
        for wheel, candidates in wheels.items():
            if answers := self.choose_answers(wheel, candidates, count, number):
                wear = sum(self.uses[word] for word in answers) / count
                left_out = (len(candidates) - count) / count
                choices.append((wear + left_out, wheel, answers))
                if len(choices) == WHEELS_COMPARED:
                    break
        if not choices:
            raise LookupError(f"level {number}: no wheel is left that gives {count} answers")
        return min(choices)[1:]

    def choose_answers(self, wheel, candidates, count, number):
        fresh = [word for word in candidates if number - self.last_use.get(word, -FRESH_FOR) > FRESH_FOR]
        if len(fresh) < count or len(fresh[-1]) < len(wheel):
            return None
        fresh.sort(key=lambda word: (len(word) < len(wheel), self.uses[word], self.random.random()))
        answers, spare = fresh[:count], fresh[count:]
        while not fits_the_map(answers):
            # Trade a long word for a shorter one, but keep the first, which uses every letter.
            longest = max(answers[1:], key=len)
            shorter = next((word for word in spare if len(word) < len(longest)), None)
            if not shorter:
                return None
            spare.remove(shorter)
            answers[answers.index(longest)] = shorter
        return grid_order(answers)

    def scramble(self, wheel, answers):
        """An order that gives nothing away, from any letter and in either direction, as far as the wheel allows."""
        unwanted = answers + self.words.blocked.spelled_by(wheel)
        openings = (*unwanted, *self.words.dictionary.by_wheel[wheel])
        orders = sorted({order for order in map("".join, permutations(wheel)) if not order.startswith(openings)})
        orders = self.random.sample(orders, min(len(orders), 100))
        return min(orders, key=lambda order: sum(len(w) for w in unwanted if w in order * 2 or w[::-1] in order * 2))

    def record(self, number, wheel, answers):
        level = {
            "unlocks": str(number + 1 if number < STAGES[-1].last_level else AFTER_THE_LAST),
            "letters": list(self.scramble(wheel, answers)),
            "solutions": answers,
            "extra_words": [word for word in self.words.dictionary.spelled_by(wheel) if word not in answers],
        }
        if number % SPECIAL_WORD_EVERY == 0 and number > STAGES[0].last_level:
            level["special_word"] = {"word": answers[-1], "reward": COINS_PER_SPECIAL_LETTER * len(wheel)}
        return level


def section_text(levels):
    """One key a line, so that a diff shows which list of which level has changed."""

    def level_text(number, level):
        lines = ",\n".join(f'    "{key}": {json.dumps(value)}' for key, value in level.items())
        return f'  "{number}": {{\n{lines}\n  }}'

    return "{\n" + ",\n".join(level_text(number, level) for number, level in levels) + "\n}\n"


def write_levels(folder, seed):
    vocabulary = Vocabulary()
    levels = list(Generator(vocabulary, seed).levels())
    for section, start in enumerate(range(0, len(levels), LEVELS_PER_SECTION), 1):
        (folder / f"puzzle{section}Config.json").write_text(section_text(levels[start : start + LEVELS_PER_SECTION]))
    (folder / "2letter.json").write_text(json.dumps({"words": vocabulary.two_letter}) + "\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("folder", type=Path, help="where the sections go, normally Resources/levels")
    parser.add_argument("--seed", type=int, default=SEED)
    options = parser.parse_args()
    try:
        write_levels(options.folder, options.seed)
    except (OSError, LookupError) as error:
        sys.exit(str(error))


if __name__ == "__main__":
    main()
