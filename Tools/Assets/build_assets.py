#!/usr/bin/python3
"""Builds the game's assets from their text sources. Only what has changed is made again."""

import argparse
import json
import os
import sys
from concurrent.futures import ProcessPoolExecutor
from dataclasses import dataclass
from functools import partial
from pathlib import Path
from typing import Callable

import atlases
import bitmap
import drawings
import sounds
from common import AssetError, cached, code_digest, digest, write_whole

SCALES = {"resources-ld": 1, "resources-sd": 2, "resources-hd": 4}
PLAIN_PICTURES = "pictures"
COPIED_FOLDERS = {"config": "config", "levels": "config", "localization": "localization"}
FONTS = {
    "bold.ttf": "/usr/share/fonts/opentype/mplus/Mplus2-ExtraBold.otf",
    "devanagari.ttf": "/usr/share/fonts/truetype/noto/NotoSansDevanagari-Bold.ttf",
    "gujarati.ttf": "/usr/share/fonts/truetype/noto/NotoSansGujarati-Bold.ttf",
    "bengali.ttf": "/usr/share/fonts/truetype/noto/NotoSansBengali-Bold.ttf",
}
MANIFEST = ".built.json"


@dataclass
class Product:
    """A file of the output. `key` changes whenever its content would; `pieces` are rendered before `make` runs."""

    path: str
    source: Path
    key: str
    make: Callable
    pieces: tuple = ()


def cached_product(path, source, key, make, pieces=()):
    return Product(path, source, key, partial(cached, key, make), pieces)


def copy_of(source, path):
    status = source.stat()
    return Product(path, source, digest(str(source), status.st_mtime_ns, status.st_size), source.read_bytes)


def with_origin(source, origin):
    # On the first line, so that the loader's line numbers are the source's.
    return f"/* from {origin} */ ".encode() + source.read_bytes()


def layout_of(sources, source):
    """A layout goes in under the name that the game asks for, and tells the loader which file it was made from."""
    status = source.stat()
    origin = f"{sources.name}/{source.relative_to(sources).as_posix()}"
    key = digest(str(source), origin, status.st_mtime_ns, status.st_size)
    return Product(f"{source.stem}.csb", source, key, partial(with_origin, source, origin))


def copied_products(sources):
    for folder, target in COPIED_FOLDERS.items():
        for source in sorted((sources / folder).rglob("*")):
            if source.is_file():
                yield copy_of(source, f"{target}/{source.relative_to(sources / folder)}")
    for source in sorted((sources / "layouts").rglob("*.json")):
        yield layout_of(sources, source)
    for name, source in FONTS.items():
        yield copy_of(Path(source), f"fonts/{name}")


def sound_products(sources):
    code = code_digest(sounds.__file__)
    for source in sorted((sources / "sounds").rglob("*.sound")):
        key = digest(code, source.read_bytes())
        yield cached_product(f"{source.stem}.mp3", source, key, partial(sounds.render, source))


def art_products(sources):
    groups = drawings.read_groups(sources / "art")
    pictures = groups.pop(PLAIN_PICTURES, [])
    for folder, scale in SCALES.items():
        for picture in pictures:
            make = partial(picture.render, scale)
            yield Product(f"{folder}/{picture.name}", picture.source, picture.key(scale), make)
        yield from atlas_products(sources / "art", groups, folder, scale)


def atlas_products(art, groups, folder, scale):
    code = code_digest(__file__, atlases.__file__, bitmap.__file__)
    pages = {}
    keys = []
    for group, members in groups.items():
        content = [(member.name, member.key(scale)) for member in members]
        pieces = tuple(partial(member.render, scale) for member in members)
        for number, atlas in enumerate(atlases.pack(members, scale), 1):
            # The prefix keeps an atlas from being taken for a plain picture or a frame of the same name.
            file = f"atlas-{group}.png" if number == 1 else f"atlas-{group}-{number}.png"
            pages[file] = atlas
            keys.append(digest(code, content, file))
            yield cached_product(f"{folder}/{file}", art / group, keys[-1], atlas.to_png, pieces)
    yield cached_product(f"{folder}/frames.json", art, digest(keys, scale), partial(index_of, pages, scale))


def index_of(pages, scale):
    return json.dumps({"scale": scale, "atlases": [atlas.describe(file) for file, atlas in pages.items()]}).encode()


def plan(sources):
    products = {}
    for product in (*sound_products(sources), *art_products(sources), *copied_products(sources)):
        if products.setdefault(product.path, product) is not product:
            raise AssetError(f"{product.source}: {product.path} is also made from {products[product.path].source}")
    return products


def prepare(piece):
    piece()


def install(output, product):
    write_whole(output / product.path, product.make())


def read_manifest(output):
    try:
        return json.loads((output / MANIFEST).read_bytes())
    except (OSError, ValueError):
        return {}


def build(sources, output):
    """Brings `output` up to date. Files that no build has put there are left alone."""
    products = plan(sources)
    built = read_manifest(output)
    stale = [p for p in products.values() if built.get(p.path) != p.key or not (output / p.path).exists()]
    for path in built.keys() - products.keys():
        (output / path).unlink(missing_ok=True)
    if stale:
        # Should this run fail half-way, the next one must trust none of the files that it was about to write.
        write_whole(output / MANIFEST, json.dumps(built | {product.path: None for product in stale}).encode())
        with ProcessPoolExecutor(len(os.sched_getaffinity(0))) as pool:
            list(pool.map(prepare, [piece for product in stale for piece in product.pieces], chunksize=4))
            list(pool.map(partial(install, output), stale))
    keys = {path: product.key for path, product in products.items()}
    if stale or keys != built:
        write_whole(output / MANIFEST, json.dumps(keys).encode())


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("sources", type=Path, help="the Resources folder")
    parser.add_argument("output", type=Path, help="where the built assets go")
    options = parser.parse_args()
    if not options.sources.is_dir():
        sys.exit(f"{options.sources}: no such folder")
    try:
        build(options.sources, options.output)
    except (AssetError, OSError) as error:
        sys.exit(str(error))


if __name__ == "__main__":
    main()
