"""Plays a sound recipe on a few synthetic instruments and encodes the result. Docs/assets.md has the notation."""

import math
import random
import re
from array import array
from dataclasses import dataclass, field
from functools import lru_cache
from operator import add
from pathlib import Path
from tempfile import TemporaryDirectory

from common import AssetError, run

RATE = 44100
NOTE = re.compile(r"([A-G])([#b]?)(\d)")
SEMITONES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11, "#": 1, "b": -1, "": 0}
RELEASE = 0.02  # Seconds in which every note fades to nothing, so that none ends in a click.
REVERB_TAIL = 0.5
SILENCE = 0.002  # Of the peak; what follows the last louder sample is cut off.


@dataclass(frozen=True)
class Struck:
    """Sine partials (ratio, level, speed of decay) that ring for `seconds`, the pitch gliding by `bend` octaves."""

    seconds: float
    partials: tuple
    attack: float = 0.003
    bend: float = 0.0

    def play(self, pitch):
        times = [index / RATE for index in range(int(self.seconds * RATE))]
        glide = self.bend * math.log(2) / self.seconds
        phases = [math.tau * pitch * (math.expm1(glide * time) / glide if glide else time) for time in times]
        wave = [0.0] * len(times)
        for ratio, level, decay in self.partials:
            if pitch * ratio < RATE / 3:
                fall = -5 * decay / self.seconds
                tone = (level * math.sin(ratio * phase) * math.exp(fall * time) for phase, time in zip(phases, times))
                wave = list(map(add, wave, tone))
        return _faded(wave, self.attack)


@dataclass(frozen=True)
class Noise:
    """Noise through a resonant filter that starts at the note's pitch and glides by `bend` octaves."""

    seconds: float
    attack: float
    damping: float
    bend: float = 0.0

    def play(self, pitch):
        noise = random.Random(0)
        count = int(self.seconds * RATE)
        low = band = 0.0
        wave = []
        for index in range(count):
            progress = index / count
            tuning = min(math.tau * pitch * 2 ** (self.bend * progress) / RATE, 0.9)
            low += tuning * band
            band += tuning * (noise.random() * 2 - 1 - low - self.damping * band)
            wave.append(band * (1 - progress) ** 3)
        wave = _faded(wave, self.attack)
        peak = max(map(abs, wave))
        return [sample / peak for sample in wave]


INSTRUMENTS = {
    "marimba": Struck(0.55, ((1, 1, 1), (4, 0.22, 4), (9.9, 0.04, 10))),
    "bell": Struck(1.1, ((1, 0.9, 1), (2, 0.2, 1.6), (3, 0.08, 2.5), (5.4, 0.04, 6))),
    "coin": Struck(0.32, ((1, 0.8, 1), (2.76, 0.22, 2), (5.4, 0.06, 4)), attack=0.001),
    "harp": Struck(1.5, ((1, 0.8, 1), (2, 0.35, 1.7), (3, 0.16, 2.8), (4, 0.07, 4), (5, 0.03, 6)), attack=0.005),
    "bass": Struck(1.6, ((1, 1, 0.9), (2, 0.4, 1.5), (3, 0.12, 2.5)), attack=0.012),
    "pad": Struck(2.6, ((1, 0.5, 0.8), (1.003, 0.4, 0.8), (2, 0.14, 1), (2.996, 0.05, 1.2)), attack=0.7),
    "wood": Struck(0.08, ((1, 1, 1), (2.6, 0.3, 2)), attack=0.001),
    "drum": Struck(0.3, ((1, 1, 1), (2.3, 0.25, 3)), bend=-0.8),
    "drop": Struck(0.12, ((1, 1, 0.8),), attack=0.006, bend=1.2),
    "swish": Noise(0.3, attack=0.14, damping=0.6, bend=1.8),
    "shaker": Noise(0.07, attack=0.008, damping=0.9),
    "burst": Noise(0.6, attack=0.003, damping=1.0, bend=-2),
}


@dataclass
class Recipe:
    """`notes` are (start, instrument, pitch, level). Starts and `loop` are counted in steps of `step` seconds."""

    step: float = 0.1
    peak: float = -10
    reverb: float = 0
    loop: float = 0
    notes: list = field(default_factory=list)


def read_recipe(source):
    recipe = Recipe()
    for number, line in enumerate(source.read_text("utf-8").splitlines(), 1):
        try:
            match line.split():
                case []:
                    pass
                case [first, *_] if first.startswith("#"):
                    pass
                case ["step" | "peak" | "reverb" | "loop" as setting, value]:
                    setattr(recipe, setting, float(value))
                case [instrument, level, "at", start, *steps] if instrument in INSTRUMENTS:
                    for offset, chord in enumerate(step for step in steps if step != "|"):
                        for note in chord.split("+") if chord != "." else ():
                            recipe.notes.append((float(start) + offset, instrument, _pitch(note), float(level)))
                case _:
                    raise ValueError("neither a setting nor an instrument's notes")
        except ValueError as error:
            raise AssetError(f"{source}:{number}: {error}") from None
    if not recipe.notes:
        raise AssetError(f"{source}: has no notes")
    return recipe


def render(source):
    """The recipe in `source` as MP3 data."""
    recipe = read_recipe(source)
    wave = _mix(recipe)
    if recipe.reverb:
        wave = _with_reverb(wave, recipe.reverb, source)
    wave = _wrapped(wave, round(recipe.loop * recipe.step * RATE)) if recipe.loop else _trimmed(wave)
    gain = 32767 * 10 ** (recipe.peak / 20) / max(map(abs, wave))
    samples = array("h", (round(sample * gain) for sample in wave))
    # Only in a real file can lame go back and note the exact length, which lets a decoder loop without a gap.
    with TemporaryDirectory() as folder:
        encoded = Path(folder) / "sound.mp3"
        command = ["lame", "--quiet", "-r", "-s", str(RATE / 1000), "-m", "m", "-V", "3", "-", encoded]
        run(command, bytes(samples), source)
        return encoded.read_bytes()


def _pitch(note):
    match = NOTE.fullmatch(note)
    if not match:
        raise ValueError(f"{note} is not a note")
    above_a4 = SEMITONES[match[1]] + SEMITONES[match[2]] - SEMITONES["A"] + 12 * (int(match[3]) - 4)
    return 440 * 2 ** (above_a4 / 12)


def _faded(wave, attack):
    rise, fall = attack * RATE, RELEASE * RATE
    return [sample * min(1, index / rise, (len(wave) - index) / fall) for index, sample in enumerate(wave)]


def _add_into(wave, start, samples):
    end = start + len(samples)
    wave.extend([0.0] * (end - len(wave)))
    wave[start:end] = map(add, wave[start:end], samples)


def _mix(recipe):
    play = lru_cache(None)(lambda instrument, pitch: INSTRUMENTS[instrument].play(pitch))
    wave = []
    for start, instrument, pitch, level in recipe.notes:
        _add_into(wave, round(start * recipe.step * RATE), [sample * level for sample in play(instrument, pitch)])
    return wave


def _with_reverb(wave, amount, source):
    headroom = 0.25 / max(map(abs, wave))
    dry = array("f", (sample * headroom for sample in wave))
    raw = ["-t", "f32", "-r", str(RATE), "-c", "1", "-"]
    effects = ["pad", "0", str(REVERB_TAIL), "reverb", str(amount), "60", "70", "0", "8", "-5"]
    return list(array("f", run(["sox", "-R", *raw, *raw, *effects], bytes(dry), source)))


def _wrapped(wave, length):
    """What rings on past the end of a loop sounds over its start, as it would if the players went round again."""
    loop = [0.0] * length
    for start in range(0, len(wave), length):
        _add_into(loop, 0, wave[start : start + length])
    return loop


def _trimmed(wave):
    floor = max(map(abs, wave)) * SILENCE
    end = next(index for index in reversed(range(len(wave))) if abs(wave[index]) > floor)
    return _faded(wave[:end], 1 / RATE)
