#!/usr/bin/env python3
"""Draws the program's icons and writes them as XPM files.

Each image is a list of simple shapes (rectangles, discs, rings, thick
lines, polygons) painted in order on a transparent canvas; a pixel takes a
shape's colour when the shape covers at least half of it. The XPM files are
compiled into the program; run this script again after changing a drawing:

    python3 resources/icons/make_icons.py

The same drawing of the program icon (image 1) is also written as a
scalable SVG image for the desktop's icon theme; the build does this and
renders the PNG sizes from it:

    python3 resources/icons/make_icons.py --svg vyx.svg
"""
import argparse
import math
import os

SAMPLES = 4  # per pixel and axis

# The palette shared by all icons.
OUTLINE = "#1E1E28"
WHITE = "#FFFFFF"
PAPER = "#F4F4F0"
LIGHT_GREY = "#C8C8C8"
GREY = "#8C8C96"
DARK_GREY = "#50505A"
BLUE = "#2364C8"
LIGHT_BLUE = "#A0C4F0"
RED = "#D22828"
GREEN = "#28A03C"
DARK_GREEN = "#1E6E2D"
YELLOW = "#F0C828"
FOLDER = "#E6AA32"
FOLDER_LIGHT = "#F8D778"
GLASS = "#D2E6FA"


class Canvas:
    def __init__(self, size, height=None):
        self.width = size
        self.height = height or size
        self.pixels = [[None] * self.width for _ in range(self.height)]

    def paint(self, inside, colour):
        n = SAMPLES * SAMPLES
        for y in range(self.height):
            for x in range(self.width):
                hits = 0
                for sy in range(SAMPLES):
                    for sx in range(SAMPLES):
                        if inside(x + (sx + 0.5) / SAMPLES, y + (sy + 0.5) / SAMPLES):
                            hits += 1
                if hits * 2 >= n:
                    self.pixels[y][x] = colour

    # Shapes. Coordinates are in pixels, origin top left; x1, y1 exclusive.
    def rect(self, x0, y0, x1, y1, colour):
        self.paint(lambda x, y: x0 <= x < x1 and y0 <= y < y1, colour)

    def box(self, x0, y0, x1, y1, fill, outline=OUTLINE, width=1):
        self.rect(x0, y0, x1, y1, outline)
        self.rect(x0 + width, y0 + width, x1 - width, y1 - width, fill)

    def disc(self, cx, cy, r, colour):
        self.paint(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r, colour)

    def ring(self, cx, cy, r_out, r_in, colour, start=None, end=None):
        def inside(x, y):
            d2 = (x - cx) ** 2 + (y - cy) ** 2
            if not (r_in * r_in <= d2 <= r_out * r_out):
                return False
            if start is None:
                return True
            a = math.degrees(math.atan2(cy - y, x - cx)) % 360
            return (a - start) % 360 <= (end - start) % 360
        self.paint(inside, colour)

    def line(self, x0, y0, x1, y1, width, colour):
        dx, dy = x1 - x0, y1 - y0
        length2 = dx * dx + dy * dy or 1e-9
        half = width / 2

        def inside(x, y):
            t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / length2))
            px, py = x0 + t * dx, y0 + t * dy
            return (x - px) ** 2 + (y - py) ** 2 <= half * half
        self.paint(inside, colour)

    def polygon(self, points, colour):
        def inside(x, y):
            result = False
            j = len(points) - 1
            for i in range(len(points)):
                xi, yi = points[i]
                xj, yj = points[j]
                if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                    result = not result
                j = i
            return result
        self.paint(inside, colour)

    def xpm(self, name, hot_spot=None):
        colours = sorted({c for row in self.pixels for c in row if c})
        keys = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
        key = {c: keys[i] for i, c in enumerate(colours)}
        values = f"{self.width} {self.height} {len(colours) + 1} 1"
        if hot_spot:  # a pointer: the XPM values line carries its hot spot
            values += f" {hot_spot[0]} {hot_spot[1]}"
        lines = [f'"{values}",', '". c None",']
        lines += [f'"{key[c]} c {c}",' for c in colours]
        rows = ['"' + "".join(key[c] if c else "." for c in row) + '"' for row in self.pixels]
        lines += [r + "," for r in rows[:-1]] + [rows[-1]]
        return "/* XPM */\nstatic const char* const " + name + "[] = {\n" + "\n".join(lines) + "\n};\n"


class SvgCanvas:
    """The same shapes as Canvas, as elements of a scalable SVG image."""

    def __init__(self, size):
        self.size = size
        self.elements = []

    @staticmethod
    def _n(value):
        return f"{value:.3f}".rstrip("0").rstrip(".")

    def rect(self, x0, y0, x1, y1, colour):
        n = self._n
        self.elements.append(f'<rect x="{n(x0)}" y="{n(y0)}" width="{n(x1 - x0)}" height="{n(y1 - y0)}" '
                             f'fill="{colour}"/>')

    def box(self, x0, y0, x1, y1, fill, outline=OUTLINE, width=1):
        self.rect(x0, y0, x1, y1, outline)
        self.rect(x0 + width, y0 + width, x1 - width, y1 - width, fill)

    def disc(self, cx, cy, r, colour):
        n = self._n
        self.elements.append(f'<circle cx="{n(cx)}" cy="{n(cy)}" r="{n(r)}" fill="{colour}"/>')

    def ring(self, cx, cy, r_out, r_in, colour, start=None, end=None):
        # A band between the two radii: a stroke along the middle circle.
        n = self._n
        r = (r_out + r_in) / 2
        width = r_out - r_in
        if start is None:
            self.elements.append(f'<circle cx="{n(cx)}" cy="{n(cy)}" r="{n(r)}" fill="none" stroke="{colour}" '
                                 f'stroke-width="{n(width)}"/>')
            return
        # Angles run counter-clockwise from the x axis, y pointing up, as
        # Canvas.ring measures them.
        span = (end - start) % 360
        a0, a1 = math.radians(start), math.radians(start + span)
        x0, y0 = cx + r * math.cos(a0), cy - r * math.sin(a0)
        x1, y1 = cx + r * math.cos(a1), cy - r * math.sin(a1)
        large = 1 if span > 180 else 0
        self.elements.append(f'<path d="M {n(x0)} {n(y0)} A {n(r)} {n(r)} 0 {large} 0 {n(x1)} {n(y1)}" '
                             f'fill="none" stroke="{colour}" stroke-width="{n(width)}"/>')

    def line(self, x0, y0, x1, y1, width, colour):
        # Canvas.line covers every point near the segment: round ends.
        n = self._n
        self.elements.append(f'<line x1="{n(x0)}" y1="{n(y0)}" x2="{n(x1)}" y2="{n(y1)}" stroke="{colour}" '
                             f'stroke-width="{n(width)}" stroke-linecap="round"/>')

    def polygon(self, points, colour):
        text = " ".join(f"{self._n(x)},{self._n(y)}" for x, y in points)
        self.elements.append(f'<polygon points="{text}" fill="{colour}" fill-rule="evenodd"/>')

    def svg(self):
        body = "\n  ".join(self.elements)
        return (f'<?xml version="1.0" encoding="UTF-8"?>\n'
                f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.size}" height="{self.size}" '
                f'viewBox="0 0 {self.size} {self.size}">\n  {body}\n</svg>\n')


# Pieces used by several icons.
def page(c, x0, y0, x1, y1, fold=6):
    c.polygon([(x0, y0), (x1 - fold, y0), (x1, y0 + fold), (x1, y1), (x0, y1)], OUTLINE)
    c.polygon([(x0 + 1, y0 + 1), (x1 - fold - 0.4, y0 + 1), (x1 - 1, y0 + fold + 0.4), (x1 - 1, y1 - 1),
               (x0 + 1, y1 - 1)], PAPER)
    c.polygon([(x1 - fold, y0), (x1 - fold, y0 + fold), (x1, y0 + fold)], OUTLINE)
    c.polygon([(x1 - fold + 1, y0 + 2), (x1 - fold + 1, y0 + fold - 1), (x1 - 2, y0 + fold - 1)], LIGHT_GREY)


def text_lines(c, x0, x1, ys, colour=GREY):
    for y in ys:
        c.rect(x0, y, x1, y + 1.2, colour)


def magnifier(c, cx, cy, r, handle_to):
    c.line(cx, cy, handle_to[0], handle_to[1], 4.5, OUTLINE)
    c.line(cx + r * 0.8, cy + r * 0.8, handle_to[0] - 0.5, handle_to[1] - 0.5, 2.6, DARK_GREY)
    c.disc(cx, cy, r + 1.2, OUTLINE)
    c.disc(cx, cy, r - 0.6, GLASS)
    c.ring(cx, cy, r - 1.5, r - 3.5, WHITE, 100, 170)


def folder(c, x0, y0, x1, y1, open_front=False):
    c.polygon([(x0, y0 + 2), (x0 + 2, y0), (x0 + 9, y0), (x0 + 11, y0 + 2), (x1, y0 + 2), (x1, y1), (x0, y1)], OUTLINE)
    c.polygon([(x0 + 1, y0 + 2.5), (x0 + 2.5, y0 + 1), (x0 + 8.5, y0 + 1), (x0 + 10.5, y0 + 3), (x1 - 1, y0 + 3),
               (x1 - 1, y1 - 1), (x0 + 1, y1 - 1)], FOLDER)
    if open_front:
        c.polygon([(x0 + 4, y0 + 8), (x1 + 2, y0 + 8), (x1 - 2, y1), (x0, y1)], OUTLINE)
        c.polygon([(x0 + 5, y0 + 9), (x1, y0 + 9), (x1 - 2.8, y1 - 1), (x0 + 1.3, y1 - 1)], FOLDER_LIGHT)
    else:
        c.rect(x0 + 1, y0 + 6, x1 - 1, y0 + 7, OUTLINE)
        c.rect(x0 + 1, y0 + 7, x1 - 1, y1 - 1, FOLDER_LIGHT)


def printer(c, sheet):
    c.box(4, 14, 28, 25, LIGHT_GREY)      # body
    c.box(8, 22, 24, 30, PAPER)           # output tray and sheet
    c.rect(10, 25, 22, 26, GREY)
    c.rect(10, 27, 19, 28, GREY)
    c.box(8, 2, 24, 15, PAPER)            # sheet going in
    sheet(c)
    c.rect(5, 15, 27, 17, DARK_GREY)
    c.rect(23, 19, 26, 21, GREEN)         # power light


def red_cross(c, cx, cy, r):
    c.disc(cx, cy, r + 1, OUTLINE)
    c.disc(cx, cy, r, RED)
    k = r * 0.45
    c.line(cx - k, cy - k, cx + k, cy + k, 2.2, WHITE)
    c.line(cx - k, cy + k, cx + k, cy - k, 2.2, WHITE)


# The icons, keyed by resource id.
def icon_program(c):  # 1: the program: a page under a magnifier
    page(c, 3, 2, 22, 28)
    text_lines(c, 6, 16, [8, 11, 14, 17])
    magnifier(c, 18, 18, 7, (29, 29))


def icon_execute(c):  # 5: run the selected program
    c.box(3, 5, 29, 27, WHITE)
    c.rect(4, 6, 28, 10, BLUE)
    c.polygon([(11, 12), (23, 18.5), (11, 25)], OUTLINE)
    c.polygon([(12.5, 14.5), (20.5, 18.5), (12.5, 22.5)], GREEN)


def icon_delete(c):  # 6: delete the selected file
    c.box(6, 5, 26, 9, GREY)              # lid
    c.box(13, 2, 19, 6, GREY)             # handle
    c.polygon([(7, 9), (25, 9), (23, 30), (9, 30)], OUTLINE)
    c.polygon([(8.3, 10), (23.7, 10), (22, 29), (10, 29)], LIGHT_GREY)
    for x in (12.5, 16, 19.5):
        c.line(x, 12, x, 27, 1.3, DARK_GREY)


def icon_reverse(c):  # 7: reverse the list
    text_lines(c, 14, 29, [5, 10, 15, 20, 25], DARK_GREY)
    c.polygon([(6, 2), (11, 8), (8, 8), (8, 15), (4, 15), (4, 8), (1, 8)], BLUE)
    c.polygon([(6, 30), (11, 24), (8, 24), (8, 17), (4, 17), (4, 24), (1, 24)], RED)


def icon_print_file(c):  # 8: print the selected file
    def sheet(c):
        c.polygon([(20, 2), (24, 6), (20, 6)], LIGHT_GREY)
        text_lines(c, 10, 19, [5, 8, 11], GREY)
    printer(c, sheet)


def icon_cancel(c):  # 9: cancel, or clear the request
    c.polygon([(10, 2), (22, 2), (30, 10), (30, 22), (22, 30), (10, 30), (2, 22), (2, 10)], OUTLINE)
    c.polygon([(10.5, 3.3), (21.5, 3.3), (28.7, 10.5), (28.7, 21.5), (21.5, 28.7), (10.5, 28.7), (3.3, 21.5),
               (3.3, 10.5)], RED)
    c.line(10.5, 10.5, 21.5, 21.5, 3.2, WHITE)
    c.line(10.5, 21.5, 21.5, 10.5, 3.2, WHITE)


def icon_edit(c):  # 10: edit the selected file
    page(c, 3, 2, 22, 29)
    text_lines(c, 6, 17, [8, 11, 14, 17, 20])
    c.line(28, 9, 14, 25, 6, OUTLINE)
    c.line(28, 9, 15, 24, 3.6, YELLOW)
    c.polygon([(12, 28.5), (13, 22.5), (17.5, 26.5)], OUTLINE)
    c.line(26.5, 10.5, 29.3, 7.5, 3.6, RED)


def icon_command(c):  # 11: a command for the selected file
    c.box(2, 4, 30, 28, DARK_GREY)
    c.rect(3, 5, 29, 8, LIGHT_GREY)
    c.rect(3, 8, 29, 27, OUTLINE)
    c.line(7, 12, 12, 16.5, 2, GREEN)
    c.line(12, 16.5, 7, 21, 2, GREEN)
    c.rect(14, 20, 22, 22, GREEN)


def icon_path(c):  # 12: choose the search path
    folder(c, 2, 5, 28, 27, open_front=True)


def icon_search(c):  # 13: start the search
    magnifier(c, 13, 13, 9, (28, 28))


def icon_generate(c):  # 14: generate a command file
    page(c, 2, 2, 21, 29)
    c.rect(5, 7, 8, 8.5, BLUE)
    text_lines(c, 9, 17, [7, 11, 15, 19], GREY)
    c.rect(5, 11, 8, 12.5, BLUE)
    c.rect(5, 15, 8, 16.5, BLUE)
    c.rect(5, 19, 8, 20.5, BLUE)
    for angle in range(0, 360, 45):
        a = math.radians(angle)
        c.line(23 + 5 * math.cos(a), 23 + 5 * math.sin(a), 23 + 8 * math.cos(a), 23 + 8 * math.sin(a), 3.4, OUTLINE)
    c.disc(23, 23, 6.5, OUTLINE)
    c.disc(23, 23, 5.3, GREY)
    c.disc(23, 23, 2.2, PAPER)


def icon_print_list(c):  # 15: print the list
    def sheet(c):
        for y in (5, 8, 11):
            c.rect(10, y, 12, y + 1.5, BLUE)
            c.rect(13, y, 22, y + 1.5, GREY)
    printer(c, sheet)


def icon_save_list(c):  # 16: save the list to a file
    c.polygon([(3, 3), (26, 3), (29, 6), (29, 29), (3, 29)], OUTLINE)
    c.polygon([(4, 4), (25.5, 4), (28, 6.5), (28, 28), (4, 28)], BLUE)
    c.box(8, 4, 23, 13, LIGHT_GREY)
    c.rect(18, 5, 21, 11, DARK_GREY)
    c.box(7, 17, 25, 29, PAPER)
    text_lines(c, 10, 22, [20, 23], GREY)


def icon_clipboard(c):  # 17: the clipboard viewer
    c.box(5, 4, 27, 30, FOLDER)
    c.box(8, 7, 24, 28, PAPER)
    c.box(11, 2, 21, 8, GREY)
    text_lines(c, 11, 21, [12, 15, 18, 21, 24])


def icon_details(c):  # 18: the details view
    c.box(2, 4, 30, 28, WHITE)
    c.rect(3, 5, 29, 10, BLUE)
    for y in (14, 18, 22):
        c.rect(3, y, 29, y + 1, LIGHT_GREY)
    c.rect(11, 5, 12, 27, LIGHT_GREY)
    c.rect(21, 5, 22, 27, LIGHT_GREY)
    c.rect(5, 11.5, 10, 13, GREY)
    c.rect(5, 15.5, 10, 17, GREY)
    c.rect(5, 19.5, 10, 21, GREY)
    c.rect(5, 23.5, 10, 25, GREY)


def icon_dir_size(c):  # 19: directory sizes
    folder(c, 1, 3, 25, 22)
    for x0, h, colour in ((14, 9, BLUE), (20, 15, GREEN), (26, 21, RED)):
        c.box(x0 - 1, 30 - h - 1, x0 + 5, 31, colour)


def icon_del_dir(c):  # 20: delete directories
    folder(c, 1, 3, 27, 25)
    red_cross(c, 23, 23, 6.5)


def icon_reboot(c):  # 21: restart the system
    c.ring(16, 17, 12.5, 7.5, OUTLINE, 115, 65)
    c.ring(16, 17, 11.4, 8.6, GREEN, 118, 62)
    c.line(16, 2, 16, 15, 5, OUTLINE)
    c.line(16, 3.2, 16, 13.8, 2.6, GREEN)


def icon_fill_folder(c):  # 22: fill the results folder
    folder(c, 1, 9, 27, 30)
    page(c, 10, 1, 22, 16, fold=4)
    c.polygon([(21, 13), (31, 13), (26, 19)], OUTLINE)
    c.rect(24, 5, 28, 14, OUTLINE)
    c.rect(25, 6, 27, 14, GREEN)
    c.polygon([(22.8, 14), (29.2, 14), (26, 17.5)], GREEN)


def icon_memory(c):  # 23: memory information
    c.box(1, 9, 31, 23, GREEN)
    for x in range(3, 30, 3):
        c.rect(x, 23, x + 1.6, 27, FOLDER)
    c.rect(1, 23, 31, 24, DARK_GREEN)
    for x in (3, 11, 19):
        c.box(x, 11, x + 7, 20, DARK_GREY)
    c.rect(28, 12, 30, 14, YELLOW)


def icon_about(c):  # 2: the product information picture, 100 x 100
    c.disc(50, 50, 48, OUTLINE)
    c.disc(50, 50, 46, LIGHT_BLUE)
    for i, (x, y) in enumerate(((18, 24), (30, 18), (42, 14))):
        c.polygon([(x, y), (x + 26, y), (x + 34, y + 8), (x + 34, y + 46), (x, y + 46)], OUTLINE)
        c.polygon([(x + 1.5, y + 1.5), (x + 25.4, y + 1.5), (x + 32.5, y + 8.6), (x + 32.5, y + 44.5),
                   (x + 1.5, y + 44.5)], PAPER)
        for ly in range(y + 12, y + 40, 5):
            c.rect(x + 5, ly, x + 27, ly + 1.6, GREY if i < 2 else BLUE)
    c.line(62, 62, 86, 86, 11, OUTLINE)
    c.line(64, 64, 85, 85, 6, DARK_GREY)
    c.disc(56, 56, 19, OUTLINE)
    c.disc(56, 56, 15.5, GLASS)
    c.ring(56, 56, 12.5, 9.5, WHITE, 100, 170)
    c.rect(43, 51, 69, 60, YELLOW)        # a found line, marked
    c.rect(46, 54.5, 66, 56.5, BLUE)


# The bubble-help balloon: a rounded box with a tail that points from its
# lower left corner (where the mouse pointer is) up to the box.
BALLOON_SIZE = (256, 120)
BALLOON_BODY_BOTTOM = 104
BALLOON_FILL = "#FFFFE1"


def balloon_shape(c, colour, inset=0.0):
    x0, y0, x1, y1, r = inset, inset, BALLOON_SIZE[0] - inset, BALLOON_BODY_BOTTOM - inset, 10 - inset
    c.rect(x0 + r, y0, x1 - r, y1, colour)
    c.rect(x0, y0 + r, x1, y1 - r, colour)
    for cx, cy in ((x0 + r, y0 + r), (x1 - r, y0 + r), (x0 + r, y1 - r), (x1 - r, y1 - r)):
        c.disc(cx, cy, r, colour)
    c.polygon([(16 + inset, y1 - 2), (42 - inset * 1.5, y1 - 2), (1 + inset * 1.8, BALLOON_SIZE[1] - inset * 2.2)],
              colour)


def bitmap_balloon_mask(c):  # 50: where the balloon covers the screen
    balloon_shape(c, "#000000")


def bitmap_balloon(c):  # 51: the balloon itself
    balloon_shape(c, DARK_GREY)
    balloon_shape(c, BALLOON_FILL, inset=1.5)


def pointer_killer(c):  # 31: the application killer's pointer: a gun sight
    c.ring(16, 16, 11.5, 7.5, OUTLINE)
    c.ring(16, 16, 10.5, 8.5, WHITE)
    for x0, y0, x1, y1 in ((16, 1, 16, 11), (16, 21, 16, 31), (1, 16, 11, 16), (21, 16, 31, 16)):
        c.line(x0, y0, x1, y1, 3.4, OUTLINE)
        c.line(x0, y0 + (0.8 if y0 < y1 else 0), x1, y1 - (0.8 if y0 < y1 else 0), 1.4, WHITE)
    c.disc(16, 16, 3.2, OUTLINE)
    c.disc(16, 16, 2.2, RED)


ICONS = {
    1: (32, icon_program), 2: (100, icon_about), 5: (32, icon_execute), 6: (32, icon_delete),
    7: (32, icon_reverse), 8: (32, icon_print_file), 9: (32, icon_cancel), 10: (32, icon_edit),
    11: (32, icon_command), 12: (32, icon_path), 13: (32, icon_search), 14: (32, icon_generate),
    15: (32, icon_print_list), 16: (32, icon_save_list), 17: (32, icon_clipboard), 18: (32, icon_details),
    19: (32, icon_dir_size), 20: (32, icon_del_dir), 21: (32, icon_reboot), 22: (32, icon_fill_folder),
    23: (32, icon_memory),
}


# The mouse pointers, keyed by resource id, with their hot spots.
POINTERS = {
    31: (32, pointer_killer, (16, 16)),
}


# The bitmaps of the resource library, keyed by resource id, with their sizes.
BITMAPS = {
    50: (BALLOON_SIZE, bitmap_balloon_mask),
    51: (BALLOON_SIZE, bitmap_balloon),
}


def write_program_svg(path):
    size, draw = ICONS[1]
    canvas = SvgCanvas(size)
    draw(canvas)
    with open(path, "w") as out:
        out.write(canvas.svg())


def main():
    parser = argparse.ArgumentParser(description="Draws the program's icons.")
    parser.add_argument("--svg", metavar="FILE", help="write the program icon as an SVG image to FILE and stop")
    args = parser.parse_args()
    if args.svg:
        write_program_svg(args.svg)
        return
    here = os.path.dirname(os.path.abspath(__file__))
    images = [(number, (size, size), draw, None) for number, (size, draw) in ICONS.items()]
    images += [(number, (size, size), draw, hot) for number, (size, draw, hot) in POINTERS.items()]
    images += [(number, size, draw, None) for number, (size, draw) in BITMAPS.items()]
    for number, size, draw, hot_spot in images:
        canvas = Canvas(*size)
        draw(canvas)
        name = f"image_{number:02d}"
        with open(os.path.join(here, name + ".xpm"), "w") as out:
            out.write(canvas.xpm(name + "_xpm", hot_spot))


if __name__ == "__main__":
    main()
