#!/usr/bin/env python3
"""memory_tour: resident memory of the game playing the walk through every screen of
tests/e2e/tour.script, headless, without its pictures and dumps.

Two figures, each the median of a few sessions:
- memory_tour: the peak resident memory over the whole tour, against the peak while only the
  home page had been shown (its first part, up to the cats' arrival);
- memory_home_after_tour: resident memory back on the home page at the end of the tour,
  against the same on the home page before the tour went anywhere. Pictures of the scenes the
  tour left are freed, so this ratio must stay within 1.10.

The script is fed to the game's standard input (`--script -`). At each point of measure the
game is asked for its settings; once they have arrived the game is idle, waiting for its next
line, and /proc tells its memory."""
import os
import select
import shutil
import statistics
import subprocess
import sys
import time

ROUNDS = 3
CLOCK = 1767225600
# The tour's first part ends with this line: the home page, its guide gone, the cats come.
HOME_MARK = "dump home-cats.json"
# What the tour writes out for people and checks; the game's memory does not depend on it.
OUTPUTS = ("screenshot ", "dump ", "settings ", "events ")


def tour_lines(path):
    """The tour's commands before and after its first part, without what it writes out."""
    with open(path) as script:
        lines = [line.strip() for line in script]
    if HOME_MARK not in lines:
        raise RuntimeError(f"{path} no longer has the line '{HOME_MARK}'")
    home = lines.index(HOME_MARK)
    return commands(lines[:home]), commands(lines[home:])


def commands(lines):
    return [line for line in lines if line and not line.startswith(("#",) + OUTPUTS)]


def memory_kib(pid):
    """Resident memory now and at its peak, in KiB."""
    fields = {}
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            name, _, value = line.partition(":")
            fields[name] = value.split()
    return int(fields["VmRSS"][0]), int(fields["VmHWM"][0])


class Session:
    """The game reading its script from a pipe. It answers through a named pipe, because the
    catch scene writes its own text to standard output."""

    def __init__(self, game, data, answers, log):
        self.answers = answers
        if os.path.exists(answers):
            os.unlink(answers)
        os.mkfifo(answers)
        self.process = subprocess.Popen(
            [game, "--headless", "--script", "-", "--data-dir", data, "--seed", "7",
             "--clock", str(CLOCK), "--lang", "en"],
            stdin=subprocess.PIPE, stdout=subprocess.DEVNULL, stderr=log)

    def play(self, lines):
        self.process.stdin.write("".join(line + "\n" for line in lines).encode())
        self.process.stdin.flush()

    def measure(self):
        """(resident, peak) in KiB once every line sent so far has run."""
        # Opened before asking, without waiting for the game, so that a game that failed a
        # line and ended is noticed instead of waited for.
        answer = os.open(self.answers, os.O_RDONLY | os.O_NONBLOCK)
        try:
            self.play([f"settings {self.answers}"])
            self.wait_for_answer(answer)
        finally:
            os.close(answer)
        return memory_kib(self.process.pid)

    def wait_for_answer(self, answer):
        received = False
        while True:
            try:
                chunk = os.read(answer, 65536)
            except BlockingIOError:  # the game is writing
                select.select([answer], [], [], 0.1)
                continue
            if chunk:
                received = True
            elif received:
                return  # the game wrote it all and closed it
            elif self.process.poll() is not None:
                raise RuntimeError("the game ended before answering; see its log")
            else:
                time.sleep(0.01)  # the game has not come to the line yet

    def finish(self):
        self.process.stdin.close()
        status = self.process.wait(timeout=60)
        os.unlink(self.answers)
        if status != 0:
            raise RuntimeError("the tour failed; see the game's log")


def one_session(game, home, rest, work, log):
    data = os.path.join(work, "data")
    shutil.rmtree(data, ignore_errors=True)
    session = Session(game, data, os.path.join(work, "answers"), log)
    session.play(home)
    home_rss, home_peak = session.measure()
    session.play(rest)
    end_rss, tour_peak = session.measure()
    session.finish()
    return home_rss, home_peak, end_rss, tour_peak


def mib(kib):
    return kib / 1024


def main():
    build, work, tour = sys.argv[1], sys.argv[2], sys.argv[3]
    os.makedirs(work, exist_ok=True)
    game = os.path.join(build, "purrloft2")
    home, rest = tour_lines(tour)
    runs = []
    with open(os.path.join(work, "game.log"), "wb") as log:
        for _ in range(ROUNDS):
            runs.append(one_session(game, home, rest, work, log))
    home_rss, home_peak, end_rss, tour_peak = (statistics.median(column) for column in zip(*runs))
    print(f"memory_tour: {mib(tour_peak):.4g} MiB (baseline {mib(home_peak):.4g} MiB, "
          f"ratio {tour_peak / home_peak:.3f})", flush=True)
    # The target is a ratio of at most 1.10.
    print(f"memory_home_after_tour: {mib(end_rss):.4g} MiB (baseline {mib(home_rss):.4g} MiB, "
          f"ratio {end_rss / home_rss:.3f})", flush=True)


if __name__ == "__main__":
    main()
