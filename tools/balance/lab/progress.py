"""How far a run is: a bar redrawn in place on a terminal, plain lines otherwise."""

import time

BAR_WIDTH = 30
# Without a terminal a line is written each time another hundredth of the games is done.
LINE_STEPS = 100


def _duration(seconds):
    seconds = int(round(seconds))
    if seconds >= 3600:
        return f"{seconds // 3600} h {seconds % 3600 // 60:02d} min"
    if seconds >= 60:
        return f"{seconds // 60} min {seconds % 60:02d} s"
    return f"{seconds} s"


class Progress:
    def __init__(self, stream, total, already_done=0):
        self._stream = stream
        self._total = total
        self._first = already_done
        self._done = already_done
        self._terminal = stream.isatty()
        self._started = time.monotonic()
        self._step = max(1, (total - already_done) // LINE_STEPS)
        if self._terminal:
            self._draw()

    def game_done(self):
        self._done += 1
        if self._terminal:
            self._draw()
        elif (self._done - self._first) % self._step == 0 or self._done == self._total:
            self._stream.write(f"balance: {self._text()}\n")
            self._stream.flush()

    def note(self, text):
        """A line of its own, above the bar on a terminal."""
        if self._terminal:
            self._stream.write("\r\033[K")
        self._stream.write(text + "\n")
        if self._terminal:
            self._draw()
        self._stream.flush()

    def finish(self):
        if self._terminal:
            self._stream.write("\n")
            self._stream.flush()

    def elapsed(self):
        return time.monotonic() - self._started

    def _text(self):
        played = self._done - self._first
        elapsed = max(self.elapsed(), 1e-9)
        rate = played / elapsed
        text = f"{self._done}/{self._total} games, {rate:.1f} games/s"
        if rate > 0 and self._done < self._total:
            text += f", {_duration((self._total - self._done) / rate)} left"
        return text

    def _draw(self):
        filled = BAR_WIDTH * self._done // max(self._total, 1)
        bar = "#" * filled + "-" * (BAR_WIDTH - filled)
        self._stream.write(f"\r[{bar}] {self._text()}\033[K")
        self._stream.flush()
