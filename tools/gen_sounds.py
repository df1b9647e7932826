#!/usr/bin/python3
"""Synthesise Plenquor's sound effects and music loop.

Everything is built from sines and soft additive/FM tones with envelopes, so the
clips stay gentle on small phone speakers. Output is deterministic: the only
randomness comes from a seeded generator, and the WAV writer adds no timestamps,
so re-running the script reproduces the same bytes (the committed files can be
checked against a fresh run).

The short effects stay WAV (they are small, and decoding them costs nothing at
load); the music loop is compressed to Ogg Vorbis, which every build reads and
which keeps the browser download small. That step needs Debian's vorbis-tools
(`oggenc`); the game itself only decodes.

Usage: gen_sounds.py [--out DIR]   (default: assets/sounds next to this tool)
"""

import argparse
import json
import math
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import wave

RATE = 44100
TAU = 2.0 * math.pi
PEAK_DBFS = -3.0          # effects are normalised to this peak
MUSIC_RMS_DBFS = -14.0    # music aims at this loudness, but never above PEAK_DBFS
SEED = 20240517

# Clip role (the sound manager's field name) -> file name.
CLIPS = {
    "takeBlockSound": "take_block.wav",
    "rightBlockSound": "right_block.wav",
    "setBlockSound": "set_block.wav",
    "buttonTapSound": "button_tap.wav",
    "levelStartSound": "level_start.wav",
    "wrongBlockSound": "wrong_block.wav",
    "bgSound": "music.ogg",
    "music": "music.ogg",
}

# A fixed quality and stream serial number (oggenc picks a random one otherwise)
# make the encoded music the same bytes on every run with the same vorbis-tools.
OGG_QUALITY = 3
OGG_SERIAL = 1


# ---------------------------------------------------------------- helpers

def midi_hz(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


def db_to_gain(db):
    return 10.0 ** (db / 20.0)


def gain_to_db(g):
    return 20.0 * math.log10(g) if g > 0 else float("-inf")


def silence(seconds):
    return [0.0] * int(round(seconds * RATE))


def mix_into(dst, src, start, wrap=False):
    """Add src into dst from sample `start`; with wrap, tails past the end
    continue at the beginning (this is what makes the music loop seamless)."""
    n = len(dst)
    for i, v in enumerate(src):
        j = start + i
        if wrap:
            dst[j % n] += v
        elif j < n:
            dst[j] += v


def fade(buf, fade_in=0.002, fade_out=0.010):
    """Raised-cosine edges so a clip never starts or stops on a step."""
    n_in = max(1, int(fade_in * RATE))
    n_out = max(1, int(fade_out * RATE))
    n = len(buf)
    for i in range(min(n_in, n)):
        buf[i] *= 0.5 - 0.5 * math.cos(math.pi * i / n_in)
    for i in range(min(n_out, n)):
        buf[n - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / n_out)
    return buf


def lowpass(buf, cutoff, passes=1):
    """One-pole low-pass; several passes give a softer, steeper roll-off."""
    a = 1.0 - math.exp(-TAU * cutoff / RATE)
    for _ in range(passes):
        y = 0.0
        for i, x in enumerate(buf):
            y += a * (x - y)
            buf[i] = y
    return buf


def lowpass_circular(buf, cutoff, passes=1):
    """Low-pass a loop as if it repeated forever: a warm-up lap sets the
    filter state so the first sample follows on from the last."""
    a = 1.0 - math.exp(-TAU * cutoff / RATE)
    n = len(buf)
    for _ in range(passes):
        y = 0.0
        src = list(buf)
        for k in range(2 * n):
            i = k % n
            y += a * (src[i] - y)
            if k >= n:
                buf[i] = y
    return buf


def echo_circular(buf, delay, feedback, laps=3):
    """Feedback echo on a loop; repeats that run past the end reappear at the
    start. A few laps let the recursion settle to its periodic state."""
    n = len(buf)
    d = int(round(delay * RATE))
    dry = list(buf)
    out = list(buf)
    for _ in range(laps):
        for i in range(n):
            out[i] = dry[i] + feedback * out[(i - d) % n]
    return out


def soft_knee(buf, ceiling, knee):
    """Leave samples below knee*ceiling alone and bend louder ones smoothly
    (tanh) towards the ceiling, which they never reach."""
    k = knee * ceiling
    room = ceiling - k
    out = []
    for v in buf:
        a = abs(v)
        if a > k:
            a = k + room * math.tanh((a - k) / room)
            v = a if v > 0 else -a
        out.append(v)
    return out


def peak(buf):
    return max(abs(v) for v in buf) if buf else 0.0


def rms(buf):
    return math.sqrt(sum(v * v for v in buf) / len(buf)) if buf else 0.0


def normalise_peak(buf, dbfs=PEAK_DBFS):
    p = peak(buf)
    g = db_to_gain(dbfs) / p if p > 0 else 1.0
    return [v * g for v in buf]


def env_exp(t, attack, decay):
    """Fast linear attack then exponential decay with time constant `decay`."""
    if t < attack:
        return t / attack
    return math.exp(-(t - attack) / decay)


# ---------------------------------------------------------------- voices

def bell(freq, seconds, decay, ratio=3.5, index=1.2, index_decay=0.08,
         attack=0.003, amp=1.0):
    """Light two-operator FM: a chime whose brightness fades faster than its body."""
    out = []
    for i in range(int(seconds * RATE)):
        t = i / RATE
        idx = index * math.exp(-t / index_decay)
        mod = idx * math.sin(TAU * freq * ratio * t)
        out.append(amp * env_exp(t, attack, decay) * math.sin(TAU * freq * t + mod))
    return out


def mallet(freq, seconds, decay, attack=0.004, amp=1.0):
    """Marimba-like: fundamental plus a quickly dying 4th partial for the strike."""
    out = []
    for i in range(int(seconds * RATE)):
        t = i / RATE
        body = math.sin(TAU * freq * t) + 0.12 * math.sin(TAU * 2.0 * freq * t)
        strike = 0.35 * math.sin(TAU * 3.93 * freq * t) * math.exp(-t / 0.012)
        out.append(amp * env_exp(t, attack, decay) * (body + strike))
    return out


def sweep(f0, f1, seconds, curve, attack, decay, harmonics=((1, 1.0),), amp=1.0):
    """Sine (plus optional harmonics) gliding from f0 to f1; `curve` shapes the glide."""
    out = []
    phase = 0.0
    n = int(seconds * RATE)
    for i in range(n):
        t = i / RATE
        x = (i / n) ** curve
        f = f0 + (f1 - f0) * x
        phase += TAU * f / RATE
        s = sum(a * math.sin(h * phase) for h, a in harmonics)
        out.append(amp * env_exp(t, attack, decay) * s)
    return out


# ---------------------------------------------------------------- effects

def take_block():
    # Piece lifted: a quick soft blip that rises, like picking something up.
    s = sweep(520.0, 900.0, 0.085, 0.6, 0.004, 0.035,
              harmonics=((1, 1.0), (2, 0.18)))
    return fade(lowpass(s, 5000.0), 0.002, 0.015)


def right_block(rng):
    # Piece put down on the board: a woody thock. A pitched body that drops a
    # little plus a short burst of darkened noise for the contact.
    n = int(0.125 * RATE)
    body = []
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = 150.0 + 110.0 * math.exp(-t / 0.012)
        phase += TAU * f / RATE
        e = env_exp(t, 0.0015, 0.035)
        wood = math.sin(phase) + 0.3 * math.sin(2.71 * phase) * math.exp(-t / 0.015)
        body.append(e * wood)
    noise = [rng.uniform(-1.0, 1.0) * math.exp(-(i / RATE) / 0.006) for i in range(n)]
    lowpass(noise, 1800.0, passes=2)
    s = [b + 1.4 * x for b, x in zip(body, noise)]
    return fade(lowpass(s, 3500.0), 0.001, 0.020)


def set_block():
    # Lines cleared: a bright rising arpeggio of chimes (C major, up to the
    # octave) with a soft high shimmer on the last note.
    out = silence(0.46)
    notes = [(84, 0.000), (88, 0.055), (91, 0.110), (96, 0.165)]
    for k, (note, at) in enumerate(notes):
        length = 0.46 - at
        tone = bell(midi_hz(note), length, decay=0.14 + 0.03 * k, ratio=3.0,
                    index=0.9, index_decay=0.05, amp=0.8)
        mix_into(out, tone, int(at * RATE))
    shimmer = bell(midi_hz(103) * 1.003, 0.28, decay=0.09, ratio=2.0, index=0.5,
                   index_decay=0.04, amp=0.18)
    mix_into(out, shimmer, int(0.18 * RATE))
    return fade(lowpass(out, 9000.0), 0.002, 0.040)


def button_tap():
    # Button tap: a tiny pop, a falling high sine that is gone almost at once.
    s = sweep(1500.0, 900.0, 0.05, 0.5, 0.0008, 0.010,
              harmonics=((1, 1.0), (1.5, 0.15)))
    return fade(lowpass(s, 6000.0), 0.0008, 0.012)


def level_start():
    # Game starts: a cheerful four-note mallet motif, G-C-E climbing to a
    # held G, lightly doubled an octave up for sparkle.
    out = silence(0.72)
    motif = [(67, 0.00, 0.10), (72, 0.11, 0.10), (76, 0.22, 0.12), (79, 0.34, 0.16)]
    for note, at, dec in motif:
        length = 0.72 - at
        mix_into(out, mallet(midi_hz(note), length, dec, amp=0.7), int(at * RATE))
        mix_into(out, bell(midi_hz(note + 12), length, dec * 0.8, ratio=2.0,
                           index=0.6, amp=0.15), int(at * RATE))
    return fade(lowpass(out, 7000.0), 0.002, 0.060)


def wrong_block():
    # Piece that does not fit: a soft, low, two-step falling "bwomp" — a
    # shrug rather than an alarm.
    out = silence(0.24)
    for k, (f0, f1, at) in enumerate([(330.0, 300.0, 0.0), (262.0, 220.0, 0.09)]):
        tone = sweep(f0, f1, 0.24 - at, 1.0, 0.006, 0.05 + 0.03 * k,
                     harmonics=((1, 1.0), (2, 0.25), (3, 0.08)), amp=0.8)
        mix_into(out, tone, int(at * RATE))
    return fade(lowpass(out, 1800.0, passes=2), 0.002, 0.030)


# ---------------------------------------------------------------- music

BPM = 96.0
BEAT = 60.0 / BPM
BARS = 8
LOOP_SECONDS = BARS * 4 * BEAT          # 20.0 s

# Two bars per chord: C, Am, F, G — the G leads straight back to the C.
CHORDS = [
    (48, [60, 64, 67, 71]),   # Cmaj7
    (45, [60, 64, 67, 69]),   # Am7
    (41, [60, 64, 65, 69]),   # Fmaj7
    (43, [59, 62, 67, 69]),   # G6
]

# (beat, midi note, length in beats) over the eight bars, in C major pentatonic
# with a passing F over the F chord; the last notes lead into the first.
MELODY = [
    (0.0, 76, 1.5), (1.5, 79, 0.5), (2.0, 76, 1.0), (3.0, 74, 1.0),
    (4.0, 72, 2.0), (6.0, 74, 1.0), (7.0, 76, 1.0),
    (8.0, 72, 1.5), (9.5, 69, 0.5), (10.0, 72, 1.0), (11.0, 76, 1.0),
    (12.0, 79, 2.5), (14.5, 76, 1.5),
    (16.0, 81, 1.5), (17.5, 79, 0.5), (18.0, 77, 1.0), (19.0, 76, 1.0),
    (20.0, 72, 2.0), (22.0, 74, 1.0), (23.0, 76, 1.0),
    (24.0, 74, 1.5), (25.5, 71, 0.5), (26.0, 74, 1.0), (27.0, 79, 1.0),
    (28.0, 74, 2.5), (30.5, 67, 0.5), (31.0, 71, 1.0),
]


def pad_voice(freq, seconds, attack, release, rng, amp):
    """Three slightly detuned soft tones with a slow swell and a gentle tremble."""
    detunes = [-0.0035, 0.0, 0.0035]
    phases = [rng.uniform(0.0, TAU) for _ in detunes]
    lfo_rate = rng.uniform(0.15, 0.3)
    lfo_phase = rng.uniform(0.0, TAU)
    hold = seconds - release
    out = []
    for i in range(int(seconds * RATE)):
        t = i / RATE
        if t < attack:
            e = 0.5 - 0.5 * math.cos(math.pi * t / attack)
        elif t < hold:
            e = 1.0
        else:
            e = 0.5 + 0.5 * math.cos(math.pi * (t - hold) / release)
        e *= 1.0 + 0.12 * math.sin(TAU * lfo_rate * t + lfo_phase)
        s = 0.0
        for d, p in zip(detunes, phases):
            w = TAU * freq * (1.0 + d) * t + p
            s += math.sin(w) + 0.12 * math.sin(2.0 * w) + 0.04 * math.sin(3.0 * w)
        out.append(amp * e * s / 3.0)
    return out


def keys_note(freq, seconds, amp):
    """Soft electric-piano tone: FM at ratio 1 whose index fades, so each note
    starts with a little bite and settles into a near sine."""
    out = []
    for i in range(int(seconds * RATE)):
        t = i / RATE
        idx = 0.25 + 1.1 * math.exp(-t / 0.15)
        mod = idx * math.sin(TAU * freq * t)
        e = env_exp(t, 0.008, 0.9)
        out.append(amp * e * math.sin(TAU * freq * t + mod))
    return out


def release_tail(buf, hold, release):
    """Hold a voice for `hold` seconds, then let it fade over `release`."""
    h = int(hold * RATE)
    r = int(release * RATE)
    for i in range(h, len(buf)):
        k = i - h
        buf[i] *= (0.5 + 0.5 * math.cos(math.pi * k / r)) if k < r else 0.0
    return buf


def music(rng):
    n = int(round(LOOP_SECONDS * RATE))
    pads = [0.0] * n
    bass = [0.0] * n
    keys = [0.0] * n
    chord_len = 8 * BEAT

    # Chords swell in over a second and fade over 1.5 s after their two bars,
    # overlapping the next chord; the last one's tail wraps onto the first.
    for k, (root, notes) in enumerate(CHORDS):
        start = int(round(k * chord_len * RATE))
        for note in notes:
            v = pad_voice(midi_hz(note), chord_len + 1.5, 1.0, 2.0, rng, 0.22)
            mix_into(pads, v, start, wrap=True)
        # Bass: a soft sine root on each bar's first and third beat.
        for beat in (0, 2, 4, 6):
            at = start + int(round(beat * BEAT * RATE))
            tone = [math.sin(TAU * midi_hz(root) * i / RATE)
                    * env_exp(i / RATE, 0.02, 0.6) for i in range(int(2.2 * BEAT * RATE))]
            mix_into(bass, release_tail(tone, 1.8 * BEAT, 0.4 * BEAT), at, wrap=True)

    for beat, note, length in MELODY:
        tone = keys_note(midi_hz(note), length * BEAT + 0.6, 0.30)
        release_tail(tone, length * BEAT, 0.6)
        mix_into(keys, tone, int(round(beat * BEAT * RATE)), wrap=True)

    # A dotted-eighth echo widens the melody without smearing the chords.
    keys = echo_circular(keys, 0.75 * BEAT, 0.30)
    lowpass_circular(keys, 4500.0)
    lowpass_circular(bass, 400.0)

    mixed = [p + 0.5 * b + k for p, b, k in zip(pads, bass, keys)]

    # Bring the loop to its loudness, rounding off the rare melody-on-chord
    # peaks instead of turning the whole track down for them. The one-pole
    # low-pass afterwards cannot overshoot, so the ceiling holds.
    g = db_to_gain(MUSIC_RMS_DBFS) / rms(mixed)
    mixed = soft_knee([v * g for v in mixed], db_to_gain(PEAK_DBFS), 0.6)
    return lowpass_circular(mixed, 6000.0)


# ---------------------------------------------------------------- output

def write_wav(path, samples, rate=RATE):
    frames = bytearray()
    for v in samples:
        q = int(round(v * 32767.0))
        frames += struct.pack("<h", max(-32768, min(32767, q)))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(bytes(frames))


def read_wav(path):
    with wave.open(path, "rb") as w:
        assert w.getsampwidth() == 2 and w.getnchannels() == 1
        raw = w.readframes(w.getnframes())
        rate = w.getframerate()
    data = struct.unpack("<%dh" % (len(raw) // 2), raw)
    return [v / 32768.0 for v in data], rate


def zero_crossing_hz(buf, rate):
    """Rough brightness measure: zero crossings per second over the loud part."""
    p = peak(buf)
    loud = [v for v in buf if abs(v) > 0.05 * p]
    z = sum(1 for a, b in zip(loud, loud[1:]) if (a < 0) != (b < 0))
    return z * rate / (2.0 * len(loud)) if loud else 0.0


def encode_ogg(wav_path, ogg_path):
    oggenc = shutil.which("oggenc")
    if not oggenc:
        sys.exit("gen_sounds: oggenc not found (apt-get install vorbis-tools)")
    subprocess.run([oggenc, "--quiet", "--quality", str(OGG_QUALITY), "--serial", str(OGG_SERIAL),
                    "--output", ogg_path, wav_path], check=True)


def report(out_dir, pcm_dir):
    """Print what a listener would want to know and fail on clicks or clipping.
    Compressed clips are judged on the PCM they were encoded from (in pcm_dir)."""
    ok = True
    seen = set()
    print("%-16s %-17s %7s %8s %8s %8s %8s %9s" % (
        "role", "file", "sec", "peak dB", "rms dB", "edge", "zc Hz", "bytes"))
    for role, name in CLIPS.items():
        if name in seen:
            continue
        seen.add(name)
        path = os.path.join(out_dir, name)
        pcm = path if name.endswith(".wav") else os.path.join(pcm_dir, os.path.splitext(name)[0] + ".wav")
        buf, rate = read_wav(pcm)
        pk, rm = peak(buf), rms(buf)
        edge = max(abs(buf[0]), abs(buf[-1]))
        print("%-16s %-17s %7.3f %8.2f %8.2f %8.4f %8.0f %9d" % (
            role, name, len(buf) / rate, gain_to_db(pk), gain_to_db(rm), edge,
            zero_crossing_hz(buf, rate), os.path.getsize(path)))
        if pk > db_to_gain(PEAK_DBFS + 0.1):
            print("  FAIL: peak above %.1f dBFS" % PEAK_DBFS)
            ok = False
        if name == CLIPS["music"]:
            # The loop seam must look like any other pair of neighbouring samples.
            steps = sorted(abs(b - a) for a, b in zip(buf, buf[1:]))
            typical = steps[int(0.999 * (len(steps) - 1))]
            seam = abs(buf[0] - buf[-1])
            print("  loop seam step %.5f vs 99.9th-percentile step %.5f" % (seam, typical))
            if seam > typical:
                print("  FAIL: audible jump at the loop point")
                ok = False
        elif edge > 0.002:
            print("  FAIL: clip starts or ends away from silence")
            ok = False
    return ok


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "assets", "sounds"))
    args = parser.parse_args()
    out_dir = os.path.normpath(args.out)
    os.makedirs(out_dir, exist_ok=True)

    rng = random.Random(SEED)
    effects = {
        "take_block.wav": take_block(),
        "right_block.wav": right_block(rng),
        "set_block.wav": set_block(),
        "button_tap.wav": button_tap(),
        "level_start.wav": level_start(),
        "wrong_block.wav": wrong_block(),
    }
    for name, buf in effects.items():
        write_wav(os.path.join(out_dir, name), normalise_peak(buf))

    with tempfile.TemporaryDirectory(prefix="gen_sounds-") as pcm_dir:
        music_wav = os.path.join(pcm_dir, "music.wav")
        write_wav(music_wav, music(rng))
        encode_ogg(music_wav, os.path.join(out_dir, CLIPS["music"]))

        with open(os.path.join(out_dir, "clips.json"), "w", encoding="utf-8") as f:
            json.dump(CLIPS, f, indent=2)
            f.write("\n")

        return 0 if report(out_dir, pcm_dir) else 1


if __name__ == "__main__":
    sys.exit(main())
