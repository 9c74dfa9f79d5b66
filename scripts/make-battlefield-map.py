#!/usr/bin/env python3
"""Draws the bundled battlefield "Brackwater" (40 x 30 hexes) and its submap
"Ottersby" in the game's map file form, into home/Maps.

The layout is drawn by hand in code: a ridge in the north, the Brack Water
winding west to east with a bridge and a ford, the village of Ottersby at the
crossroads, fields with hedges, an orchard, a walled manor on Cold Knoll and
Haskett Wood in the west. Run it again only to change the battlefield on
purpose; the tests read the committed files back byte for byte.
"""
import os
import sys

COLUMNS, ROWS = 40, 30
UP, UR, DR, DOWN, DL, UL = 1, 2, 4, 8, 16, 32
DIRECTIONS = [UP, UR, DR, DOWN, DL, UL]
OPPOSITE = {UP: DOWN, UR: DL, DR: UL, DOWN: UP, DL: UR, UL: DR}
FEATURES = ["Path", "Road", "Pike", "Fence", "Stream", "Creek", "Hedge", "Wall",
            "Embank", "High", "Gate", "Fort", "Rail"]
ROAD_CLASS = {0, 1, 2, 12}
BARRIER_CLASS = {3, 4, 5, 6, 7, 9, 10, 11}
ONE_SIDED = {8, 11}
F = {name: index for index, name in enumerate(FEATURES)}


def neighbour(d, c, r):
    odd = c % 2 == 1
    step = {UP: (c, r - 1), DOWN: (c, r + 1),
            UR: (c + 1, r - 1 if odd else r), DR: (c + 1, r if odd else r + 1),
            DL: (c - 1, r if odd else r + 1), UL: (c - 1, r - 1 if odd else r)}[d]
    nc, nr = step
    return step if 0 <= nc < COLUMNS and 0 <= nr < ROWS else None


def direction_to(a, b):
    for d in DIRECTIONS:
        if neighbour(d, *a) == b:
            return d
    raise ValueError(f"{a} and {b} are not adjacent")


class Battlefield:
    def __init__(self):
        self.terrain = [[' '] * COLUMNS for _ in range(ROWS)]
        self.level = [[0] * COLUMNS for _ in range(ROWS)]
        self.tile = [['X'] * COLUMNS for _ in range(ROWS)]
        self.sides = [[[0] * 13 for _ in range(COLUMNS)] for _ in range(ROWS)]

    def put(self, c, r, d, feature):
        """Sets a feature on one side, as the game does: one road and one
        barrier per side at most; shared features on both hexes."""
        def one(c, r, d):
            same_class = ROAD_CLASS if feature in ROAD_CLASS else (
                BARRIER_CLASS if feature in BARRIER_CLASS else {feature})
            for k in same_class:
                self.sides[r][c][k] &= ~d
            self.sides[r][c][feature] |= d
        one(c, r, d)
        n = neighbour(d, c, r)
        if n and feature not in ONE_SIDED:
            one(n[0], n[1], OPPOSITE[d])

    def route(self, hexes, feature):
        for a, b in zip(hexes, hexes[1:]):
            self.put(a[0], a[1], direction_to(a, b), feature)

    def boundary(self, inside, feature):
        """Puts a feature on every side between the hexes of `inside` and the rest."""
        for (c, r) in sorted(inside):
            for d in DIRECTIONS:
                n = neighbour(d, c, r)
                if n and n not in inside:
                    self.put(c, r, d, feature)


def straight(c, r, d, count):
    hexes = [(c, r)]
    for _ in range(count):
        hexes.append(neighbour(d, *hexes[-1]))
    return hexes


def draw():
    b = Battlefield()
    # Ground: a ridge in the north falling to the stream, Cold Knoll in the south-east.
    for r in range(ROWS):
        for c in range(COLUMNS):
            crest = (0, 1, 2, 2, 1, 0, 1, 0)[c // 5]
            ridge = max(0, 4 - max(0, r - 1 - crest) // 2) if r < 11 else 0
            knoll = max(0, 3 - (abs(c - 31) + abs(r - 22)) // 3)
            b.level[r][c] = min(4, max(ridge, knoll))
    # The Brack Water: the north bank's last row per column.
    bank = [15 + (0, 0, 1, 1, 1, 0, -1, -1, 0, 1)[c % 10] + (c // 20) for c in range(COLUMNS)]
    north = {(c, r) for c in range(COLUMNS) for r in range(ROWS) if r <= bank[c]}
    b.boundary(north, F["Stream"])
    for c in range(COLUMNS):
        for r in range(bank[c] - 1, bank[c] + 3):
            if 0 <= r < ROWS:
                b.level[r][c] = 0
    # Marsh and a mill pond by the stream in the west, shallows at the ford.
    for c, r in [(2, 17), (3, 17), (3, 18), (4, 17), (1, 17)]:
        b.terrain[r][c] = 's'
    for c, r in [(1, 20), (2, 20), (2, 21), (1, 21), (3, 21)]:
        b.terrain[r][c] = 'w'
    ford = (8, bank[8] + 1)
    b.terrain[ford[1]][ford[0]] = 'u'
    b.terrain[ford[1] - 1][ford[0]] = 'u'
    # Haskett Wood in the west, rough ground and a rocky crag on the ridge.
    for c in range(0, 8):
        for r in range(5, 13):
            if (c + r) % 7 != 0:
                b.terrain[r][c] = 'f'
    for c in range(12, 30):
        for r in range(2, 5):
            if (c * 3 + r) % 4 == 0:
                b.terrain[r][c] = 'r'
    for c, r in [(22, 1), (23, 1), (23, 2)]:
        b.terrain[r][c] = '#'
    # Ottersby at the crossroads, with its church and farms.
    for c in range(17, 24):
        for r in range(10, 15):
            if (c - 20) ** 2 + (r - 12) ** 2 <= 8:
                b.terrain[r][c] = 't'
    for c, r in [(20, 12), (18, 11), (22, 13)]:
        b.terrain[r][c] = 'b'
    # Fields north and south of the village, with hedges round them.
    for (c0, c1, r0, r1) in [(10, 15, 9, 13), (25, 30, 9, 13), (14, 20, 20, 24)]:
        field = {(c, r) for c in range(c0, c1 + 1) for r in range(r0, r1 + 1)}
        for (c, r) in field:
            b.terrain[r][c] = 'd'
        b.boundary(field, F["Hedge"])
    # An orchard behind a fence.
    orchard = {(c, r) for c in range(24, 27) for r in range(14, 16)}
    for (c, r) in orchard:
        b.terrain[r][c] = 'o'
    b.boundary(orchard, F["Fence"])
    # Merrin House on Cold Knoll: a walled manor with a gate, a redoubt beside it.
    manor = {(c, r) for c in range(30, 33) for r in range(21, 24)}
    for (c, r) in manor:
        b.terrain[r][c] = 'c' if (c, r) == (31, 22) else ' '
    b.boundary(manor, F["Wall"])
    b.put(31, 20, DOWN, F["Gate"])
    for d in (UP, UR, UL):
        b.put(35, 21, d, F["Fort"])
    # A steep bank on the ridge and a creek from the knoll to the stream.
    for c in range(8, 16):
        b.put(c, 5, DOWN, F["High"])
    creek = straight(36, 26, UP, 6)
    for (c, r) in creek[:-1]:
        b.put(c, r, UR, F["Creek"])
    # Roads: the north road through Ottersby over the bridge, the pike along
    # the ridge on its embankment, a path to the ford and a lane to the manor.
    road = straight(20, 0, DOWN, ROWS - 1)
    b.route(road, F["Road"])
    pike = [(c, 6) for c in range(COLUMNS)]
    b.route(pike, F["Pike"])
    for (c, r) in pike[:12]:
        if neighbour(DOWN, c, r):
            b.put(c, r, DOWN, F["Embank"])
    path = straight(8, 10, DOWN, ford[1] - 10 + 4)
    b.route(path, F["Path"])
    lane = straight(20, 20, DR, 6) + straight(26, 23, UR, 4)[1:]
    b.route(lane, F["Road"])
    b.route([(31, 19), (31, 20), (31, 21)], F["Path"])
    # A few tile variants so that the view need not choose every picture.
    for c in range(COLUMNS):
        for r in range(ROWS):
            if b.terrain[r][c] in 'ftd' and (c * 7 + r * 3) % 5 == 0:
                b.tile[r][c] = str((c + r) % 4)
    return b


LABELS = [
    (20.5, 9.5, 2, 1, 0, "Ottersby"),
    (4.0, 19.0, 1, 1, 1, "Brack Water"),
    (3.5, 8.0, 1, 1, 2, "Haskett Wood"),
    (31.0, 25.5, 1, 1, 0, "Cold Knoll"),
    (31.0, 20.0, 0, 0, 0, "Merrin House"),
    (13.0, 3.5, 0, 2, 0, "Sallow Ridge"),
    (14.0, 16.5, 0, 0, 0, "Ottersby Mill"),
]


def number(x):
    return str(int(x)) if float(x).is_integer() else repr(float(x))


def map_text(b):
    lines = ["6", f"{COLUMNS} {ROWS}", "20 5 0", "Elevation"]
    lines += ["".join(str(b.level[r][c]) for c in range(COLUMNS)) for r in range(ROWS)]
    lines.append("Tiles")
    lines += ["".join(b.tile[r]) for r in range(ROWS)]
    lines.append("Terrain")
    lines += ["".join(b.terrain[r]) for r in range(ROWS)]
    for k, name in enumerate(FEATURES):
        lines.append(name)
        lines += ["".join(chr(32 + b.sides[r][c][k]) for c in range(COLUMNS)) for r in range(ROWS)]
    lines.append(f"Labels {len(LABELS)}")
    for (x, y, size, justification, kind, text) in LABELS:
        lines.append(f"{number(x)} {number(y)} {size} {justification} {kind} {text}")
    return "\n".join(lines) + "\n"


# The submap around the village: the village's label renamed, the mill's
# label taken away, the stream named at the bridge.
SUBMAP = """0
Brackwater.map
10 8 20 14
10.5 1.5 2 1 0
10.5 1.5 2 1 0 Ottersby Green
4 8.5 0 0 0
9 13 1 1 1 Brack Water
"""


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(__file__), "..", "home", "Maps")
    with open(os.path.join(folder, "Brackwater.map"), "w", newline="\n") as out:
        out.write(map_text(draw()))
    with open(os.path.join(folder, "Ottersby.map"), "w", newline="\n") as out:
        out.write(SUBMAP)


if __name__ == "__main__":
    main()
