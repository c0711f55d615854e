"""RGBA pixels with straight alpha, and their way from and to PNG."""

import ctypes
import struct
import zlib

from common import AssetError

PIXEL = 4


class _PngImage(ctypes.Structure):
    """libpng's png_image. The library comes with rsvg-convert, and undoes PNG filters far faster than Python could."""

    VERSION = 1
    RGBA = 3
    _fields_ = [
        ("opaque", ctypes.c_void_p),
        *((name, ctypes.c_uint32) for name in "version width height format flags colormap_entries status".split()),
        ("message", ctypes.c_char * 64),
    ]


class Bitmap:
    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.pixels = bytearray(width * height * PIXEL)

    @staticmethod
    def from_png(data):
        libpng = ctypes.CDLL("libpng16.so.16")
        image = _PngImage(version=_PngImage.VERSION)
        if libpng.png_image_begin_read_from_memory(ctypes.byref(image), data, ctypes.c_size_t(len(data))):
            image.format = _PngImage.RGBA
            bitmap = Bitmap(image.width, image.height)
            target = (ctypes.c_char * len(bitmap.pixels)).from_buffer(bitmap.pixels)
            if libpng.png_image_finish_read(ctypes.byref(image), None, target, 0, None):
                return bitmap
        raise AssetError(f"a rendered picture cannot be read: {image.message.decode()}")

    def to_png(self):
        """Rows are left unfiltered: a larger file, but the quickest for the game to load."""

        def chunk(kind, body):
            return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 6, 0, 0, 0)
        rows = b"".join(b"\0" + self.row(y) for y in range(self.height))
        return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")

    def row(self, y):
        return self.pixels[y * self.width * PIXEL : (y + 1) * self.width * PIXEL]

    def is_opaque(self):
        return self.pixels[3::PIXEL].count(255) == self.width * self.height

    def paste(self, other, x, y, border):
        """Copies `other` to (x, y) and repeats its edges `border` pixels outwards."""
        for line in range(-border, other.height + border):
            row = other.row(min(max(line, 0), other.height - 1))
            row = row[:PIXEL] * border + row + row[-PIXEL:] * border
            start = ((y + line) * self.width + x - border) * PIXEL
            self.pixels[start : start + len(row)] = row
