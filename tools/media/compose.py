#!/usr/bin/env python3
"""Writes MORUPO's music and its click sound into assets/media/.

    python3 tools/media/compose.py

- moru.Mid:  the cheerful tune played while the pet grows (about 30 s, played once).
- death.Mid: the short sad tune played when the pet dies (about 14.5 s).
- sw.wav:    the soft click of the switches (35 ms, 16-bit mono, 44100 Hz).

Both tunes are General MIDI, Standard MIDI File format 0. The output is deterministic.
After writing, the script reads the files back and prints their lengths, so a broken file
shows at once.
"""

import math
import os
import struct
import wave

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
MEDIA = os.path.join(ROOT, "assets", "media")
TICKS = 480  # per quarter note

# General MIDI programs (0-based) and drum keys used here.
GLOCKENSPIEL, PIANO, MARIMBA, ACOUSTIC_BASS = 9, 0, 12, 32
OBOE, STRINGS, CELLO = 68, 48, 42
KICK, SIDE_STICK, CLOSED_HAT, CRASH = 36, 37, 42, 49
DRUMS = 9  # channel 10


def note_number(name):
    """'C4' is middle C (60); sharps as 'F#4', flats as 'Bb3'."""
    steps = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
    pitch = steps[name[0]]
    rest = name[1:]
    while rest and rest[0] in "#b":
        pitch += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + pitch


class Song:
    def __init__(self, bpm):
        self.events = []  # (tick, order, bytes): note-offs sort before note-ons at one tick
        self.tempo(0, bpm)

    def tempo(self, beat, bpm):
        us = round(60_000_000 / bpm)
        self.events.append((round(beat * TICKS), 0, b"\xff\x51\x03" + us.to_bytes(3, "big")))

    def program(self, channel, program):
        self.events.append((0, 1, bytes([0xC0 | channel, program])))

    def control(self, channel, controller, value):
        self.events.append((0, 1, bytes([0xB0 | channel, controller, value])))

    def note(self, channel, beat, beats, key, velocity):
        start, end = round(beat * TICKS), round((beat + beats) * TICKS)
        self.events.append((start, 3, bytes([0x90 | channel, key, velocity])))
        self.events.append((end, 2, bytes([0x80 | channel, key, 0])))

    def line(self, channel, beat, notes, velocity):
        """A melody written as 'C5:1 D5:.5 r:.5 ...' (note:beats, r is a rest). Returns the end beat."""
        for item in notes.split():
            name, beats = item.split(":")
            beats = float(beats)
            if name != "r":
                self.note(channel, beat, beats * 0.95, note_number(name), velocity)
            beat += beats
        return beat

    def write(self, path, end_beat):
        body = b"\xff\x03" + bytes([len("MORUPO")]) + b"MORUPO"
        body = self.delta(0) + body
        last = 0
        for tick, _, data in sorted(self.events):
            body += self.delta(tick - last) + data
            last = tick
        body += self.delta(round(end_beat * TICKS) - last) + b"\xff\x2f\x00"
        header = b"MThd" + struct.pack(">IHHH", 6, 0, 1, TICKS)
        with open(path, "wb") as f:
            f.write(header + b"MTrk" + struct.pack(">I", len(body)) + body)

    @staticmethod
    def delta(ticks):
        out = [ticks & 0x7F]
        ticks >>= 7
        while ticks:
            out.append(0x80 | (ticks & 0x7F))
            ticks >>= 7
        return bytes(reversed(out))


CHORDS = {  # triads for the piano, roots for the bass
    "C": ("C4 E4 G4", "C3"), "Am": ("C4 E4 A4", "A2"), "F": ("C4 F4 A4", "F2"),
    "G": ("B3 D4 G4", "G2"), "Em": ("B3 E4 G4", "E2"), "Dm": ("D4 F4 A4", "D3"),
    "G7": ("B3 F4 G4", "G2"), "E": ("B3 E4 G#4", "E2"), "E7": ("B3 D4 G#4", "E2"),
}


def moru():
    """A bright little tune in C major: A A' B and a cadence, 15 bars of 4/4 at 120 bpm."""
    song = Song(120)
    song.program(0, GLOCKENSPIEL)
    song.program(1, PIANO)
    song.program(2, ACOUSTIC_BASS)
    song.program(3, MARIMBA)
    for channel, volume in ((0, 110), (1, 80), (2, 100), (3, 70), (DRUMS, 80)):
        song.control(channel, 7, volume)
    song.control(1, 10, 50)   # piano a little to the left,
    song.control(3, 10, 80)   # marimba a little to the right

    bar_a = "E5:.5 G5:.5 C6:1 B5:.5 A5:.5 G5:1"
    bar_b = "A5:.5 C6:.5 E6:1 D6:.5 C6:.5 A5:1"
    melody = [
        bar_a, bar_b, "F5:.5 A5:.5 C6:1 A5:.5 G5:.5 F5:1", "G5:1.5 A5:.5 B5:1 D6:1",
        bar_a, bar_b, "F5:.5 A5:.5 C6:1 D6:.5 C6:.5 B5:1", "C6:2 G5:1 r:1",
        "A5:1 A5:.5 G5:.5 F5:.5 G5:.5 A5:1", "B5:1 B5:.5 A5:.5 G5:.5 A5:.5 B5:1",
        "G5:.5 B5:.5 E6:1 D6:.5 B5:.5 G5:1", "A5:.5 B5:.5 C6:.5 D6:.5 E6:2",
        "F6:1 E6:.5 D6:.5 C6:1 A5:1", "B5:.5 C6:.5 D6:.5 F6:.5 E6:1 D6:1", "C6:4",
    ]
    harmony = [["C"], ["Am"], ["F"], ["G"], ["C"], ["Am"], ["F", "G"], ["C"],
               ["F"], ["G"], ["Em"], ["Am"], ["Dm"], ["G7"], ["C"]]
    bars = len(melody)
    for bar, (tune, chords) in enumerate(zip(melody, harmony)):
        start = bar * 4
        song.line(0, start, tune, 100)
        last = bar == bars - 1
        if last:
            triad, root = CHORDS["C"]
            for key in triad.split() + ["C5"]:
                song.note(1, start, 4, note_number(key), 70)
            song.note(2, start, 4, note_number(root), 100)
            song.note(3, start, 1, note_number("C6"), 70)
            song.note(3, start, 1, note_number("G5"), 70)
            song.note(DRUMS, start, 1, CRASH, 90)
            song.note(DRUMS, start, 1, KICK, 100)
            continue
        # Bass on beats 1 and 3, piano on 2 and 4 ("oom-pah"); two chords split the bar.
        for half in (0, 1):
            triad, root = CHORDS[chords[half % len(chords)]]
            bass = note_number(root)
            song.note(2, start + 2 * half, 0.9, bass if half == 0 or len(chords) > 1 else bass + 7, 96)
            for key in triad.split():
                song.note(1, start + 2 * half + 1, 0.8, note_number(key), 64)
        # The marimba answers the melody with the chord's root an octave up on the off-beats of beat 4.
        song.note(3, start + 3.5, 0.5, note_number(CHORDS[chords[-1]][1]) + 24, 60)
        # Light drums: hats on the eighths, kick on 1 and 3, side stick on 2 and 4.
        for eighth in range(8):
            song.note(DRUMS, start + eighth / 2, 0.25, CLOSED_HAT, 56 if eighth % 2 else 70)
        for beat, key in ((0, KICK), (1, SIDE_STICK), (2, KICK), (3, SIDE_STICK)):
            song.note(DRUMS, start + beat, 0.25, key, 76)
    # Let the last chord ring a moment before the end of the track.
    song.write(os.path.join(MEDIA, "moru.Mid"), bars * 4 + 1)


def death():
    """A slow lament in A minor: oboe over strings and cello, four bars, slowing at the end."""
    song = Song(72)
    song.program(0, OBOE)
    song.program(1, STRINGS)
    song.program(2, CELLO)
    for channel, volume in ((0, 100), (1, 80), (2, 90)):
        song.control(channel, 7, volume)
    melody = "A4:1 C5:1 E5:1.5 D5:.5 D5:1 F5:1 E5:1 D5:1 C5:1 B4:1 G#4:1.5 B4:.5 A4:4"
    song.line(0, 0, melody, 84)
    for bar, name in enumerate(("Am", "Dm", "E7", "Am")):
        triad, root = CHORDS[name]
        for key in triad.split():
            song.note(1, bar * 4, 3.9, note_number(key) - 12 if bar == 3 else note_number(key), 56)
        song.note(2, bar * 4, 3.9, note_number(root), 70)
    song.tempo(12, 60)      # the last bar broadens
    song.write(os.path.join(MEDIA, "death.Mid"), 16.5)


def click():
    """A soft click: two short sine partials that start at full strength and die away in 35 ms."""
    rate, length = 44100, 0.035
    count = round(rate * length)
    fade = round(rate * 0.005)
    samples = []
    for i in range(count):
        t = i / rate
        v = (0.55 * math.exp(-t / 0.004) * math.sin(2 * math.pi * 2300 * t + 0.4)
             + 0.30 * math.exp(-t / 0.009) * math.sin(2 * math.pi * 850 * t + 0.4))
        if i >= count - fade:   # a short fade, so the end never pops
            v *= 0.5 * (1 + math.cos(math.pi * (i - (count - fade) + 1) / fade))
        samples.append(round(v * 32767 * 0.6))
    with wave.open(os.path.join(MEDIA, "sw.wav"), "wb") as f:
        f.setnchannels(1)
        f.setsampwidth(2)
        f.setframerate(rate)
        f.writeframes(struct.pack("<%dh" % count, *samples))


def midi_seconds(path):
    """Reads a format-0 file back and returns its length in seconds; checks notes pair up."""
    data = open(path, "rb").read()
    assert data[:4] == b"MThd" and struct.unpack(">IHHH", data[4:14])[:3] == (6, 0, 1)
    ticks_per_beat = struct.unpack(">H", data[12:14])[0]
    assert data[14:18] == b"MTrk"
    end = 22 + struct.unpack(">I", data[18:22])[0]
    assert end == len(data)
    pos, tick, seconds, us, status, sounding = 22, 0, 0.0, 500000, 0, set()
    while pos < end:
        delta = 0
        while True:
            byte = data[pos]
            pos += 1
            delta = (delta << 7) | (byte & 0x7F)
            if byte < 0x80:
                break
        seconds += delta * us / 1e6 / ticks_per_beat
        tick += delta
        if data[pos] == 0xFF:
            kind, size = data[pos + 1], data[pos + 2]
            if kind == 0x51:
                us = int.from_bytes(data[pos + 3:pos + 6], "big")
            if kind == 0x2F:
                assert pos + 3 == end and not sounding
                return seconds
            pos += 3 + size
            continue
        status = data[pos]
        size = 2 if status >> 4 in (0x8, 0x9, 0xB) else 1
        args = data[pos + 1:pos + 1 + size]
        note = (status & 0x0F, args[0])
        if status >> 4 == 0x9 and args[1] > 0:
            assert note not in sounding, f"{path}: note {note} struck twice"
            sounding.add(note)
        elif status >> 4 in (0x8, 0x9):
            sounding.discard(note)
        pos += 1 + size
    raise AssertionError(f"{path}: no end of track")


def main():
    os.makedirs(MEDIA, exist_ok=True)
    moru()
    death()
    click()
    for name in ("moru.Mid", "death.Mid"):
        print(f"{name}: {midi_seconds(os.path.join(MEDIA, name)):.1f} s")
    with wave.open(os.path.join(MEDIA, "sw.wav")) as f:
        print(f"sw.wav: {f.getnframes() / f.getframerate() * 1000:.0f} ms, "
              f"{f.getsampwidth() * 8}-bit, {f.getnchannels()} channel, {f.getframerate()} Hz")


if __name__ == "__main__":
    main()
