#!/usr/bin/env python3
"""Writes the X display ($DISPLAY) to a PNG file as the X server holds it.

    DISPLAY=:91 scripts/screen-shot.py OUT.png

The root window's pixels read with GetImage through libxcb; nothing but the
Python standard library. `xwd -root` is no stand-in under Xvfb: with several visuals
it builds the picture window by window by colormap, and a window that shares
its colormap with a window beneath it and lies wholly inside it comes out
black (every Qt top-level shares one colormap, so a Qt dialog over a Qt form
does).
"""
import ctypes
import struct
import sys
import zlib


class Screen(ctypes.Structure):
    _fields_ = [("root", ctypes.c_uint32), ("default_colormap", ctypes.c_uint32),
                ("white_pixel", ctypes.c_uint32), ("black_pixel", ctypes.c_uint32),
                ("current_input_masks", ctypes.c_uint32), ("width_in_pixels", ctypes.c_uint16),
                ("height_in_pixels", ctypes.c_uint16), ("width_in_millimeters", ctypes.c_uint16),
                ("height_in_millimeters", ctypes.c_uint16), ("min_installed_maps", ctypes.c_uint16),
                ("max_installed_maps", ctypes.c_uint16), ("root_visual", ctypes.c_uint32),
                ("backing_stores", ctypes.c_uint8), ("save_unders", ctypes.c_uint8),
                ("root_depth", ctypes.c_uint8), ("allowed_depths_len", ctypes.c_uint8)]


class ScreenIterator(ctypes.Structure):
    _fields_ = [("data", ctypes.POINTER(Screen)), ("rem", ctypes.c_int), ("index", ctypes.c_int)]


class Cookie(ctypes.Structure):
    _fields_ = [("sequence", ctypes.c_uint)]


def load_xcb():
    xcb = ctypes.CDLL("libxcb.so.1")
    xcb.xcb_connect.restype = ctypes.c_void_p
    xcb.xcb_connect.argtypes = [ctypes.c_char_p, ctypes.POINTER(ctypes.c_int)]
    xcb.xcb_connection_has_error.argtypes = [ctypes.c_void_p]
    xcb.xcb_get_setup.restype = ctypes.c_void_p
    xcb.xcb_get_setup.argtypes = [ctypes.c_void_p]
    xcb.xcb_setup_roots_iterator.restype = ScreenIterator
    xcb.xcb_setup_roots_iterator.argtypes = [ctypes.c_void_p]
    xcb.xcb_get_image.restype = Cookie
    xcb.xcb_get_image.argtypes = [ctypes.c_void_p, ctypes.c_uint8, ctypes.c_uint32, ctypes.c_int16,
                                  ctypes.c_int16, ctypes.c_uint16, ctypes.c_uint16, ctypes.c_uint32]
    xcb.xcb_get_image_reply.restype = ctypes.c_void_p
    xcb.xcb_get_image_reply.argtypes = [ctypes.c_void_p, Cookie, ctypes.c_void_p]
    xcb.xcb_get_image_data.restype = ctypes.POINTER(ctypes.c_uint8)
    xcb.xcb_get_image_data.argtypes = [ctypes.c_void_p]
    xcb.xcb_get_image_data_length.argtypes = [ctypes.c_void_p]
    xcb.xcb_disconnect.argtypes = [ctypes.c_void_p]
    libc = ctypes.CDLL(None)
    libc.free.argtypes = [ctypes.c_void_p]
    return xcb, libc


def grab():
    xcb, libc = load_xcb()
    conn = xcb.xcb_connect(None, None)
    if xcb.xcb_connection_has_error(conn):
        sys.exit("screen-shot.py: cannot open the display (is DISPLAY set?)")
    screen = xcb.xcb_setup_roots_iterator(xcb.xcb_get_setup(conn)).data.contents
    width, height = screen.width_in_pixels, screen.height_in_pixels
    if screen.root_depth != 24:
        sys.exit(f"screen-shot.py: the root is {screen.root_depth} bits deep; only 24 is read")
    rows = []
    band = 64  # rows a request: each reply stays well under the request size limit
    for top in range(0, height, band):
        h = min(band, height - top)
        reply = xcb.xcb_get_image_reply(conn, xcb.xcb_get_image(conn, 2, screen.root, 0, top, width, h, 0xFFFFFFFF), None)
        if not reply:
            sys.exit("screen-shot.py: the X server refused to read the screen")
        size = xcb.xcb_get_image_data_length(reply)
        if size != width * h * 4:
            sys.exit("screen-shot.py: the screen's pixels are not 32 bits each")
        data = ctypes.string_at(xcb.xcb_get_image_data(reply), size)
        libc.free(reply)
        for y in range(h):
            line = data[y * width * 4:(y + 1) * width * 4]
            rgb = bytearray(width * 3)
            rgb[0::3], rgb[1::3], rgb[2::3] = line[2::4], line[1::4], line[0::4]
            rows.append(b"\x00" + bytes(rgb))
    xcb.xcb_disconnect(conn)
    return width, height, b"".join(rows)


def write_png(path, width, height, raw):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


if __name__ == "__main__":
    if len(sys.argv) == 2 and sys.argv[1] in ("-h", "--help"):
        print(__doc__.strip())
        sys.exit(0)
    if len(sys.argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        sys.exit(2)
    write_png(sys.argv[1], *grab())
