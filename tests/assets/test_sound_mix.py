#!/usr/bin/env python3
"""Checks the game's sounds as the game mixes them, decoded and measured with sox. The game
plays the tune at full volume and each effect at its own gain; at those gains each tap tone,
the win jingle and the losing sound, while it sounds, stands at least 6 dB above the tune's
average, and nothing clips, not even an effect on the tune's loudest moment. Every sound begins
at once; the button's pop is over within 80 ms. The tune loops without a drop-out: at its seam
it is no longer silent than in its own pauses between beats, and where a phrase ends its notes
ring out over a tail instead of stopping dead.

MP3 framing adds silence of its own, the encoder's delay before a sound and padding after it;
each file must carry the LAME header that tells the game's decoder how much to drop, and only
that much silence is allowed beyond the sound itself.

Usage: test_sound_mix.py ASSET_TREE

Prints what does not hold, one line per sound, and exits with 1 if anything does not.
"""
import array
import math
import subprocess
import sys
from pathlib import Path

RATE = 44100
TUNE = "catch/catchBGmusic.mp3"
MUSIC_VOLUME = 1.0
# The gain the game plays each effect of the catch at (the tones, the win jingle, the losing
# sound); the game's own test of the catch's loudness reads them from a real catch.
TONE_GAIN = 0.4
RESULT_GAIN = 0.65
EFFECTS = {f"music/tap{i}.mp3": TONE_GAIN for i in range(24)}
EFFECTS.update({"catch/catchWin.mp3": RESULT_GAIN, "catch/catchLose.mp3": RESULT_GAIN})
BUTTON = "music/button.mp3"
BUTTON_GAIN = 0.5
BUTTON_LONGEST = RATE * 80 // 1000
# How far above the tune an effect must stand to be heard clearly.
MARGIN_DB = 6.0
# How far under its average the tune may fall for a moment (a block): further is a drop-out,
# a phrase that stops dead.
DEEPEST_DIP_DB = 45.0
# The highest peak a sound may have: MP3 decoding overshoots a little.
PEAK_LIMIT_DB = -0.5
# Quieter than this counts as silence.
SILENCE_DB = -50.0
# Blocks of 50 ms, and the part of a sound within 20 dB of its loudest block, for its level.
BLOCK = RATE // 20
SOUNDING_RANGE_DB = 20.0
# A sound may open with this much quiet of its own (the fade-in of its first note).
OPENING = RATE // 100
# The decoder's own delay, and the frame of the LAME header, which sox decodes as silence.
DECODER_DELAY = 529
FRAME = 1152


def decibels(amplitude: float) -> float:
    return 20 * math.log10(max(amplitude, 1e-9))


def decode(path: Path) -> array.array:
    """Mono 16-bit samples, as sox decodes the file."""
    raw = subprocess.run(["sox", str(path), "-t", "raw", "-e", "signed", "-b", "16", "-c", "1",
                          "-r", str(RATE), "-"], capture_output=True, check=True).stdout
    return array.array("h", raw)


def rms(samples) -> float:
    return math.sqrt(sum(s * s for s in samples) / max(len(samples), 1)) / 32768


def sounding_level_db(samples) -> float:
    """The RMS of the blocks within SOUNDING_RANGE_DB of the loudest one."""
    powers = [rms(samples[i:i + BLOCK]) ** 2 for i in range(0, len(samples) - BLOCK + 1, BLOCK)]
    loudest = max(powers)
    kept = [p for p in powers if p >= loudest * 10 ** (-SOUNDING_RANGE_DB / 10)]
    return decibels(math.sqrt(sum(kept) / len(kept)))


def block_levels_db(samples) -> list:
    return [decibels(rms(samples[i:i + BLOCK]))
            for i in range(0, len(samples) - BLOCK + 1, BLOCK)]


def peak(samples) -> float:
    return max(abs(s) for s in samples) / 32768


def lame_framing(data: bytes):
    """(encoder delay, padding) in samples from the LAME header, or None without one."""
    at = data.find(b"LAME", 0, 4096)
    if at < 0 or data.find(b"Xing", 0, at) < 0 and data.find(b"Info", 0, at) < 0:
        return None
    b = data[at + 21:at + 24]
    return (b[0] << 4) | (b[1] >> 4), ((b[1] & 0x0F) << 8) | b[2]


def silent_runs(samples):
    """The silent samples at the start, at the end, and the longest silent run in between."""
    quiet = 32768 * 10 ** (SILENCE_DB / 20)
    loud = [i for i, s in enumerate(samples) if abs(s) >= quiet]
    if not loud:
        return len(samples), len(samples), 0
    longest = max((b - a - 1 for a, b in zip(loud, loud[1:])), default=0)
    return loud[0], len(samples) - 1 - loud[-1], longest


class Sound:
    def __init__(self, tree: Path, relative: str):
        self.name = relative
        data = (tree / relative).read_bytes()
        self.framing = lame_framing(data)
        self.samples = decode(tree / relative)
        self.lead, self.trail, self.longest_pause = silent_runs(self.samples)

    def framing_lead(self) -> int:
        """The silence that the framing adds before the sound, as sox decodes it."""
        delay = self.framing[0] if self.framing else 0
        return delay + DECODER_DELAY + FRAME

    def own_lead(self) -> int:
        """The silence before the sound beyond what the framing adds."""
        return max(0, self.lead - self.framing_lead())

    def sounding_length(self) -> int:
        return len(self.samples) - self.lead - self.trail


def check(tree: Path) -> list:
    problems = []
    sounds = {}
    for relative in [TUNE, BUTTON, *EFFECTS]:
        if not (tree / relative).is_file():
            problems.append(f"{relative}: missing")
            continue
        sound = Sound(tree, relative)
        sounds[relative] = sound
        if sound.framing is None:
            problems.append(f"{relative}: no LAME header: the decoder keeps the encoder's delay "
                            "and padding as silence")
        if sound.own_lead() > OPENING:
            problems.append(f"{relative}: begins {sound.own_lead() / RATE * 1000:.0f} ms late")
        if decibels(peak(sound.samples)) > PEAK_LIMIT_DB:
            problems.append(f"{relative}: peaks at {decibels(peak(sound.samples)):.1f} dBFS")
    button = sounds.get(BUTTON)
    if button is not None and button.sounding_length() > BUTTON_LONGEST:
        problems.append(f"{BUTTON}: sounds for {button.sounding_length() / RATE * 1000:.0f} ms")
    tune = sounds.get(TUNE)
    if tune is None:
        return problems

    tune_db = decibels(rms(tune.samples) * MUSIC_VOLUME)
    seam = tune.trail + tune.own_lead()
    if seam > tune.longest_pause:
        problems.append(f"{TUNE}: silent for {seam / RATE:.2f} s where it loops, longer than its "
                        f"longest pause ({tune.longest_pause / RATE:.2f} s)")
    deepest = min(block_levels_db(tune.samples[tune.framing_lead():])) + decibels(MUSIC_VOLUME)
    if deepest < tune_db - DEEPEST_DIP_DB:
        problems.append(f"{TUNE}: falls to {deepest:.1f} dBFS for a moment, "
                        f"{tune_db - deepest:.0f} dB under its average (a phrase that stops "
                        f"dead; at most {DEEPEST_DIP_DB:.0f} dB wanted)")
    gains = {**EFFECTS, BUTTON: BUTTON_GAIN}
    for relative, gain in gains.items():
        sound = sounds.get(relative)
        if sound is None:
            continue
        if peak(tune.samples) * MUSIC_VOLUME + peak(sound.samples) * gain > 1:
            problems.append(f"{relative}: clips when played over the tune's loudest moment")
        if relative == BUTTON:
            continue
        effect_db = sounding_level_db(sound.samples) + decibels(gain)
        if effect_db < tune_db + MARGIN_DB:
            problems.append(f"{relative}: {effect_db:.1f} dBFS at its gain of {gain}, "
                            f"{effect_db - tune_db:+.1f} dB against the tune's {tune_db:.1f} "
                            f"(at least {MARGIN_DB:+.0f} dB wanted)")
    return problems


def main() -> int:
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    tree = Path(sys.argv[1])
    problems = check(tree)
    for problem in problems:
        print(problem)
    if problems:
        return 1
    print(f"sound mix of {tree}: every effect stands out, the tune loops without a gap")
    return 0


if __name__ == "__main__":
    sys.exit(main())
