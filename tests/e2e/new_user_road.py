#!/usr/bin/env python3
"""A new designer's first scenario, by real pointer and keyboard.

On a display of its own, this starts the scenario editor from the game's
home folder as the README says, makes a new scenario on the bundled map
(units of both sides, an objective, abatis, a reinforcement and a computer
script)
and saves it; then the game opens it with both sides handed to the computer
and plays its first turn with nobody at the keyboard. `road_check` compares
the editor's save with the battle the game saved.

Every wait is bounded. Screenshots of each step go to the folder named by
--shots (PNG, converted here from xwd so no image tool is needed).
"""

import argparse
import os
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import zlib

SCREEN_W, SCREEN_H = 1280, 1024
SCENARIO = "FordAtBrackwater.scn"
TITLE = "Ford at Brackwater"


class RoadError(Exception):
    pass


# --- the display --------------------------------------------------------------

def png_from_xwd(data, out_path):
    """Writes a 24-bit PNG from an xwd dump of a TrueColor 32-bpp screen."""
    head = struct.unpack(">25I", data[:100])
    header_size, width, height, byte_order, line_bytes, colours = head[0], head[4], head[5], head[7], head[12], head[19]
    offset = header_size + colours * 12
    rows = []
    for y in range(height):
        line = data[offset + y * line_bytes: offset + y * line_bytes + width * 4]
        pixels = bytearray(width * 3)
        if byte_order == 0:  # least significant byte first: B G R x
            pixels[0::3], pixels[1::3], pixels[2::3] = line[2::4], line[1::4], line[0::4]
        else:
            pixels[0::3], pixels[1::3], pixels[2::3] = line[1::4], line[2::4], line[3::4]
        rows.append(b"\0" + bytes(pixels))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    with open(out_path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(b"".join(rows), 6)))
        out.write(chunk(b"IEND", b""))


class Display:
    """An Xvfb screen of our own, driven through xdotool (XTEST: real input)."""

    def __init__(self, shots):
        self.shots = shots
        self.count = 0
        read_end, write_end = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{SCREEN_W}x{SCREEN_H}x24", "-nolisten", "tcp"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        deadline = time.time() + 15
        while not number.endswith(b"\n") and time.time() < deadline:
            part = os.read(read_end, 16)
            if not part:
                break
            number += part
        os.close(read_end)
        if not number.strip():
            raise RoadError("Xvfb did not start")
        self.name = ":" + number.decode().strip()

    def close(self):
        self.server.terminate()
        try:
            self.server.wait(5)
        except subprocess.TimeoutExpired:
            self.server.kill()

    def env(self):
        env = dict(os.environ, DISPLAY=self.name)
        env.pop("WAYLAND_DISPLAY", None)
        return env

    def run(self, *args, check=True):
        result = subprocess.run(["xdotool", *map(str, args)], env=self.env(), capture_output=True, text=True,
                                timeout=20)
        if check and result.returncode != 0:
            raise RoadError(f"xdotool {' '.join(map(str, args))}: {result.stderr.strip()}")
        return result.stdout

    def windows(self, name):
        out = self.run("search", "--onlyvisible", "--name", f"^({name})$", check=False)
        return [w for w in out.split() if w]

    def wait_window(self, name, seconds=15):
        deadline = time.time() + seconds
        while time.time() < deadline:
            found = self.windows(name)
            if found:
                time.sleep(0.4)  # let it lay out and take the focus
                return found[-1]
            time.sleep(0.15)
        self.shot("missing-" + name.replace(" ", "-").replace("/", "-"))
        raise RoadError(f'no window "{name}" within {seconds} s')

    def wait_gone(self, name, seconds=15):
        deadline = time.time() + seconds
        while time.time() < deadline:
            if not self.windows(name):
                return
            time.sleep(0.15)
        raise RoadError(f'window "{name}" still open after {seconds} s')

    def origin(self, window):
        out = self.run("getwindowgeometry", "--shell", window)
        values = dict(line.split("=", 1) for line in out.split() if "=" in line)
        return int(values["X"]), int(values["Y"])

    def click(self, x, y, button=1, pause=0.35):
        self.run("mousemove", int(x), int(y))
        time.sleep(0.1)
        self.run("click", button)
        time.sleep(pause)

    def click_control(self, window, rect, button=1, pause=0.35):
        """A click in the middle of a control, by its template rectangle (client pixels)."""
        x, y = self.origin(window)
        left, top, width, height = rect
        self.click(x + left + width // 2, y + top + height // 2, button, pause)

    def key(self, *keys, pause=0.3):
        self.run("key", "--delay", 60, *keys)
        time.sleep(pause)

    def type(self, text, pause=0.3):
        # Slowly: GTK's file name completion answers each letter.
        self.run("type", "--delay", 90, text)
        time.sleep(pause)

    def replace_text(self, window, rect, text):
        self.click_control(window, rect)
        self.key("ctrl+a", "BackSpace", pause=0.1)
        self.type(text)

    def shot(self, name):
        if not self.shots:
            return
        self.count += 1
        dump = subprocess.run(["xwd", "-root", "-silent"], env=self.env(), capture_output=True, timeout=20).stdout
        if dump:
            png_from_xwd(dump, os.path.join(self.shots, f"{self.count:02d}-{name}.png"))


# --- the programs -------------------------------------------------------------

def own_home(source_home, game, root):
    """A home folder of our own: the bundled data linked, the scenarios copied,
    the game program beside it as the README says."""
    home = os.path.join(root, "home")
    os.makedirs(home)
    for entry in os.listdir(source_home):
        if entry in ("Scenarios", "Saves", "Logs", "vmk"):
            continue
        os.symlink(os.path.join(source_home, entry), os.path.join(home, entry))
    shutil.copytree(os.path.join(source_home, "Scenarios"), os.path.join(home, "Scenarios"))
    os.symlink(game, os.path.join(home, "vmk"))
    return home


def start(display, program, args, home, config, log):
    env = display.env()
    env.update(XDG_CONFIG_HOME=config, GSETTINGS_BACKEND="memory", NO_AT_BRIDGE="1", SDL_AUDIODRIVER="dummy")
    return subprocess.Popen([program, *args], cwd=home, env=env, stdout=log, stderr=subprocess.STDOUT,
                            start_new_session=True)


def stop(process):
    if process.poll() is None:
        os.killpg(process.pid, signal.SIGTERM)
        try:
            process.wait(5)
        except subprocess.TimeoutExpired:
            os.killpg(process.pid, signal.SIGKILL)
            process.wait(5)


def choose_file(display, name):
    """Answers a GTK file dialog with a name typed into its location field."""
    display.wait_window("Select a file|Save.*", 15)
    display.key("ctrl+l", pause=0.3)
    display.key("ctrl+a", "BackSpace", pause=0.1)
    # GTK completes a name typed at the end of the field with the common
    # start of the folder's names, which the next letters would follow. The
    # extension first, then the rest before it, is never completed.
    stem, dot, extension = name.rpartition(".")
    display.type(dot + extension, pause=0.2)
    display.key("Home", pause=0.1)
    display.type(stem, pause=0.6)
    display.key("Return", pause=1.0)


def menu(display, mnemonic, downs):
    """Opens a menu by its mnemonic and takes the item `downs` rows below the first."""
    display.key(f"alt+{mnemonic}", pause=0.5)
    for _ in range(downs):
        display.key("Down", pause=0.08)
    if os.environ.get("ROAD_DEBUG"):  # to see where the keys went
        display.shot(f"menu-{mnemonic}-{downs}")
    display.key("Return", pause=0.8)


# Map points, as parts of the screen: clear ground well apart for the two
# sides (south and north), an objective between them, abatis beside it.
SOUTH = [(0.40, 0.90), (0.45, 0.90), (0.50, 0.90), (0.40, 0.84), (0.45, 0.84)]
NORTH = [(0.66, 0.10), (0.71, 0.10), (0.76, 0.10), (0.66, 0.16), (0.71, 0.16)]
OBJECTIVE = (0.60, 0.50)
ABATIS = (0.55, 0.56)


def at(point):
    return int(point[0] * SCREEN_W), int(point[1] * SCREEN_H)


# --- the editor's part ----------------------------------------------------------

def make_scenario(display, editor_program, home, config, logs):
    log = open(os.path.join(logs, "cvedit.log"), "w")
    editor = start(display, editor_program, [], home, config, log)
    try:
        # Without a file the editor asks for one; a new designer cancels and
        # starts a new scenario instead.
        display.wait_window("Select a file", 30)
        display.shot("editor-asks-for-a-scenario")
        display.key("Escape", pause=1.0)
        display.wait_gone("Select a file")

        display.key("alt+f", "n", pause=1.0)  # File > New
        for name in ("Brackwater.map", "MorrowKeep.oob", "Brackwater.pdt"):
            choose_file(display, name)
        header = display.wait_window("Scenario Header")
        display.type(TITLE)  # one turn, as a new scenario has
        display.shot("header")
        display.click_control(header, (10, 508, 80, 28))  # OK
        display.wait_window("Scenario Description")
        display.type("A. Newcomer")
        display.shot("description")
        display.key("Tab", "Tab", "Tab", pause=0.2)  # past the description to OK
        display.key("Return", pause=1.0)
        display.wait_gone("Scenario Description")

        # The objective: a left click makes the hex the hot spot.
        display.click(*at(OBJECTIVE))
        menu(display, "h", 3)  # Hexes > Add/Remove Objective
        objective = display.wait_window("Set Objective Dialog")
        display.shot("objective-dialog")
        # The nation list (placed by the dialog beside its label): the first
        # nation after "-- None --".
        display.click_control(objective, (250, 14, 22, 26), pause=0.6)  # its arrow
        display.shot("objective-nations")
        display.key("Down", "Return", pause=0.4)
        display.shot("objective-nation-chosen")
        display.replace_text(objective, (100, 122, 180, 26), "25")  # Value
        display.click_control(objective, (292, 12, 96, 30))  # OK
        display.wait_gone("Set Objective Dialog")

        # Abatis beside it: a right click with Alt held.
        display.run("mousemove", *at(ABATIS))
        display.run("keydown", "alt")
        display.click(*at(ABATIS), button=3, pause=0.2)
        display.run("keyup", "alt")
        display.shot("abatis")

        # The units: the unit dialog offers the order of battle; each right
        # click places the item it has chosen and chooses the next.
        display.key("ctrl+p", pause=1.0)
        units = display.wait_window("Unit Dialog")
        display.shot("unit-dialog")
        # From the top: Aldermark's army, opened, its first leader.
        place_side(display, units, ["Down"] * 2 + ["Right", "Down"], SOUTH)
        # Back up to the top (BackSpace: the parent), Aldermark closed, then
        # past the Free Cities to Corvenne's corps, opened, its first leader.
        place_side(display, units, ["BackSpace"] * 8 + ["Down", "minus"] + ["Down"] * 4 + ["Right", "Down"], NORTH)
        display.shot("units-placed")
        display.click_control(units, (40, 384, 90, 26))  # Close
        display.wait_gone("Unit Dialog")
        focus_frame(display)

        # The last unit placed is selected in the hex panel: it becomes a
        # reinforcement.
        menu(display, "u", 1)  # Units > Add Reinforcement
        reinforce = display.wait_window("Reinforce Dialog")
        # It arrives two hours after the start, by the hour list's arrow.
        display.click_control(reinforce, (50, 46, 90, 30), pause=0.6)
        display.key("Down", "Down", "Return", pause=0.4)
        display.shot("reinforce-dialog")
        display.click_control(reinforce, (10, 294, 80, 28))  # OK
        display.wait_gone("Reinforce Dialog")

        # A script for the computer: its orders take the hot spot as their
        # objective, so the objective's hex becomes the hot spot first. A new
        # scenario holds one script; it gets a name.
        display.click(*at(OBJECTIVE))
        menu(display, "r", 0)  # Scripts > View/Edit
        scripts = display.wait_window("Script Dialog")
        display.click_control(scripts, (10, 30, 640, 22))  # its first row
        display.click_control(scripts, (665, 94, 85, 28))  # Modify
        modify = display.wait_window("Modify Dialog")
        display.replace_text(modify, (75, 10, 245, 26), "Hold the ford")
        display.replace_text(modify, (75, 46, 60, 26), "100")
        display.shot("modify-dialog")
        display.click_control(modify, (10, 92, 90, 28))  # OK
        display.wait_gone("Modify Dialog")
        display.click_control(scripts, (665, 182, 85, 28))  # Add order
        order = display.wait_window("Order Dialog")
        # Corvenne's corps, the eighth row of the tree, to the first order
        # type after "No Order".
        display.click_control(order, (20, 30, 200, 20))
        display.key(*["Down"] * 7, pause=0.4)
        display.click_control(order, (360, 214, 190, 30), pause=0.6)
        display.key("Down", "Return", pause=0.4)
        display.shot("order-dialog")
        display.click_control(order, (290, 380, 80, 28))  # OK
        display.wait_gone("Order Dialog")
        display.shot("script-overlay")
        display.click_control(scripts, (10, 432, 85, 28))  # OK
        display.wait_gone("Script Dialog")

        # Save: the new scenario asks for a name.
        focus_frame(display)
        display.key("alt+f", "s", pause=1.0)  # File > Save
        choose_file(display, SCENARIO)
        display.shot("saved")
        path = os.path.join(home, "Scenarios", SCENARIO)
        deadline = time.time() + 10
        while not os.path.exists(path) and time.time() < deadline:
            time.sleep(0.2)
        if not os.path.exists(path):
            raise RoadError("the editor wrote no " + SCENARIO)
        display.key("alt+f", "x", pause=1.0)  # File > Exit
        try:
            editor.wait(10)
        except subprocess.TimeoutExpired:
            display.shot("editor-would-not-close")
            raise RoadError("the editor did not close after its save")
        return path
    finally:
        stop(editor)
        log.close()


def focus_frame(display):
    # Without a window manager a click gives no window the keyboard: the
    # frame (captioned with the scenario's title) takes it back itself.
    frame = display.wait_window(TITLE, 5)
    display.run("windowfocus", "--sync", frame)
    time.sleep(0.3)


def place_side(display, units, keys, points):
    # A click on the tree gives it the keyboard; the keys walk to the side's
    # first leader. (Home, End and Space would reach the frame's commands.)
    display.click_control(units, (90, 10, 120, 20))
    display.key(*keys, pause=0.4)
    for point in points:
        display.click(*at(point), button=3, pause=0.5)


# --- the game's part ------------------------------------------------------------

def play_first_turn(display, game_program, home, config, logs):
    log = open(os.path.join(logs, "vmk.log"), "w")
    game = start(display, game_program, [SCENARIO], home, config, log)
    try:
        setup = display.wait_window("A/I Selection Dialog", 40)
        display.click_control(setup, (24, 92, 180, 24))  # side A: Automatic
        display.click_control(setup, (240, 92, 180, 24))  # side B: Automatic
        display.shot("game-both-sides-to-the-computer")
        display.click_control(setup, (56, 260, 96, 28))  # OK
        display.wait_gone("A/I Selection Dialog")
        # The phase box, centred on the screen, waits for a click; a right
        # click tells it to close by itself from now on. Then nobody touches
        # anything until the computer has played the turn. The battle's first
        # paint decodes the map's pictures, which takes a few seconds under
        # the sanitizers: a click before the box is up would be lost.
        time.sleep(5.0)
        display.shot("game-phase-box")
        display.click(SCREEN_W // 2 - 1, SCREEN_H // 2 - 1, button=3, pause=0.5)
        display.wait_window("Command Report", 90)
        display.shot("game-after-first-turn")
        display.key("Return", pause=1.0)
        display.wait_window("Victory Dialog", 15)
        display.shot("game-victory")
        display.key("Return", pause=1.0)
        display.wait_gone("Victory Dialog")
        # The battle as it stands, into Saves under the name offered.
        display.run("windowfocus", "--sync", display.wait_window(TITLE, 5))
        menu(display, "f", 3)  # File > Save As...
        display.wait_window("Select a file", 15)
        display.key("Return", pause=1.0)
        return wait_for_save(os.path.join(home, "Saves"), 15)
    finally:
        stop(game)
        log.close()


def wait_for_save(folder, seconds):
    deadline = time.time() + seconds
    while time.time() < deadline:
        if os.path.isdir(folder):
            found = sorted(os.path.join(folder, f) for f in os.listdir(folder) if f.endswith(".btl"))
            if found:
                time.sleep(0.5)
                return found[0]
        time.sleep(0.5)
    raise RoadError(f"the game saved no battle within {seconds} s")


def sanitizer_reports(logs):
    """In a sanitizer build, a fault either program reported fails the road
    (the leak report of the window libraries at exit is not one)."""
    for name in ("cvedit.log", "vmk.log"):
        with open(os.path.join(logs, name), errors="replace") as log:
            for line in log:
                if "ERROR: AddressSanitizer" in line or ": runtime error:" in line:
                    raise RoadError(f"{name}: {line.strip()}")


# --- the whole road -----------------------------------------------------------

def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--editor", required=True, help="the scenario editor program")
    parser.add_argument("--game", required=True, help="the game program")
    parser.add_argument("--home", required=True, help="the game's bundled home folder")
    parser.add_argument("--check", required=True, help="the road_check program")
    parser.add_argument("--shots", default="", help="a folder for the screenshots")
    args = parser.parse_args()
    for tool in ("Xvfb", "xdotool", "xwd"):
        if not shutil.which(tool):
            print(f"{tool} is missing (scripts/install-deps.sh installs it)")
            return 77
    if args.shots:
        shutil.rmtree(args.shots, ignore_errors=True)
        os.makedirs(args.shots)
    root = tempfile.mkdtemp(prefix="new-user-road-")
    display = Display(args.shots)
    ok = False
    try:
        home = own_home(args.home, args.game, root)
        config = os.path.join(root, "config")
        os.makedirs(config)
        logs = args.shots or root
        scenario = make_scenario(display, args.editor, home, config, logs)
        battle = play_first_turn(display, os.path.join(home, "vmk"), home, config, logs)
        sanitizer_reports(logs)
        result = subprocess.run([args.check, home, scenario, battle], capture_output=True, text=True, timeout=60)
        print(result.stdout, end="")
        print(result.stderr, end="", file=sys.stderr)
        ok = result.returncode == 0
        return result.returncode
    except RoadError as failure:
        print("new user's road stopped:", failure)
        return 1
    finally:
        display.close()
        if ok:
            shutil.rmtree(root, ignore_errors=True)
        else:
            print("files kept in", root)


if __name__ == "__main__":
    sys.exit(main())
