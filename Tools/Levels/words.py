"""The words that levels are made of: SCOWL's lists, corrected by the three lists beside this file."""

import re
from collections import defaultdict
from itertools import combinations
from pathlib import Path

SCOWL = Path("/usr/share/dict/scowl")
HERE = Path(__file__).resolve().parent

# SCOWL sorts words into tiers, from 10 (the commonest) to 95. Beyond 70 they are hardly words at all.
COMMON_TIER = 20
DICTIONARY_TIER = 70
# Larger tiers add abbreviations ("kb", "lx") to the two-letter words.
TWO_LETTER_TIER = 55
ANSWER_SPELLINGS = ("english", "american")
ALL_SPELLINGS = (*ANSWER_SPELLINGS, "british", "canadian", "variant_1")
SHORTEST_ANSWER = 3


def read_scowl(spellings, tier):
    words = set()
    for spelling in spellings:
        for path in SCOWL.glob(f"{spelling}-words.*"):
            if int(path.suffix[1:]) <= tier:
                words.update(re.findall(r"^[a-z]{2,7}$", path.read_text("latin-1"), re.MULTILINE))
    if not words:
        raise FileNotFoundError(f"{SCOWL}: no word lists; install the package scowl")
    return {word.upper() for word in words}


def read_list(name):
    return set(re.sub("#.*", "", (HERE / name).read_text()).upper().split())


def wheel_of(word):
    """Names a wheel, whatever the order of its letters."""
    return "".join(sorted(word))


def grid_order(words):
    return sorted(words, key=lambda word: (len(word), word))


class WordIndex:
    """A set of words that can be asked what a wheel spells."""

    def __init__(self, words):
        self.by_wheel = defaultdict(list)
        for word in words:
            self.by_wheel[wheel_of(word)].append(word)

    def spelled_by(self, wheel, shortest=SHORTEST_ANSWER):
        parts = {"".join(part) for size in range(shortest, len(wheel) + 1) for part in combinations(wheel, size)}
        return grid_order(word for part in parts for word in self.by_wheel.get(part, ()))


class Vocabulary:
    def __init__(self):
        blocked = read_list("blocked.txt")
        blocked |= {word + "S" for word in blocked}
        familiar = read_list("familiar.txt")
        common = read_scowl(ANSWER_SPELLINGS, COMMON_TIER) - blocked
        dictionary = (read_scowl(ALL_SPELLINGS, DICTIONARY_TIER) | familiar) - blocked
        # CAT beside CATS is no second find, so a word that only adds an S is left to the jar.
        plurals = {word for word in common if word[-1] == "S" and word[-2] != "S" and word[:-1] in dictionary}
        answers = ((common - plurals) | familiar) - read_list("not-answers.txt") - blocked

        self.blocked = WordIndex(blocked)
        self.dictionary = WordIndex(dictionary)
        self.answers = WordIndex(word for word in answers if len(word) >= SHORTEST_ANSWER)
        self.two_letter = sorted(word for word in read_scowl(ALL_SPELLINGS, TWO_LETTER_TIER) if len(word) == 2)
