#!/usr/bin/python3
"""Makes the game's sounds: synthesised by recipes, finished with sox, encoded with lame.

  sfxgen.py list SRC_DIR
      every sound SRC_DIR makes, as paths below "SFX/", one a line
  sfxgen.py make SRC_DIR NAME OUT.mp3 WORK_DIR
      one sound
  sfxgen.py check FILE.mp3 MAX_SECONDS
      length, peak and loudness of an MP3 as sox measures them; fails when it is longer than
      MAX_SECONDS, clipped or silent

SRC_DIR holds recipes.py (a dict SOUNDS mapping a name such as "system/maru.mp3" to a
function that makes the sound) and, under files/, recorded sounds (.wav, .flac, .ogg) that
are only encoded: files/games/ki.wav becomes "games/ki.mp3".
"""

from __future__ import annotations

import importlib.util
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import synth  # noqa: E402

RECORDED = (".wav", ".flac", ".ogg")


class Job:
    """What a recipe works with: a scratch folder and the tools, run deterministically."""

    def __init__(self, work: str):
        self.work = work
        os.makedirs(work, exist_ok=True)

    def path(self, name: str) -> str:
        return os.path.join(self.work, name)

    def synth(self, samples, name: str, peak_db: float = -1.0) -> str:
        p = self.path(name)
        synth.write(p, samples, peak_db)
        return p

    @staticmethod
    def length(path: str) -> float:
        return length(path)

    def sox(self, src: str, dst: str, *effects: str) -> str:
        """sox in repeatable mode and without dither, so the output is the same every build."""
        args = ["sox", "-R", "-D", src, "-r", str(synth.RATE), "-c", "1", "-b", "16", self.path(dst)]
        subprocess.run(args + [str(e) for e in effects], check=True)
        return self.path(dst)

    def finish(self, src: str, dst: str, max_seconds: float, fade_out: float, *after: str) -> str:
        """Cuts a sound to at most max_seconds and fades its end out over fade_out seconds."""
        n = min(length(src) - 0.0002, max_seconds)
        return self.sox(src, dst, "trim", "0", f"{n:.4f}", "fade", "q", "0.003", f"{n:.4f}",
                        f"{min(fade_out, n / 2):.4f}", *after)

    def espeak(self, text: str, dst: str, voice: str = "ja", speed: int = 300, pitch: int = 60) -> str:
        subprocess.run(["espeak-ng", "-v", voice, "-s", str(speed), "-p", str(pitch), "-w", self.path(dst), text],
                       check=True, stdout=subprocess.DEVNULL)
        return self.path(dst)


def length(path: str) -> float:
    import wave
    with wave.open(path) as w:
        return w.getnframes() / w.getframerate()


def load(src_dir: str) -> dict:
    sounds: dict = {}
    rec = os.path.join(src_dir, "recipes.py")
    if os.path.exists(rec):
        sys.path.insert(0, os.path.abspath(src_dir))
        spec = importlib.util.spec_from_file_location("recipes", rec)
        mod = importlib.util.module_from_spec(spec)
        spec.loader.exec_module(mod)
        sounds.update(mod.SOUNDS)
    files = os.path.join(src_dir, "files")
    for root, _, names in os.walk(files):
        for fn in sorted(names):
            base, ext = os.path.splitext(fn)
            if ext.lower() in RECORDED:
                rel = os.path.relpath(os.path.join(root, base), files).replace(os.sep, "/") + ".mp3"
                if rel in sounds:
                    raise SystemExit(f"{rel} is both a recipe and a recorded file")
                sounds[rel] = os.path.join(root, fn)
    return dict(sorted(sounds.items()))


def make(src_dir: str, name: str, out: str, work: str):
    sounds = load(src_dir)
    if name not in sounds:
        raise SystemExit(f"no sound {name} in {src_dir}")
    job = Job(os.path.join(work, name.replace("/", "_")))
    recipe = sounds[name]
    bitrate = 96
    if isinstance(recipe, str):
        wav = job.sox(recipe, "final.wav")
    else:
        wav = recipe(job)
        bitrate = getattr(recipe, "bitrate", bitrate)
    os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
    tmp = out + ".tmp"
    subprocess.run(["lame", "--quiet", "--noreplaygain", "-m", "m", "-b", str(bitrate), wav, tmp], check=True)
    os.replace(tmp, out)


def measure(path: str) -> dict:
    """sox's own figures for a file: length (s), peak and RMS amplitude (0 to 1)."""
    r = subprocess.run(["sox", path, "-n", "stat"], capture_output=True, text=True, check=True)
    vals = {}
    for key, label in (("length", "Length (seconds)"), ("peak", "Maximum amplitude"),
                       ("trough", "Minimum amplitude"), ("rms", "RMS     amplitude")):
        m = re.search(re.escape(label) + r":\s*(-?[0-9.]+)", r.stderr)
        vals[key] = float(m.group(1)) if m else float("nan")
    vals["peak"] = max(vals["peak"], -vals["trough"])
    return vals


def check(path: str, max_seconds: float) -> list[str]:
    v = measure(path)
    problems = []
    if not v["length"] <= max_seconds:
        problems.append(f"{v['length']:.3f} s long, over {max_seconds} s")
    if not v["peak"] < 0.999:
        problems.append(f"clipped (peak {v['peak']:.3f})")
    if not v["rms"] > 0.01:
        problems.append(f"nearly silent (RMS {v['rms']:.4f})")
    return problems


def main():
    cmd = sys.argv[1] if len(sys.argv) > 1 else ""
    if cmd == "list" and len(sys.argv) == 3:
        print("\n".join(load(sys.argv[2])))
    elif cmd == "make" and len(sys.argv) == 6:
        make(*sys.argv[2:6])
    elif cmd == "check" and len(sys.argv) == 4:
        v = measure(sys.argv[2])
        problems = check(sys.argv[2], float(sys.argv[3]))
        print(f"{sys.argv[2]}: {v['length']:.3f} s, peak {v['peak']:.3f}, RMS {v['rms']:.3f}"
              + ("" if not problems else " -- " + "; ".join(problems)))
        sys.exit(1 if problems else 0)
    else:
        print(__doc__, file=sys.stderr)
        sys.exit(2)


if __name__ == "__main__":
    main()
