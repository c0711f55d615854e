"""The words that levels are made of: SCOWL's lists, corrected by the three lists beside this file."""

import re
from collections import defaultdict
from string import ascii_uppercase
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
# SCOWL spells out the letters' plurals ("ts", "cs"); only these three are words in their own right.
LETTER_PLURALS = {letter + "S" for letter in ascii_uppercase} - {"AS", "IS", "US"}
# Without a vowel a word is an abbreviation ("nth", "kb"), unless it is one of these sounds.
SOUNDS = {"BRR", "HMM", "PSST", "SH", "SHH"}


def scowl_tiers(spellings, kind):
    """Each word of that kind ("words", "proper-names", "abbreviations") in upper case, with the commonest tier that
    lists it. Words proper are lower-case a-z only; names and abbreviations are read in any case."""
    tiers = {}
    shape = r"^[a-z]{2,7}$" if kind == "words" else r"^[A-Za-z]{2,7}$"
    for spelling in spellings:
        for path in SCOWL.glob(f"{spelling}-{kind}.*"):
            tier = int(path.suffix[1:])
            for word in re.findall(shape, path.read_text("latin-1"), re.MULTILINE):
                tiers[word.upper()] = min(tiers.get(word.upper(), tier), tier)
    if not tiers and kind == "words":
        raise FileNotFoundError(f"{SCOWL}: no word lists; install the package scowl")
    return tiers


def read_scowl(spellings, tier):
    return {word for word, commonest in scowl_tiers(spellings, "words").items() if commonest <= tier}


def not_words(spellings):
    """What SCOWL counts as words but a player would not: letters' plurals, abbreviations and names. A name or an
    abbreviation is one that SCOWL ranks commoner as such than as a word (DORA); one without a vowel is always an
    abbreviation (NTH)."""
    words = scowl_tiers(spellings, "words")
    others = [scowl_tiers(spellings, kind) for kind in ("proper-names", "abbreviations")]
    commoner_otherwise = {word for other in others for word, tier in other.items() if tier < words.get(word, tier)}
    vowelless = {word for word in words if not re.search("[AEIOUY]", word)} - SOUNDS
    return LETTER_PLURALS | vowelless | commoner_otherwise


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
        unwanted = blocked | (not_words(ALL_SPELLINGS) - familiar)
        common = read_scowl(ANSWER_SPELLINGS, COMMON_TIER) - unwanted
        dictionary = (read_scowl(ALL_SPELLINGS, DICTIONARY_TIER) | familiar) - unwanted
        # CAT beside CATS is no second find, so a word that only adds an S is left to the jar.
        plurals = {word for word in common if word[-1] == "S" and word[-2] != "S" and word[:-1] in dictionary}
        answers = ((common - plurals) | familiar) - read_list("not-answers.txt") - blocked

        self.blocked = WordIndex(blocked)
        self.dictionary = WordIndex(dictionary)
        self.answers = WordIndex(word for word in answers if len(word) >= SHORTEST_ANSWER)
        self.two_letter = sorted(word for word in read_scowl(ALL_SPELLINGS, TWO_LETTER_TIER) - unwanted if len(word) == 2)
