"""The few bytes of PNG the tests write: the screen read into a picture, and damaged or oversized images made
on purpose."""
import struct
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"


def chunk(kind, body):
    """One chunk: its length, its kind, its body and the CRC of kind and body."""
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def header(width, height, colour_type):
    """The IHDR chunk of an 8-bit image (colour type 0: grey, 2: RGB), unfiltered and not interlaced."""
    return chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0))


def write_rgb(path, width, height, rgb):
    """Writes `rgb` (width x height pixels of R, G, B bytes, row by row) as a PNG at `path`."""
    row = width * 3
    raw = b"".join(b"\x00" + rgb[y * row:(y + 1) * row] for y in range(height))  # filter byte 0 per row
    with open(path, "wb") as picture:
        picture.write(SIGNATURE + header(width, height, 2) + chunk(b"IDAT", zlib.compress(raw, 1)) +
                      chunk(b"IEND", b""))
