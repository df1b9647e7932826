#!/usr/bin/env python3
"""Soak: plays many seeded games on the real binary through the player's input path.

Each game is one headless run steered over a pipe (`--script -`): the tool reads the state dump,
picks a queue piece and a board cell it fits, and drags it there with press/move/release at world
points, as a finger would; the game does the rest (snapping, placing, clearing, dealing). A game
ends when no piece fits any more, or at --moves; then Ctrl+Q quits it the way a player does.

Meant for a sanitizer build: any AddressSanitizer or UBSan report, a crash, a hang (no dump within
--timeout seconds), a board value the game never writes or a score that goes down fails the run.

  tools/soak.py --binary build/asan/plenquor --games 500 --seconds 0      # a long run
  tools/soak.py --binary build/asan/plenquor --seconds 50                 # what CI runs
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile
import time


class Game:
    def __init__(self, binary, seed, workdir, timeout):
        self.dir = tempfile.mkdtemp(prefix=f"soak-{seed}-", dir=workdir)
        self.timeout = timeout
        self.dumps = 0
        self.err = open(os.path.join(self.dir, "stderr.txt"), "wb")
        env = dict(os.environ, SDL_AUDIODRIVER="dummy")
        self.proc = subprocess.Popen(
            [binary, "--headless", "--script", "-", "--data-dir", os.path.join(self.dir, "data"), "--seed", str(seed)],
            stdin=subprocess.PIPE, stdout=subprocess.DEVNULL, stderr=self.err, env=env)

    def send(self, text):
        self.proc.stdin.write(text.encode())
        self.proc.stdin.flush()

    def dump(self):
        self.dumps += 1
        path = os.path.join(self.dir, f"d{self.dumps}.json")
        self.send(f"dump {path}\n")
        deadline = time.monotonic() + self.timeout
        while time.monotonic() < deadline:
            if os.path.exists(path):
                with open(path) as f:
                    state = json.load(f)
                os.unlink(path)
                return state
            if self.proc.poll() is not None:
                raise RuntimeError(f"the game ended (exit {self.proc.returncode}) before its dump")
            time.sleep(0.002)
        raise RuntimeError(f"no dump within {self.timeout} s: the game hangs")

    def finish(self):
        try:
            self.send("key Ctrl+Q\nframes 200\n")
            self.proc.stdin.close()
        except BrokenPipeError:
            pass
        try:
            return self.proc.wait(self.timeout)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            raise RuntimeError("the game did not quit")

    def stderr(self):
        self.err.flush()
        with open(os.path.join(self.dir, "stderr.txt"), "rb") as f:
            return f.read().decode(errors="replace")


def cells_of(piece):
    """Filled cells (dx, dy) of a piece's mask, dy counted from the bottom."""
    rows = piece["mask"]
    h = len(rows)
    return [(dx, h - 1 - r) for r, row in enumerate(rows) for dx, v in enumerate(row) if v]


def fits(board, cells, cx, cy):
    for dx, dy in cells:
        x, y = cx + dx, cy + dy
        if not (0 <= x < 9 and 0 <= y < 9) or board[x][y] != -1:
            return False
    return True


def choices(state):
    board = state["board"]
    for piece in state["queue"]:
        if piece["state"] != "QUEUE":
            continue
        cells = cells_of(piece)
        for cx in range(9):
            for cy in range(9):
                if fits(board, cells, cx, cy):
                    yield piece, cx, cy


def check(state, last_score):
    for column in state["board"]:
        for v in column:
            if not (v == -1 or 1 <= v <= 9):
                raise RuntimeError(f"board value {v} is none the game writes")
    score = state["score"]["current"]
    if score < last_score:
        raise RuntimeError(f"the score went down from {last_score} to {score}")
    return score


def held_position(state, slot):
    for p in state["queue"]:
        if p["slot"] == slot and p["state"] == "SELECT":
            return p["position"]
    return None


def drag(game, state, piece, cx, cy, rng):
    """Picks the piece up inside its box, then moves the finger until the piece hangs with its
    lower-left corner over cell (cx, cy) (the piece rises toward the finger as it is lifted, so
    the aim is corrected from what the dump shows), and lets go."""
    px, py, _ = piece["position"]
    fx, fy = px + piece["w"] * 0.25, py + piece["h"] * 0.25
    bx, by, _ = state["boardCorners"]["botleftBoardPos"]
    wx, wy = bx + cx, by + cy
    game.send(f"press {fx:.3f} {fy:.3f}\nwait 0.2\n")
    for _ in range(4):
        at = held_position(game.dump(), piece["slot"])
        if at is None:
            break
        ex, ey = wx - at[0], wy - at[1]
        if abs(ex) < 0.15 and abs(ey) < 0.15:
            break
        # A finger does not jump: a few steps on the way, each a frame or more apart.
        for k in (0.5, 1.0):
            game.send(f"move {fx + ex * k:.3f} {fy + ey * k:.3f}\nframes {rng.randint(1, 4)}\n")
        fx, fy = fx + ex, fy + ey
        game.send("wait 0.3\n")
    game.send("release\nwait 1\n")


def play(binary, seed, workdir, moves, timeout):
    import random
    rng = random.Random(seed)
    game = Game(binary, seed, workdir, timeout)
    placed = misses = 0
    try:
        game.send("pref Gamestatus int 1\nwait 3.2\nclick /HomeCanvas/Home/Play\nframes 60\n")
        state = game.dump()
        score = check(state, 0)
        while placed < moves and misses < 6:
            options = list(choices(state))
            if not options:
                break  # no piece fits: the game is over
            piece, cx, cy = rng.choice(options)
            last = score
            drag(game, state, piece, cx, cy, rng)
            state = game.dump()
            score = check(state, score)
            # Every placement scores a point a cell; a drop that scored nothing missed its cell.
            if score > last:
                placed += 1
            else:
                misses += 1
        code = game.finish()
    except Exception as e:
        game.proc.kill()
        return False, f"seed {seed}: {e}", game
    text = game.stderr()
    if code != 0 or "AddressSanitizer" in text or "runtime error" in text:
        return False, f"seed {seed}: exit {code}\n{text[-4000:]}", game
    return True, f"seed {seed}: {placed} pieces placed, score {score}, {misses} misses", game


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--binary", default="build/asan/plenquor")
    ap.add_argument("--games", type=int, default=1000, help="at most this many games")
    ap.add_argument("--seconds", type=float, default=50, help="stop starting games after this long (0: no limit)")
    ap.add_argument("--first-seed", type=int, default=1)
    ap.add_argument("--moves", type=int, default=200, help="moves per game at most")
    ap.add_argument("--timeout", type=float, default=60, help="seconds a dump may take")
    args = ap.parse_args()
    start = time.monotonic()
    workdir = tempfile.mkdtemp(prefix="plenquor-soak-")
    played = 0
    for seed in range(args.first_seed, args.first_seed + args.games):
        if args.seconds and time.monotonic() - start > args.seconds:
            break
        ok, line, game = play(args.binary, seed, workdir, args.moves, args.timeout)
        played += 1
        print(line, flush=True)
        if not ok:
            print(f"soak: failed; the run's files are in {game.dir}", file=sys.stderr)
            return 1
        subprocess.run(["rm", "-rf", game.dir])
    os.rmdir(workdir)
    print(f"soak: {played} games in {time.monotonic() - start:.1f} s, no fault")
    return 0 if played else 1


if __name__ == "__main__":
    sys.exit(main())
