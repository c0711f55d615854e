"""Runs the asset build on small trees of sources, and checks what it made of the real ones."""

import json
import os
import subprocess
import sys
import unittest
import wave
from array import array
from itertools import combinations
from pathlib import Path
from tempfile import TemporaryDirectory

ROOT = Path(__file__).resolve().parents[2]
TOOL = ROOT / "Tools" / "Assets"
sys.path.append(str(TOOL))

from bitmap import Bitmap


def svg(body, size="4 4", attributes=""):
    return f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {size}" {attributes}>{body}</svg>'


def square(fill, **options):
    return svg(f'<rect width="100%" height="100%" fill="{fill}"/>', **options)


def paint(colour):
    return svg(f'<linearGradient id="paint"><stop stop-color="{colour}"/></linearGradient>')


def atlases_in(folder):
    return json.loads((folder / "frames.json").read_text())["atlases"]


class AssetBuildTest(unittest.TestCase):
    def setUp(self):
        self.folder = Path(self.enterContext(TemporaryDirectory()))
        self.sources = self.folder / "sources"
        self.output = self.folder / "output"

    def run_build(self, files):
        """Writes the sources, deletes those given as None, and builds."""
        for name, text in files.items():
            path = self.sources / name
            path.parent.mkdir(parents=True, exist_ok=True)
            if text is None:
                path.unlink()
            else:
                path.write_text(text)
        command = [sys.executable, TOOL / "build_assets.py", self.sources, self.output]
        environment = os.environ | {"XDG_CACHE_HOME": str(self.folder / "cache")}
        return subprocess.run(command, env=environment, capture_output=True, text=True, check=False)

    def build(self, files):
        result = self.run_build(files)
        self.assertEqual(result.returncode, 0, result.stderr)

    def frame(self, name):
        """A frame's entry at scale 2, and the colours in it and in the ring of pixels round it."""
        atlas = next(atlas for atlas in atlases_in(self.output / "resources-sd") if name in atlas["frames"])
        bitmap = Bitmap.from_png((self.output / "resources-sd" / atlas["file"]).read_bytes())
        left, top, width, height = atlas["frames"][name]["rect"]
        rows = (bitmap.row(y) for y in range(top - 1, top + height + 1))
        colours = {row[x * 4 : x * 4 + 4].hex() for row in rows for x in range(left - 1, left + width + 1)}
        return atlas["frames"][name], colours

    def test_a_family_becomes_frames_with_straight_alpha_and_repeated_edges(self):
        family = 'data-slice="1 2 3 1" data-variants="red:#f00 mist:#ffffff80"'
        self.build({"art/kit/tile.svg": square("${2}", size="6 4", attributes=family)})
        red, red_colours = self.frame("tile_red.png")
        mist, mist_colours = self.frame("tile_mist.png")
        self.assertEqual((red["rect"][2:], red["slice"], red["opaque"]), ([12, 8], [1, 2, 3, 1], True))
        self.assertNotIn("opaque", mist)
        self.assertEqual((red_colours, mist_colours), ({"ff0000ff"}, {"ffffff80"}))

    def test_a_family_may_spell_its_names_and_a_folder_in_a_group_is_part_of_the_name(self):
        self.build({
            "art/kit/die.svg": square("${2}", attributes='data-name="die${1}" data-variants="1:#f00 2:#00f"'),
            "art/kit/die/roll.svg": square("#0f0"),
            "art/kit/die/face.svg": square("${1}", attributes='data-variants="#fff"'),
        })
        (atlas,) = atlases_in(self.output / "resources-sd")
        self.assertEqual(sorted(atlas["frames"]), ["die/face_#fff.png", "die/roll.png", "die1.png", "die2.png"])
        self.assertEqual((self.frame("die1.png")[1], self.frame("die/roll.png")[1]), ({"ff0000ff"}, {"00ff00ff"}))
        result = self.run_build({"art/other/die1.svg": square("#fff")})
        self.assertRegex(result.stderr, r"die1\.png is also made by")

    def test_a_second_build_follows_changed_new_and_removed_sources_and_touches_nothing_else(self):
        self.build({
            "art/shared/paint.svg": paint("#f00"),
            "art/kit/tile.svg": square("url(#paint)"),
            "art/other/plain.svg": square("#fff"),
            "layouts/word/old.json": "{}",
        })
        untouched = self.output / "resources-sd" / "atlas-other.png"
        written = untouched.stat().st_ino
        self.build({"art/shared/paint.svg": paint("#00f"), "layouts/word/old.json": None, "layouts/new.json": "[]"})
        self.assertEqual(self.frame("tile.png")[1], {"0000ffff"})
        self.assertEqual([path.name for path in self.output.glob("*.csb")], ["new.csb"])
        self.assertEqual(untouched.stat().st_ino, written)

    def test_a_bad_source_fails_with_one_line_that_names_it(self):
        self.build({"art/kit/tile.svg": square("#fff"), "layouts/page.json": "{}"})
        cases = {
            "art/kit/unclosed.svg": "<svg",
            "art/kit/unknown.svg": square("url(#nowhere)"),
            "art/kit/sliced.svg": square("#fff", attributes='data-slice="2 0 2 0"'),
            "art/kit/huge.svg": square("#fff", size="600 4"),
            "art/other/tile.svg": square("#fff"),
            "layouts/word/page.json": "{}",
            "sounds/tune.sound": "bell 1 at 0 H5",
        }
        for name, text in cases.items():
            with self.subTest(name):
                result = self.run_build({name: text})
                (self.sources / name).unlink()
                self.assertEqual(result.returncode, 1)
                self.assertRegex(result.stderr, rf"\A[^\n]*{name}[^\n]*\n\Z")

    def test_a_loop_has_its_exact_length_and_rings_on_over_its_start(self):
        self.build({"sounds/tune.sound": "step 0.25\nloop 4\nbass 1 at 3 A2"})
        subprocess.run(["lame", "--quiet", "--decode", self.output / "tune.mp3", self.folder / "tune.wav"], check=True)
        with wave.open(str(self.folder / "tune.wav")) as sound:
            samples = array("h", sound.readframes(sound.getnframes()))
        self.assertEqual(len(samples), 44100)
        loudness = max(samples[-1000:])
        self.assertGreater(max(samples[:1000]), loudness * 0.8)
        self.assertLess(abs(samples[0] - samples[-1]), loudness * 0.15)


class BuiltAssetsTest(unittest.TestCase):
    def test_frames_never_overlap_and_the_puzzle_screen_and_the_board_are_one_atlas_each(self):
        assets = Path(os.environ.get("TAVRUN_ASSETS", ROOT / "build" / "release" / "Resources"))
        for folder in ("resources-ld", "resources-sd", "resources-hd"):
            atlases = atlases_in(assets / folder)
            for screen in ("atlas-game", "atlas-board"):
                self.assertEqual(sum(atlas["file"].startswith(screen) for atlas in atlases), 1, (folder, screen))
            for atlas in atlases:
                rects = [frame["rect"] for frame in atlas["frames"].values()]
                self.assertLessEqual(max(atlas["width"], atlas["height"]), 2048)
                self.assertTrue(all(x + w < atlas["width"] and y + h < atlas["height"] for x, y, w, h in rects))
                for a, b in combinations(rects, 2):
                    gaps = (max(a[i], b[i]) - min(a[i] + a[i + 2], b[i] + b[i + 2]) for i in (0, 1))
                    self.assertGreaterEqual(max(gaps), 2, (folder, a, b))

    def test_the_configuration_names_only_frames_that_exist(self):
        assets = Path(os.environ.get("TAVRUN_ASSETS", ROOT / "build" / "release" / "Resources"))
        config = assets / "config"
        emojis = json.loads((config / "taunt_config.json").read_text())["emoji"].values()
        avatars = json.loads((config / "baseConfig.json").read_text())["ACTIVE_AVATARS"]
        named = {emoji["image"] for emoji in emojis} | {f"{avatar}.png" for avatar in avatars}
        for folder in ("resources-ld", "resources-sd", "resources-hd"):
            frames = {name for atlas in atlases_in(assets / folder) for name in atlas["frames"]}
            self.assertEqual(named - frames, set(), folder)

    def test_the_coins_of_the_full_jar_reach_the_glass_on_both_sides(self):
        scale = 4
        folder = Path(os.environ.get("TAVRUN_ASSETS", ROOT / "build" / "release" / "Resources")) / "resources-hd"
        atlas = next(a for a in atlases_in(folder) if "jar_full.png" in a["frames"])
        bitmap = Bitmap.from_png((folder / atlas["file"]).read_bytes())
        left, top = atlas["frames"]["jar_full.png"]["rect"][:2]
        # Just inside the glass's stroke, from the shoulders to above the rounded bottom, in units of the picture.
        for y in range(62, 104, 4):
            row = bitmap.row(top + y * scale)
            for x in (13.6, 86.4):
                red, green, blue = row[int(left + x * scale) * 4 : int(left + x * scale) * 4 + 3]
                self.assertGreater(red, blue + 60, (x, y))


if __name__ == "__main__":
    unittest.main()
