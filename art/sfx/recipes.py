"""Recipes of the game's synthesised sounds: name below "SFX/" -> function(job) -> final WAV.

Every recipe is deterministic (seeded randomness, sox in repeatable mode), so a rebuild makes
the same bytes. art/README.md says how long each kind of sound may be; the art tests check it.

Every sound is levelled to the game's one loudness (`_to_house`: -16 dB RMS, the peaks held
under -1 dBFS), so that a bell, a buzz, a voice and a crowd sound as loud as one another.
"""

from __future__ import annotations

import math
import random

import synth as S

SOUNDS: dict = {}


def sound(name: str, bitrate: int = 96):
    def reg(fn):
        if name in SOUNDS:
            raise ValueError(f"two recipes make {name}")
        fn.bitrate = bitrate
        SOUNDS[name] = fn
        return fn
    return reg


# --- voice blips: eleven babble syllables ------------------------------------------------
# A line of dialogue plays four to eight of them, one every 60 ms. Each is a spoken syllable
# from espeak-ng, sped up and lifted in pitch into a light, friendly chirp of about 90 ms,
# with its own pitch so that a run of them sounds like a little melody.

BLIPS = {"g": ("ga", 400), "k": ("ko", 520), "s": ("sa", 480), "c": ("chi", 620), "n": ("no", 360),
         "j": ("ja", 440), "a": ("a", 400), "i": ("i", 660), "u": ("u", 320), "e": ("e", 560),
         "o": ("o", 280)}


def _blip(syllable: str, cents: int):
    def make(job):
        raw = job.espeak(syllable, "raw.wav", voice="ja", speed=320, pitch=70)
        trimmed = job.sox(raw, "trim.wav", "silence", "1", "0.003", "1%", "reverse", "silence", "1", "0.003", "1%",
                          "reverse")
        # fit the syllable into about 85 ms whatever espeak made of it, then shape it
        tempo = max(1.0, job.length(trimmed) / 0.085)
        shaped = job.sox(trimmed, "shaped.wav", "tempo", "-s", f"{tempo:.3f}", "pitch", str(cents), "highpass", "160",
                         "lowpass", "5200")
        return _to_house(job, job.finish(shaped, "cut.wav", 0.09, 0.035))
    return make


for _letter, (_syl, _cents) in BLIPS.items():
    sound(f"{_letter}.mp3", bitrate=96)(_blip(_syl, _cents))


# --- answers ------------------------------------------------------------------------------

def _bell(freq: float, seconds: float, tau: float = 0.45):
    """A soft bell: a fundamental with a few bright, slightly stretched partials."""
    return S.tone(freq, seconds, partials=((1, 1.0), (2.0, 0.35), (3.01, 0.12), (4.18, 0.08), (5.43, 0.03)),
                  env=S.env_ad(0.004, tau))


@sound("system/maru.mp3")
def maru(job):
    """Right answer: the "pin-pon" chime, high then low, with a sparkle on top."""
    out = S.silence(1.1)
    S.mix(out, _bell(1318.5, 0.6, 0.3), 0.0)          # E6
    S.mix(out, _bell(1046.5, 1.0, 0.45), 0.16)        # C6
    S.mix(out, S.tone(2637.0, 0.5, env=S.env_ad(0.01, 0.12)), 0.02, 0.12)
    wav = job.synth(out, "bells.wav", -3)
    wet = job.sox(wav, "wet.wav", "reverb", "25", "50", "40")
    return _to_house(job, job.finish(wet, "cut.wav", 1.1, 0.25))


@sound("system/batsu.mp3")
def batsu(job):
    """Wrong answer: a short double buzz, "bu-buu", low and soft-edged rather than harsh."""
    buzz = ((1, 1.0), (3, 0.45), (5, 0.28), (7, 0.16), (9, 0.1), (11, 0.06))
    out = S.silence(0.72)
    for at, dur in ((0.0, 0.16), (0.22, 0.42)):
        env = S.env_adsr(0.008, 0.04, 0.8, dur - 0.05, 0.05)
        a = S.tone(lambda t: 138 - 10 * t, dur, buzz, env)
        b = S.tone(lambda t: 141 - 10 * t, dur, buzz, env)
        S.mix(out, [x + y * 0.7 for x, y in zip(a, b)], at)
    out = S.filt(out, "lowpass", 2200)
    return _to_house(job, job.synth(out, "buzz.wav", -3))


# --- the audience -------------------------------------------------------------------------

def _clap(rng: random.Random, brightness: float):
    n = S.noise(0.05, rng)
    tau = rng.uniform(0.006, 0.013)
    n = S.shape(n, S.env_ad(0.0008, tau))
    n = S.filt(n, "bandpass", brightness, 1.3)
    return n


def _applause(seed: int, seconds: float, clappers: int, rate: float, swell: float):
    rng = random.Random(seed)
    out = S.silence(seconds + 0.1)
    # a few clap "voices" per person, reused: a hand has its own sound
    for _ in range(clappers):
        voice = [_clap(rng, rng.uniform(900, 2600)) for _ in range(3)]
        period = 1 / rng.uniform(rate * 0.8, rate * 1.25)
        t = rng.uniform(0, 0.25)
        stop = seconds - rng.uniform(0.1, 0.6)
        gain = rng.uniform(0.4, 1.0)
        while t < stop:
            # the crowd swells in and dies away
            lvl = min(1.0, t / swell) * (1.0 if t < stop - 0.4 else max(0.15, (stop - t) / 0.4))
            S.mix(out, voice[rng.randrange(3)], t, gain * lvl)
            t += period * rng.uniform(0.85, 1.15)
    return out


def _applause_sound(seed, seconds, clappers, rate, swell):
    def make(job):
        wav = job.synth(_applause(seed, seconds, clappers, rate, swell), "claps.wav", -3)
        wet = job.sox(wav, "wet.wav", "reverb", "45", "50", "70", "highpass", "250")
        return _to_house(job, job.finish(wet, "cut.wav", seconds, 0.4))
    return make


sound("system/applause1.mp3")(_applause_sound(11, 1.6, 10, 5.5, 0.15))   # a warm handful
sound("system/applause2.mp3")(_applause_sound(23, 2.2, 22, 5.0, 0.25))   # a full house
sound("system/applause3.mp3")(_applause_sound(37, 2.8, 40, 6.0, 0.35))   # an ovation


# --- shock: comic reactions to a wrong answer ------------------------------------------

@sound("system/shock1.mp3")
def shock1(job):
    """A slide whistle falling: "pyuuu..."."""
    dur = 0.75

    def f(t):
        return 1250 * (0.26 ** (t / dur)) * (1 + 0.015 * math.sin(2 * math.pi * 7 * t))
    out = S.tone(f, dur, ((1, 1.0), (2, 0.08)), S.env_adsr(0.02, 0.1, 0.85, dur - 0.15, 0.15))
    return _to_house(job, job.synth(out, "slide.wav", -3))


@sound("system/shock2.mp3")
def shock2(job):
    """Three dramatic brass stabs, "dun, dun, duuun"."""
    brass = tuple((k, 1 / k ** 1.1) for k in range(1, 12))
    out = S.silence(1.45)
    for at, freq, dur in ((0.0, 196.0, 0.2), (0.28, 196.0, 0.2), (0.56, 155.56, 0.85)):
        env = S.env_adsr(0.015, 0.08, 0.7, dur - 0.12, 0.12)
        vib = (lambda t, f0=freq, d=dur: f0 * (1 + (0.012 * math.sin(2 * math.pi * 5.5 * t) if d > 0.5 else 0)))
        S.mix(out, S.tone(vib, dur, brass, env), at)
        S.mix(out, S.tone(freq / 2, dur, ((1, 1.0), (2, 0.3)), env), at, 0.6)
    out = S.filt(out, "lowpass", 2600)
    wav = job.synth(out, "stabs.wav", -3)
    wet = job.sox(wav, "wet.wav", "reverb", "30", "50", "50")
    return _to_house(job, job.finish(wet, "cut.wav", 1.45, 0.2))


@sound("system/shock3.mp3")
def shock3(job):
    """A cartoon spring: "boi-oi-oing", wobbling down."""
    dur = 0.9

    def f(t):
        wob = 0.35 * math.exp(-t / 0.35) * math.sin(2 * math.pi * 11 * t)
        return 330 * (0.55 ** (t / dur)) * (1 + wob)
    out = S.tone(f, dur, ((1, 1.0), (2, 0.25), (3, 0.1)), S.env_ad(0.005, 0.32))
    return _to_house(job, job.synth(out, "spring.wav", -3))


# --- the shamisen game's notes ------------------------------------------------------------
# Nine plucked notes of a futozao shamisen tuned in honchoshi (C3, F3, C4: a fourth, then a
# fifth), three on each string, lowest at the top row. Each is a Karplus-Strong string whose
# loop folds back on itself when it swings too far, as the first string does against the
# sawari ridge: that fold is the buzz ("biin") of the shamisen. Before it comes the bachi's
# crack on the skin of the body: a short burst of bright noise and a low thump.

SHAMISEN_NOTES = {   # zone: (string, frequency in Hz)
    "r1g1": (1, 130.81), "r2g1": (1, 138.59), "r3g1": (1, 155.56),   # C3, Db3, Eb3
    "r1g2": (2, 174.61), "r2g2": (2, 196.00), "r3g2": (2, 207.65),   # F3, G3, Ab3
    "r1g3": (3, 261.63), "r2g3": (3, 277.18), "r3g3": (3, 349.23),   # C4, Db4, F4
}


def _plucked(freq: float, seconds: float, rng: random.Random, buzz: float, decay: float):
    """A Karplus-Strong string with a one-sided fold in its loop (the sawari buzz)."""
    period = S.RATE / freq
    n = int(period)
    frac = period - n
    # the plectrum strikes near the bridge: a bright, slightly lopsided excitation
    line = [rng.uniform(-1, 1) * (1.0 if i < n * 0.6 else 0.5) for i in range(n)]
    ap = (1 - frac) / (1 + frac)          # an all-pass tunes the fractional part of the period
    out = []
    i = 0
    x_prev = y_prev = 0.0
    total = int(seconds * S.RATE)
    limit = 0.45
    for k in range(total):
        x = line[i]
        nxt = line[(i + 1) % n]
        avg = decay * 0.5 * (x + nxt)
        y = ap * avg + x_prev - ap * y_prev
        x_prev, y_prev = avg, y
        # the string touches the ridge on one side: what passes the limit bounces back
        if y > limit:
            y = limit - (y - limit) * buzz
        line[i] = y
        out.append(x)
        i = (i + 1) % n
    return out


def _shamisen(string: int, freq: float):
    def make(job):
        rng = random.Random(int(freq * 100))
        dur = 0.9
        buzz = {1: 0.7, 2: 0.55, 3: 0.45}[string]
        # the same loss per second on every string: a higher note loses less each period
        tone = _plucked(freq, dur, rng, buzz, 0.9965 ** (130.81 / freq))
        tone = S.shape(tone, S.env_ad(0.002, 0.38, 0.06))
        out = S.silence(dur)
        S.mix(out, tone, 0.004)
        # the bachi on the skin: a crack and a thump
        crack = S.filt(S.shape(S.noise(0.03, rng), S.env_ad(0.0005, 0.006)), "bandpass", 3200, 1.1)
        thump = S.tone(190, 0.09, ((1, 1.0), (2.1, 0.3)), S.env_ad(0.001, 0.022))
        S.mix(out, crack, 0.0, 1.2)
        S.mix(out, thump, 0.0, 0.3)
        out = S.filt(out, "highpass", 70)
        # a soft saturation rounds the crack's peak off, so the note itself can be loud
        peak = S.peak(out)
        out = [math.tanh(2.0 * v / peak) for v in out]
        wav = job.synth(out, "note.wav", -6)
        level = job.sox(wav, "level.wav", "compand", "0.002,0.3", "6:-70,-70,-50,-16,-25,-7,0,-5", "-3", "-90", "0.005",
                        "reverb", "12", "40", "30", "lowpass", "7500")
        return _to_house(job, job.finish(level, "cut.wav", dur, 0.2))
    return make


for _zone, (_string, _freq) in SHAMISEN_NOTES.items():
    sound(f"shamisen/{_zone}.mp3")(_shamisen(_string, _freq))


# --- the Kabuki stage's clappers ------------------------------------------------------------
# The ki (hyoshigi) are two square blocks of hard oak struck together: a dry, bright "chon!"
# with a few woody resonances that ring for a moment in the hall. The clapper roll of a lesson
# plays "games/ki.mp3" seventeen times, ever faster, and then twice, 250 ms apart, the
# closing stroke "instoodai.mp3": a fuller clap with the big drum under it, so that the two
# make the double "chon, chon" with its booming drum that ends the roll as the curtain opens.

def _oak_clap(rng: random.Random, ring: float, bright: float = 1.0):
    """One stroke of the two blocks: a click of noise and the decaying modes of two blocks
    of slightly different sizes."""
    dur = 0.35 + ring
    out = S.silence(dur)
    click = S.filt(S.shape(S.noise(0.012, rng), S.env_ad(0.0002, 0.0018)), "bandpass", 3600 * bright, 0.9)
    S.mix(out, click, 0.0, 1.4)
    for block, detune in ((0, 1.0), (1, 1.057)):
        for f, a, tau in ((1180, 1.0, 0.045), (2050, 0.75, 0.032), (3150, 0.5, 0.022), (4600, 0.28, 0.014)):
            S.mix(out, S.tone(f * detune * bright, dur, env=S.env_ad(0.0004, tau * (1 + ring * 4))), 0.0,
                  a * (0.9 if block else 1.0))
    return out


@sound("games/ki.mp3")
def ki(job):
    """One sharp clap of the ki."""
    rng = random.Random(71)
    out = S.filt(_oak_clap(rng, 0.0), "highpass", 400)
    wav = job.synth(out, "clap.wav", -3)
    wet = job.sox(wav, "wet.wav", "reverb", "22", "60", "35")
    return _to_house(job, job.finish(wet, "cut.wav", 0.5, 0.15))


def _odaiko(rng: random.Random, dur: float):
    """The big drum's "don": a low skin whose pitch sinks as it rings, under a soft thud."""
    body = S.tone(lambda t: 62 + 26 * math.exp(-t / 0.06), dur, ((1, 1.0), (1.58, 0.35), (2.14, 0.15)),
                  S.env_ad(0.003, 0.32))
    thud = S.filt(S.shape(S.noise(0.06, rng), S.env_ad(0.001, 0.012)), "lowpass", 700)
    out = S.silence(dur)
    S.mix(out, body, 0.0)
    S.mix(out, thud, 0.0, 0.6)
    return out


@sound("instoodai.mp3")
def instoodai(job):
    """The roll's closing stroke: a full, ringing clap of the ki over one beat of the drum."""
    rng = random.Random(72)
    out = S.silence(1.2)
    S.mix(out, S.filt(_oak_clap(rng, 0.12, 0.94), "highpass", 300), 0.0)
    S.mix(out, _odaiko(rng, 1.1), 0.012, 0.9)
    wav = job.synth(out, "stroke.wav", -3)
    wet = job.sox(wav, "wet.wav", "reverb", "40", "50", "60")
    return _to_house(job, job.finish(wet, "cut.wav", 1.2, 0.35))


# --- the game's loudness -------------------------------------------------------------------
# Every sound shares one loudness: -16 dB RMS with the peaks under -1 dBFS (the MP3 encoder
# lets a peak overshoot a little, so the limiter holds them at -2.5).

HOUSE_RMS_DB = -16.0

def _db(v: float) -> float:
    return 20 * math.log10(max(v, 1e-9))


def _rms(xs) -> float:
    return math.sqrt(sum(v * v for v in xs) / max(1, len(xs)))


def _limit(xs, ceiling: float, release: float = 0.06, look: int = 64):
    """A look-ahead peak limiter: the gain eases down over `look` samples before a peak that
    would pass the ceiling and recovers smoothly after it, so nothing is clipped."""
    from collections import deque
    n = len(xs)
    need = [min(1.0, ceiling / abs(v)) if v else 1.0 for v in xs]
    ahead, q = [1.0] * n, deque()
    for i in range(n - 1, -1, -1):       # the lowest gain needed over the next `look` samples
        while q and need[q[-1]] >= need[i]:
            q.pop()
        q.append(i)
        while q[0] > i + look:
            q.popleft()
        ahead[i] = need[q[0]]
    out, total, g = [0.0] * n, float(look), 1.0      # the window starts full of unit gain
    rel = 1 - math.exp(-1 / (release * S.RATE))
    for i in range(n):
        total += ahead[i] - (ahead[i - look] if i >= look else 1.0)
        smooth = total / look                          # the moving mean eases the gain down
        g = smooth if smooth < g else g + (smooth - g) * rel
        out[i] = xs[i] * min(g, need[i])
    return out


def _loud(samples, rms_db: float = -16.0, peak_db: float = -2.5):
    """Samples scaled to the shared loudness, the peaks held under peak_db by the limiter."""
    xs = list(samples)
    ceiling = 10 ** (peak_db / 20)
    for _ in range(6):
        k = 10 ** (rms_db / 20) / max(_rms(xs), 1e-9)
        xs = [v * k for v in xs]
        if S.peak(xs) <= ceiling:
            break
        xs = _limit(xs, ceiling)
    return xs


def _write_loud(job, samples, name: str, rms_db: float = -16.0):
    xs = _loud(samples, rms_db)
    return job.synth(xs, name, _db(S.peak(xs)))


def _read(wav: str) -> list[float]:
    import wave
    with wave.open(wav) as w:
        raw = w.readframes(w.getnframes())
    return [int.from_bytes(raw[i:i + 2], "little", signed=True) / 32768 for i in range(0, len(raw), 2)]


MP3_DELAY = 0.05   # seconds of silence the encoder adds, which count in the file's loudness


def _to_house(job, wav: str, name: str = "final.wav") -> str:
    """A finished sound brought to the game's loudness, as its MP3 will measure: a short one
    is made a little louder for the encoder's silence."""
    xs = _read(wav)
    seconds = len(xs) / S.RATE
    return _write_loud(job, xs, name, HOUSE_RMS_DB + 10 * math.log10((seconds + MP3_DELAY) / seconds))


def _finish_loud(job, wav: str, name: str, seconds: float, fade: float, rms_db: float = -16.0):
    """A short sound cut to `seconds` with its end faded over `fade`, then levelled."""
    xs = _read(wav)[:int(seconds * S.RATE)]
    n, k = len(xs), int(fade * S.RATE)
    for i in range(max(0, n - k), n):
        xs[i] *= (n - i) / k
    return _write_loud(job, xs, name, rms_db)


def _decay(f0: float, tau: float, seconds: float, gain: float = 1.0):
    """A decaying sine: one resonant mode of a struck piece of wood or skin."""
    w = 2 * math.pi * f0 / S.RATE
    n = int(seconds * S.RATE)
    k = math.exp(-1 / (tau * S.RATE))
    out, a = [0.0] * n, gain
    for i in range(n):
        out[i] = a * math.sin(w * i)
        a *= k
    return out


def _strike(modes, seconds: float, noise_ms: float, bright: float, seed: int):
    """Wood struck by wood: a few resonant modes (frequency, decay time, gain) over a short
    crack of filtered noise."""
    rng = random.Random(seed)
    out = S.silence(seconds)
    for f0, tau, g in modes:
        S.mix(out, _decay(f0, tau, seconds, g))
    crack = S.shape(S.noise(noise_ms / 1000, rng), S.env_ad(0.0004, noise_ms / 4000))
    S.mix(out, S.filt(crack, "highpass", bright), 0, 0.9)
    return out


@sound("games/tsuke.mp3")
def tsuke(job):
    """A tsuke beat, "batan": an oak clapper slapped on the hardwood board, with the board's
    dull thump under the crack."""
    hit = _strike(((190, 0.05, 0.8), (420, 0.045, 0.9), (870, 0.03, 0.7), (1580, 0.022, 0.5), (2750, 0.015, 0.35)),
                  0.34, 6, 1800, 71)
    # the slap of the flat of the block a hair after its edge
    S.mix(hit, _strike(((360, 0.03, 0.6), (980, 0.02, 0.4)), 0.2, 4, 2400, 72), 0.009, 0.6)
    wav = job.synth(S.filt(hit, "lowpass", 6500), "hit.wav", -6)
    wet = job.sox(wav, "wet.wav", "reverb", "22", "50", "35")
    return _finish_loud(job, wet, "final.wav", 0.36, 0.12)


sound("games/applause.mp3")(_applause_sound(53, 3.2, 34, 5.5, 0.3))   # the house greets the curtain


# --- shamisen -----------------------------------------------------------------------------

def _skin(seconds: float, low: float, vel: float, seed: int):
    """The bachi landing on the cat-skin face: a short, dull tap under every note."""
    rng = random.Random(seed)
    tap = _decay(low, 0.03, seconds, 0.6 * vel)
    S.mix(tap, S.filt(S.shape(S.noise(0.03, rng), S.env_ad(0.0005, 0.006)), "bandpass", 1500, 0.8), 0, 0.5 * vel)
    return tap


NOTE = {n: 440 * 2 ** ((k - 9) / 12 + o - 4)
        for o in range(1, 7) for k, n in enumerate(("C", "C#", "D", "Eb", "E", "F", "F#", "G", "Ab", "A", "Bb", "B"))
        for n in [f"{n}{o}"]}


class _Score:
    """Notes mixed into a loop of fixed length; what rings past the end is folded back to the
    start, so the loop plays round without a seam."""

    def __init__(self, seconds: float):
        self.seconds = seconds
        self.buf = S.silence(seconds)
        self.cache: dict = {}

    def add(self, at: float, samples, gain: float = 1.0):
        n = len(self.buf)
        i0 = int(round(at * S.RATE)) % n
        for i, v in enumerate(samples):
            self.buf[(i0 + i) % n] += v * gain

    def note(self, at: float, key, make):
        if key not in self.cache:
            self.cache[key] = make()
        self.add(at, self.cache[key])


def _futozao(score: _Score, at: float, pitch: str, vel: float = 1.0, ring: float = 1.6):
    """A note of the thick-necked futozao of gidayu, the shamisen game's string: deep and
    heavy, with a strong sawari buzz and the bachi's thud on the skin."""
    f = NOTE[pitch]
    v = round(vel, 2)
    score.note(at, ("futo", pitch, v), lambda: [v * a + b for a, b in zip(
        _plucked(f, ring, random.Random(int(f)), 0.7, 0.9965 ** (130.81 / f)), _skin(ring, 150, v, int(f) + 1))])


def _hosozao(score: _Score, at: float, pitch: str, vel: float = 1.0, ring: float = 1.0):
    """A note of the thin-necked hosozao of nagauta: brighter and lighter."""
    f = NOTE[pitch]
    v = round(vel, 2)
    score.note(at, ("hoso", pitch, v), lambda: [v * a + 0.6 * b for a, b in zip(
        _plucked(f, ring, random.Random(int(f) + 7), 0.3, 0.993 ** (130.81 / f)), _skin(ring, 260, v, int(f) + 8))])


def _gidayu_phrases():
    """A gidayu-like accompaniment on the shamisen game's honchoshi tuning (open strings C3, F3,
    C4), in the miyako-bushi mode on F (F Gb Bb C Db), slow and weighty with pauses between
    phrases: (beat, pitch, strength); beats at 76 a minute."""
    p = []
    # the opening call: low open strings struck hard, then the answer climbing
    p += [(0, "C3", 1.0), (1.5, "F3", 0.8), (2, "C3", 0.7), (3, "F3", 1.0), (3.5, "F#3", 0.6), (4, "F3", 0.9)]
    p += [(6, "Bb3", 0.8), (6.5, "C4", 0.9), (7, "C#4", 0.7), (7.5, "C4", 0.6), (8, "Bb3", 0.8), (9, "F3", 1.0)]
    # a lament that leans on the half step
    p += [(11, "C4", 0.9), (11.75, "C#4", 0.7), (12, "C4", 0.8), (13, "Bb3", 0.7), (13.5, "F#3", 0.7), (14, "F3", 0.9)]
    p += [(15.5, "C3", 0.6), (16, "F3", 1.0), (17, "F4", 0.7), (17.5, "C4", 0.7), (18, "C#4", 0.8), (19, "C4", 0.9)]
    # the rush: quick strokes gather to a strong close on the low string
    p += [(21, "F3", 0.7), (21.5, "F#3", 0.6), (22, "Bb3", 0.7), (22.5, "C4", 0.8), (23, "C#4", 0.7), (23.5, "C4", 0.7),
          (24, "Bb3", 0.8), (24.5, "F#3", 0.6), (25, "F3", 1.0), (26.5, "C3", 0.8), (27, "F3", 1.0)]
    p += [(29, "C4", 0.6), (29.5, "Bb3", 0.55), (30, "F3", 0.8)]
    return p, 32


@sound("shamisen/melody1.mp3")
def melody1(job):
    """The puppet game's music: a futozao shamisen playing a loop in the manner of gidayu."""
    phrases, beats = _gidayu_phrases()
    beat = 60 / 76
    score = _Score(beats * beat)
    for b, pitch, vel in phrases:
        _futozao(score, b * beat, pitch, vel)
    mix = S.filt(S.filt(score.buf, "highpass", 70), "lowpass", 5200)
    wav = job.synth(mix, "mix.wav", -6)
    wet = job.sox(wav, "wet.wav", "reverb", "30", "50", "60")
    return _loop_loud(job, wet, "final.wav", score.seconds)


def _loop_loud(job, wav, name: str, seconds: float):
    """The reverb's tail folded onto the start of the loop, cut to the loop's length and levelled."""
    xs = _read(wav)
    n = int(round(seconds * S.RATE))
    loop_ = xs[:n] + [0.0] * max(0, n - len(xs))
    for i, v in enumerate(xs[n:]):
        loop_[i % n] += v
    return _write_loud(job, loop_, name)


def _taiko(seconds: float, low: float, vel: float, seed: int):
    """A stick on a big drum: a low, falling boom with the slap of the head."""
    rng = random.Random(seed)
    n = int(seconds * S.RATE)
    out, ph = [0.0] * n, 0.0
    for i in range(n):
        t = i / S.RATE
        ph += 2 * math.pi * low * (1 + 0.5 * math.exp(-t / 0.03)) / S.RATE
        out[i] = vel * math.sin(ph) * math.exp(-t / 0.22)
    S.mix(out, S.filt(S.shape(S.noise(0.05, rng), S.env_ad(0.0005, 0.01)), "lowpass", 900), 0, 0.5 * vel)
    return out


def _fue(freq: float, seconds: float, seed: int):
    """A bamboo flute: a breathy tone with a gentle vibrato that grows on long notes."""
    rng = random.Random(seed)
    env = S.env_adsr(0.06, 0.1, 0.8, seconds - 0.12, 0.12)
    tone_ = S.tone(lambda t: freq * (1 + 0.006 * min(1.0, t / 0.4) * math.sin(2 * math.pi * 5.2 * t)), seconds,
                   ((1, 1.0), (2, 0.12), (3, 0.05)), env)
    breath = S.filt(S.shape(S.noise(seconds, rng), env), "bandpass", freq * 2, 2.0)
    return [a + 0.15 * b for a, b in zip(tone_, breath)]


@sound("games/kabukibgm.mp3")
def kabukibgm(job):
    """The beat game's music, in the manner of the offstage geza band: a bright hosozao
    ostinato, the big drum and the shime drum keeping the pulse, and a bamboo flute over them,
    in the yo mode on D (D E G A B); a loop of 32 beats at 112 a minute."""
    beat = 60 / 112
    beats = 32
    score = _Score(beats * beat)
    riff = [(0, "D4"), (0.5, "A3"), (1, "D4"), (1.5, "E4"), (2, "G4"), (2.5, "E4"), (3, "D4"), (3.5, "A3")]
    answer = [(0, "G4"), (0.5, "E4"), (1, "G4"), (1.5, "A4"), (2, "B4"), (2.5, "A4"), (3, "G4"), (3.5, "E4")]
    for bar in range(8):
        notes = riff if bar % 4 in (0, 1) else answer
        for b, pitch in notes:
            _hosozao(score, (bar * 4 + b) * beat, pitch, 0.9 if b in (0, 2) else 0.6)
    for bar in range(8):
        for b, vel in ((0, 1.0), (2, 0.7), (3.5, 0.5)) if bar % 2 == 0 else ((0, 1.0), (1.5, 0.6), (2, 0.8), (3, 0.6)):
            score.note((bar * 4 + b) * beat, ("taiko", vel), lambda v=vel: _taiko(0.9, 62, v, 90))
        for b in (1, 3):
            score.note((bar * 4 + b) * beat, ("shime",), lambda: _strike(((330, 0.05, 1.0), (760, 0.03, 0.5)), 0.3, 3,
                                                                          2500, 91))
    melody = [(0, "A5", 3), (3, "B5", 1), (4, "A5", 2), (6, "G5", 2), (8, "E5", 3), (11, "G5", 1), (12, "A5", 4),
              (16, "D6", 2), (18, "B5", 2), (20, "A5", 2), (22, "G5", 2), (24, "E5", 2), (26, "G5", 2), (28, "A5", 4)]
    for b, pitch, length in melody:
        score.add(b * beat, _fue(NOTE[pitch], length * beat * 0.95, int(NOTE[pitch])), 0.22)
    mix = S.filt(score.buf, "highpass", 50)
    wav = job.synth(mix, "mix.wav", -6)
    wet = job.sox(wav, "wet.wav", "reverb", "25", "50", "50")
    return _loop_loud(job, wet, "final.wav", score.seconds)
