"""Recipes of the game's synthesised sounds: name below "SFX/" -> function(job) -> final WAV.

Every recipe is deterministic (seeded randomness, sox in repeatable mode), so a rebuild makes
the same bytes. art/README.md says how long each kind of sound may be; the art tests check it.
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
        return job.finish(shaped, "final.wav", 0.09, 0.035, "norm", "-3")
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
    return job.finish(wet, "final.wav", 1.1, 0.25, "norm", "-1.5")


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
    wav = job.synth(out, "buzz.wav", -3)
    return job.sox(wav, "final.wav", "norm", "-1.5")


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
        return job.finish(wet, "final.wav", seconds, 0.4, "norm", "-2")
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
    wav = job.synth(out, "slide.wav", -3)
    return job.sox(wav, "final.wav", "norm", "-2")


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
    return job.finish(wet, "final.wav", 1.45, 0.2, "norm", "-2")


@sound("system/shock3.mp3")
def shock3(job):
    """A cartoon spring: "boi-oi-oing", wobbling down."""
    dur = 0.9

    def f(t):
        wob = 0.35 * math.exp(-t / 0.35) * math.sin(2 * math.pi * 11 * t)
        return 330 * (0.55 ** (t / dur)) * (1 + wob)
    out = S.tone(f, dur, ((1, 1.0), (2, 0.25), (3, 0.1)), S.env_ad(0.005, 0.32))
    wav = job.synth(out, "spring.wav", -3)
    return job.sox(wav, "final.wav", "norm", "-2")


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
        cut = job.finish(level, "cut.wav", dur, 0.2, "norm", "-2.5")
        return _level(job, cut, "final.wav", -17.0, -2.0)
    return make


def _level(job, src: str, dst: str, rms_db: float, peak_db: float) -> str:
    """Brings a sound to a loudness, as far as its peak allows, so that a run of notes is even."""
    import wave
    with wave.open(src) as w:
        raw = w.readframes(w.getnframes())
    xs = [int.from_bytes(raw[i:i + 2], "little", signed=True) / 32768 for i in range(0, len(raw), 2)]
    rms = math.sqrt(sum(v * v for v in xs) / len(xs))
    gain = min(rms_db - 20 * math.log10(rms), peak_db - 20 * math.log10(S.peak(xs)))
    return job.sox(src, dst, "gain", f"{gain:.2f}")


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
    return job.finish(wet, "final.wav", 0.5, 0.15, "norm", "-2")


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
    return job.finish(wet, "final.wav", 1.2, 0.35, "norm", "-1.5")
