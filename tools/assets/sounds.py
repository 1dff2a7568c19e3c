"""The sounds of the game, synthesised with sox: 24 rising tap tones, a soft hit, a win jingle,
a losing "aww", a looping cheerful tune for the catch game, and the soft pop of a button.

The game plays the tune at full volume and each effect at a gain of its own: the tap tones at
0.4 (8 dB down), since a player taps several a second; the win jingle and the losing sound at
0.65, so that the end of a catch carries over the tapping before it; the button pop at 0.5. So
the tones and the jingle are made loud and dense, and the tune quiet, for them to stand clearly
above it. Every file is variable-bitrate MP3 with its LAME header, which tells the decoder how
many samples of encoder delay and padding to drop: a tap sounds at once, and the tune loops
without a gap."""
import subprocess
import tempfile
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

from assetlib import sox

RATE = 44100
# The major pentatonic scale, as semitones above its root.
PENTATONIC = [0, 2, 4, 7, 9]
NOTE_NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def midi_of(name: str) -> int:
    """The MIDI number of a note name such as "C5" or "F#4"."""
    semitone = NOTE_NAMES[name[0]] + (1 if "#" in name else 0)
    return 12 * (int(name[-1]) + 1) + semitone


def frequency(midi: int) -> float:
    return 440.0 * 2 ** ((midi - 69) / 12)


def tap_midi(index: int) -> int:
    """Tone index 0 is C3; each index climbs one step of the pentatonic scale."""
    octave, step = divmod(index, len(PENTATONIC))
    return midi_of("C3") + 12 * octave + PENTATONIC[step]


def _mp3(target: Path) -> list:
    # A negative compression asks LAME for variable bitrate (quality 2), which writes the header.
    return ["-C", "-2", str(target)]


def _dense(peak_db: float, lift_db: float = 4) -> list:
    """sox effects that raise a sound's body by lift_db against its attack, with a soft
    limiter, and then set its peak."""
    return ["gain", "-n", "-1", "gain", "-l", lift_db, "gain", "-n", peak_db]


def _tone_effects(freq: float, length: float, voice: str) -> list:
    """sox effects for one note: a plucked string blended with a sine, like a soft marimba
    ("mallet"), a sine that rings out under a pluck's attack, like a small bell ("bell"), a
    short bright strum ("strum"), a round bass ("bass") or a shaker tick."""
    f = f"{freq:.2f}"
    if voice == "bell":
        return ["synth", length, "sine", f, "synth", length, "sine", "mix", f"{freq * 4:.2f}",
                "synth", length, "pluck", "mix", f, "lowpass", "4500",
                "fade", "h", "0.004", length, length * 0.9]
    if voice == "mallet":
        return ["synth", length, "pluck", f, "synth", length, "sine", "mix", f,
                "lowpass", "4500", "fade", "l", "0.004", length, length * 0.92]
    if voice == "strum":
        return ["synth", length, "pluck", f, "lowpass", "3000", "fade", "l", "0.003", length,
                length * 0.9]
    if voice == "bass":
        return ["synth", length, "sine", f, "synth", length, "pluck", "mix", f,
                "lowpass", "900", "fade", "l", "0.01", length, length * 0.9]
    return ["synth", length, "pinknoise", "highpass", "5000", "fade", "l", "0.002", length,
            length * 0.95]


def _rms_db(path: Path) -> float:
    """The RMS level of a sound file in dBFS, as sox's stats measure it."""
    report = subprocess.run(["sox", str(path), "-n", "stats"], capture_output=True, text=True,
                            check=True).stderr
    for line in report.splitlines():
        if line.startswith("RMS lev dB"):
            return float(line.split()[3])
    raise ValueError(f"sox stats gave no RMS level for {path}")


def render_note(target: Path, freq: float, length: float, voice: str, gain_db: float) -> None:
    sox("-n", "-r", RATE, "-c", "1", "-b", "16", str(target),
        *_tone_effects(freq, length, voice), "gain", gain_db)


# The body of a tap tone, in dBFS RMS: each note is brought to it, the higher ones a little
# under it as they sound louder, so that a tapping sounds even whatever cells it hits.
TAP_BODY_DB = -10.5


def tap_tone(target: Path, index: int) -> None:
    """One bell note of the tap scale, as loud as the others."""
    freq = frequency(tap_midi(index))
    with tempfile.TemporaryDirectory() as tmp:
        note, shaped = Path(tmp) / "note.wav", Path(tmp) / "shaped.wav"
        sox("-n", "-r", RATE, "-c", "1", "-b", "16", str(note),
            *_tone_effects(freq, 0.28, "bell"), *_dense(-1))
        body_db = TAP_BODY_DB - index * 0.05
        # The limiter keeps a raised note's attack under full scale (the peak then stays 1 dB
        # under it), and so gives back part of the lift: it grows until the body is reached.
        lift = 0.0
        for _ in range(8):
            sox(str(note), str(shaped), "gain", "-l", f"{lift + 1:.2f}", "gain", "-1")
            missing = body_db - _rms_db(shaped)
            if abs(missing) < 0.2:
                break
            lift += missing
        sox(str(shaped), *_mp3(target))


def soft_hit(target: Path) -> None:
    """A soft padded thump: a falling low sine with a breath of filtered noise."""
    sox("-n", "-r", RATE, "-c", "1", *_mp3(target),
        "synth", "0.16", "sine", "190-70", "synth", "0.16", "pinknoise", "mix",
        "lowpass", "1400", "fade", "l", "0.002", "0.16", "0.15", "gain", "-n", "-5")


def _sequence(folder: Path, name: str, events, voice: str, gain_db: float, total: float,
              pool) -> Path:
    """Renders a line of (start, length, midi or None) notes into one file of exactly `total`
    seconds: every note (or rest) fills its slot, and the slots are joined end to end."""
    slots, cursor = [], 0.0
    for start, length, midi in sorted(events):
        if start > cursor + 1e-6:
            slots.append((start - cursor, None))
        slots.append((length, midi))
        cursor = start + length
    if total > cursor + 1e-6:
        slots.append((total - cursor, None))

    files, jobs = [], {}
    for length, midi in slots:
        key = (round(length, 4), midi)
        target = folder / f"{name}_{midi}_{key[0]:.4f}.wav"
        if key not in jobs:
            if midi is None:
                jobs[key] = pool.submit(sox, "-n", "-r", RATE, "-c", "1", "-b", "16", str(target),
                                        "trim", "0", f"{length:.4f}")
            else:
                freq = 1.0 if voice == "tick" else frequency(midi)
                jobs[key] = pool.submit(render_note, target, freq, round(length, 4), voice,
                                        gain_db)
        files.append(str(target))
    for job in jobs.values():
        job.result()
    line = folder / f"{name}.wav"
    # Joined in groups, so the command line stays short however long the tune is.
    parts = []
    for begin in range(0, len(files), 200):
        part = folder / f"{name}_part{begin}.wav"
        sox(*files[begin:begin + 200], str(part))
        parts.append(str(part))
    if len(parts) > 1:
        sox(*parts, str(line))
    else:
        Path(parts[0]).rename(line)
    return line


# The background tune: 16 bars of 4/4 at 120 beats a minute (32 s), C major, looping: the last
# bar plays on to the end and leads back into the first. Each bar lists its chord and eight
# eighth-notes of melody ("-" holds the note before, "." is a rest).
BEAT = 0.5
BARS = [
    ("C", "E5 G5 A5 G5 E5 - C5 -"),
    ("Am", "A4 C5 E5 C5 A4 - - -"),
    ("F", "F5 E5 F5 A5 G5 - F5 -"),
    ("G", "D5 E5 G5 - D5 - - -"),
    ("C", "E5 G5 A5 G5 E5 - C6 -"),
    ("Am", "C6 A5 G5 E5 A5 - - -"),
    ("Dm", "F5 A5 D6 C6 A5 - F5 -"),
    ("G", "G5 - A5 B5 D6 - - -"),
    ("F", "C6 A5 F5 A5 C6 - A5 -"),
    ("G", "B5 G5 D5 G5 B5 - - -"),
    ("Em", "G5 E5 B4 E5 G5 - B5 -"),
    ("Am", "A5 - G5 - E5 - - -"),
    ("F", "F5 A5 C6 A5 F5 - A5 -"),
    ("G", "G5 B5 D6 B5 G5 - - -"),
    ("C", "E5 D5 C5 D5 E5 - G5 -"),
    ("G", "D5 - B4 - G4 A4 B4 D5"),
]
CHORDS = {"C": ["C4", "E4", "G4"], "Am": ["A3", "C4", "E4"], "F": ["F3", "A3", "C4"],
          "G": ["G3", "B3", "D4"], "Dm": ["D4", "F4", "A4"], "Em": ["E3", "G3", "B3"]}
ROOTS = {"C": "C3", "Am": "A2", "F": "F2", "G": "G2", "Dm": "D3", "Em": "E2"}


def tune_events():
    """The notes of the tune, per voice: lists of (start, length, midi)."""
    melody, chords, bass, ticks = [], [], [], []
    eighth = BEAT / 2
    for bar, (chord, line) in enumerate(BARS):
        t0 = bar * 4 * BEAT
        notes = line.split()
        for i, note in enumerate(notes):
            if note in ("-", "."):
                continue
            held = 1
            while i + held < len(notes) and notes[i + held] == "-":
                held += 1
            melody.append((t0 + i * eighth, held * eighth, midi_of(note)))
        for beat in (1, 3):
            # the chord's notes are spread a little in time, like a strum
            for k, name in enumerate(CHORDS[chord]):
                chords.append((t0 + beat * BEAT + k * 0.012, BEAT * 0.8 - k * 0.012,
                               midi_of(name)))
        for beat in (0, 2):
            bass.append((t0 + beat * BEAT, 2 * BEAT * 0.95, midi_of(ROOTS[chord])))
        for i in range(8):
            ticks.append((t0 + i * eighth, 0.06, 0))
    return melody, chords, bass, ticks


# Where the tune peaks: low enough for its average to stay at least 6 dB under every effect
# at its gain, and for the loudest effect over its loudest moment not to clip.
TUNE_PEAK_DB = -8.5
# A soft room: where a phrase ends in a rest, its last notes ring out over a short tail instead
# of stopping dead (reverberance, HF damping, room scale, stereo depth, pre-delay, wet gain).
TUNE_ROOM = ["reverb", "65", "50", "50", "100", "0", "-5"]


def background_tune(target: Path) -> None:
    total = len(BARS) * 4 * BEAT
    melody, chords, bass, ticks = tune_events()
    with tempfile.TemporaryDirectory() as tmp, ThreadPoolExecutor(max_workers=8) as pool:
        folder = Path(tmp)
        strum_lines = []
        for k in range(3):
            part = [e for i, e in enumerate(chords) if i % 3 == k]
            strum_lines.append(_sequence(folder, f"strum{k}", part, "strum", -6, total, pool))
        lines = [(_sequence(folder, "melody", melody, "mallet", -3, total, pool), 1.0),
                 (_sequence(folder, "bass", bass, "bass", -4, total, pool), 0.8),
                 (_sequence(folder, "tick", ticks, "tick", -12, total, pool), 0.25)]
        lines += [(line, 0.35) for line in strum_lines]
        inputs = []
        for line, volume in lines:
            inputs += ["-v", f"{volume}", str(line)]
        dry = folder / "dry.wav"
        # Well under full scale, so that the room does not clip; the peak is set at the end.
        sox("-m", *inputs, "-r", RATE, "-c", "1", "-b", "16", str(dry), "trim", "0", f"{total}",
            "gain", "-n", "-10")
        # The room is played over the tune twice and the second time kept: its start then rings
        # with the tail of its end, as it does when the game loops it.
        twice = folder / "twice.wav"
        sox(str(dry), str(dry), str(twice))
        sox(str(twice), *_mp3(target), *TUNE_ROOM, "trim", f"{total}", "gain", "-n",
            TUNE_PEAK_DB)


def win_jingle(target: Path) -> None:
    """A bright rising arpeggio of bells that lands on a ringing chord."""
    arpeggio = ["C5", "E5", "G5", "C6"]
    total = 1.35
    # Each note of the arpeggio rings on under the next, as on a harp, so the jingle is full
    # from its first note to its end.
    arpeggio_lines = [[(i * 0.1, total - i * 0.1, midi_of(n))] for i, n in enumerate(arpeggio)]
    chord = [(0.42 + k * 0.015, 0.9 - k * 0.015, midi_of(n)) for k, n in
             enumerate(["C5", "E5", "G5", "C6"])]
    with tempfile.TemporaryDirectory() as tmp, ThreadPoolExecutor(max_workers=8) as pool:
        folder = Path(tmp)
        lines = [_sequence(folder, f"arp{i}", notes, "bell", -3, total, pool)
                 for i, notes in enumerate(arpeggio_lines)]
        for k, note in enumerate(chord):
            lines.append(_sequence(folder, f"chord{k}", [note], "bell", -3, total, pool))
        lines.append(_sequence(folder, "sparkle",
                               [(0.42 + i * 0.08, 0.12, midi_of(n)) for i, n in
                                enumerate(["E6", "G6", "C7", "E7", "G7"])],
                               "mallet", -9, total, pool))
        inputs = []
        for line in lines:
            inputs += ["-v", "0.5", str(line)]
        # Denser than a tap: the jingle must carry over a brisk tapping that overlaps itself.
        sox("-m", *inputs, "-r", RATE, "-c", "1", *_mp3(target), *_dense(-1, lift_db=9))


def losing_aww(target: Path) -> None:
    """A soft, sorry "aww": a round voice that lifts a little and sighs down a fourth and more,
    wobbling gently as it falls."""
    length = 0.7
    # bend's output lags its input by a part of a frame: the voice starts this much early, and
    # the lag is cut, so that the sound begins at once.
    lag = 0.02
    # bend takes segments of (delay, cents, length), each after the one before.
    lift = ["0.05,80,0.06"]
    steps = 8
    fall = [f"0,{-780 / steps + (25 if step % 2 == 0 else -25):.0f},0.065"
            for step in range(steps)]
    sox("-n", "-r", RATE, "-c", "1", *_mp3(target),
        "synth", length + lag, "triangle", "659.26", "synth", length + lag, "sine", "mix",
        "659.26", "lowpass", "1800", "bend", "-f", "50", "-o", "16", *lift, *fall, "trim", lag,
        "tremolo", "6", "15", "fade", "h", "0.03", length, "0.32", "gain", "-n", "-3")


def button_pop(target: Path) -> None:
    """The soft pop of a button: a round blip that rises quickly and is gone in 55 ms, kept
    quiet."""
    length = 0.055
    sox("-n", "-r", RATE, "-c", "1", *_mp3(target),
        "synth", length, "sine", "520:1250", "synth", length, "sine", "mix", "1040:2500",
        "lowpass", "3500", "fade", "q", "0.002", length, "0.045", "gain", "-n", "-9")


def build(ctx) -> None:
    for index in range(24):
        ctx.run(tap_tone, ctx.path(f"music/tap{index}.mp3"), index)
    ctx.run(soft_hit, ctx.path("catch/catchHit.mp3"))
    ctx.run(win_jingle, ctx.path("catch/catchWin.mp3"))
    ctx.run(losing_aww, ctx.path("catch/catchLose.mp3"))
    ctx.run(background_tune, ctx.path("catch/catchBGmusic.mp3"))
    ctx.run(button_pop, ctx.path("music/button.mp3"))
