"""A small deterministic synthesiser (standard library only): tones, noise, envelopes, filters.

Sounds are lists of float samples at RATE Hz, mono, roughly in [-1, 1]; write() normalises
them to a peak and stores 16-bit WAV for sox and lame to finish. Randomness comes from a
seeded random.Random, so every build makes the same bytes.
"""

from __future__ import annotations

import math
import random
import wave
from typing import Callable, Sequence

RATE = 44100


def silence(seconds: float) -> list[float]:
    return [0.0] * int(round(seconds * RATE))


def mix(dst: list[float], src: Sequence[float], at: float = 0.0, gain: float = 1.0) -> list[float]:
    """Adds src into dst starting at `at` seconds, growing dst as needed."""
    i0 = int(round(at * RATE))
    need = i0 + len(src)
    if need > len(dst):
        dst.extend([0.0] * (need - len(dst)))
    for i, v in enumerate(src):
        dst[i0 + i] += v * gain
    return dst


def tone(freq: float | Callable[[float], float], seconds: float,
         partials: Sequence[tuple[float, float]] = ((1.0, 1.0),),
         env: Callable[[float], float] | None = None, phase: float = 0.0) -> list[float]:
    """A sum of sine partials (multiple of the fundamental, amplitude); `freq` may change
    with time (a glide), in which case the phase is integrated so the pitch moves smoothly."""
    n = int(round(seconds * RATE))
    out = [0.0] * n
    f_of = freq if callable(freq) else (lambda t, f=freq: f)
    ph = phase
    for i in range(n):
        t = i / RATE
        f = f_of(t)
        ph += 2 * math.pi * f / RATE
        s = 0.0
        for m, a in partials:
            if m * f < RATE / 2:
                s += a * math.sin(ph * m)
        out[i] = s * (env(t) if env else 1.0)
    return out


def env_ad(attack: float, decay_tau: float, hold: float = 0.0) -> Callable[[float], float]:
    """Linear attack, then an exponential decay with time constant decay_tau."""
    def e(t: float) -> float:
        if t < attack:
            return t / attack
        t -= attack
        if t < hold:
            return 1.0
        return math.exp(-(t - hold) / decay_tau)
    return e


def env_adsr(attack: float, decay: float, sustain: float, release_at: float, release: float):
    def e(t: float) -> float:
        if t < attack:
            v = t / attack
        elif t < attack + decay:
            v = 1 - (1 - sustain) * (t - attack) / decay
        else:
            v = sustain
        if t > release_at:
            v *= max(0.0, 1 - (t - release_at) / release)
        return v
    return e


def noise(seconds: float, rng: random.Random) -> list[float]:
    return [rng.uniform(-1, 1) for _ in range(int(round(seconds * RATE)))]


def shape(samples: list[float], env: Callable[[float], float]) -> list[float]:
    return [v * env(i / RATE) for i, v in enumerate(samples)]


class Biquad:
    """RBJ cookbook filters."""

    def __init__(self, kind: str, f0: float, q: float = 0.707):
        w = 2 * math.pi * f0 / RATE
        cw, sw = math.cos(w), math.sin(w)
        alpha = sw / (2 * q)
        if kind == "lowpass":
            b = ((1 - cw) / 2, 1 - cw, (1 - cw) / 2)
        elif kind == "highpass":
            b = ((1 + cw) / 2, -(1 + cw), (1 + cw) / 2)
        elif kind == "bandpass":
            b = (alpha, 0.0, -alpha)
        else:
            raise ValueError(kind)
        a = (1 + alpha, -2 * cw, 1 - alpha)
        self.b = [x / a[0] for x in b]
        self.a = [1.0, a[1] / a[0], a[2] / a[0]]

    def run(self, xs: Sequence[float]) -> list[float]:
        b0, b1, b2 = self.b
        _, a1, a2 = self.a
        x1 = x2 = y1 = y2 = 0.0
        out = []
        for x in xs:
            y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
            x2, x1, y2, y1 = x1, x, y1, y
            out.append(y)
        return out


def filt(samples: Sequence[float], kind: str, f0: float, q: float = 0.707) -> list[float]:
    return Biquad(kind, f0, q).run(samples)


def peak(samples: Sequence[float]) -> float:
    return max((abs(v) for v in samples), default=0.0)


def write(path: str, samples: Sequence[float], peak_db: float = -1.0):
    """16-bit mono WAV, scaled so that the loudest sample sits at peak_db dBFS."""
    p = peak(samples)
    if p <= 0:
        raise ValueError(f"{path}: the sound is silent")
    k = 10 ** (peak_db / 20) / p
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(int(max(-32767, min(32767, round(v * k * 32767)))).to_bytes(2, "little", signed=True)
                               for v in samples))
