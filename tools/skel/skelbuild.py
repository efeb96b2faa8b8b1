#!/usr/bin/python3
"""Builds skeleton folders from their descriptions (standard library and rsvg-convert only).

  skelbuild.py list DESC_DIR
      the skeleton folders the descriptions define, one a line
  skelbuild.py build DESC_DIR FOLDER OUT_DIR WORK_DIR
      OUT_DIR/skeleton.json, skeleton.atlas and the atlas pages; page SVGs go to WORK_DIR
  skelbuild.py preview DESC_DIR FOLDER OUT.png [--skins a,b] [--anims a,b] [--times 0,0.5] [--hair h]
      a sheet of poses drawn from the description itself (no runtime), to look at while drawing

A description is a Python module in DESC_DIR with a dict FOLDERS mapping a folder name to a
function that returns a skelkit Skeleton.
"""

from __future__ import annotations

import argparse
import importlib.util
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from skelkit import atlas, pose  # noqa: E402
from skelkit.geom import fmt  # noqa: E402


def load_folders(desc_dir: str) -> dict:
    sys.path.insert(0, os.path.abspath(desc_dir))
    folders = {}
    for fn in sorted(os.listdir(desc_dir)):
        if not fn.endswith(".py") or fn.startswith("_"):
            continue
        spec = importlib.util.spec_from_file_location(fn[:-3], os.path.join(desc_dir, fn))
        mod = importlib.util.module_from_spec(spec)
        sys.modules[fn[:-3]] = mod
        spec.loader.exec_module(mod)
        for name, fn_ in getattr(mod, "FOLDERS", {}).items():
            if name in folders:
                raise SystemExit(f"{fn}: skeleton folder {name} is defined twice")
            folders[name] = fn_
    return folders


def skin_order(sk) -> list[str]:
    """Costume skins first, in the order described, so that the first skin is a whole figure
    whichever way a reader counts; "default" (the shared parts) last."""
    return [s for s in sk.skins if s != "default"] + (["default"] if "default" in sk.skins else [])


def write(path: str, data, binary=False):
    d = os.path.dirname(path) or "."
    fd, tmp = tempfile.mkstemp(dir=d, prefix=".tmp-")
    with os.fdopen(fd, "wb" if binary else "w", **({} if binary else {"encoding": "utf-8"})) as f:
        f.write(data)
    os.chmod(tmp, 0o644)
    os.replace(tmp, path)


def rasterise(svg_path: str, png_path: str):
    tmp = png_path + ".tmp.png"
    subprocess.run(["rsvg-convert", "-o", tmp, svg_path], check=True)
    os.replace(tmp, png_path)


def setup_bounds(sk, skin):
    world, slots = pose.pose(sk, None, 0)
    xs, ys = [], []
    for s in sk.slots:
        part = sk.lookup(skin, s.name, slots[s.name][0])
        if part is None:
            continue
        b = part.drawing.bounds
        m = world[s.bone]
        for x, y in ((b.x0, b.y0), (b.x1, b.y0), (b.x0, b.y1), (b.x1, b.y1)):
            wx, wy = m.apply(x, -y)
            xs.append(wx)
            ys.append(wy)
    return min(xs), min(ys), max(xs) - min(xs), max(ys) - min(ys)


def build(desc_dir, folder, out_dir, work_dir):
    sk = load_folders(desc_dir)[folder]()
    sk.validate()
    order = skin_order(sk)
    regions, names = atlas.collect_regions(sk, order)
    sizes = atlas.pack(regions)
    os.makedirs(out_dir, exist_ok=True)
    os.makedirs(work_dir, exist_ok=True)
    for i, size in enumerate(sizes):
        svg = os.path.join(work_dir, atlas.page_name(i)[:-4] + ".svg")
        write(svg, atlas.page_svg(sk, regions, i, size))
        rasterise(svg, os.path.join(out_dir, atlas.page_name(i)))
    # Pages left over from an earlier, larger layout would be shipped for nothing.
    for fn in os.listdir(out_dir):
        if fn.startswith("skeleton") and fn.endswith(".png") and fn not in {atlas.page_name(i) for i in range(len(sizes))}:
            os.remove(os.path.join(out_dir, fn))
    write(os.path.join(out_dir, "skeleton.atlas"), atlas.atlas_text(regions, sizes))
    first = order[0]
    write(os.path.join(out_dir, "skeleton.json"), sk.to_json(names, setup_bounds(sk, first), order))
    px = sum(w * h for w, h in sizes)
    print(f"{folder}: {len(regions)} regions on {len(sizes)} page(s) "
          f"{', '.join(f'{w}x{h}' for w, h in sizes)} ({px / 1e6:.1f} Mpx)")


def preview(desc_dir, folder, out_png, skins, anims, times, hair, cell=300):
    sk = load_folders(desc_dir)[folder]()
    skins = skins or [s for s in sk.skins if s != "default"]
    anims = anims or [None]
    times = times or [0.0]
    cols = len(anims) * len(times)
    rows = len(skins)
    hairs = hair.split("+") if hair else [None]
    w, h = cols * cell, rows * cell + 30
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}">',
           f'<rect width="{w}" height="{h}" fill="#efe4c8"/>']
    for ci in range(cols):
        a, t = anims[ci // len(times)], times[ci % len(times)]
        out.append(f'<text x="{ci * cell + 8}" y="20" font-family="sans-serif" font-size="16" '
                   f'fill="#3e2418">{a or "setup"} {t:g}s</text>')
    for ri, skin in enumerate(skins):
        for ci in range(cols):
            a, t = anims[ci // len(times)], times[ci % len(times)]
            anim = sk.animations.get(a) if a else None
            overlay = None
            if a == "talk":
                anim, overlay = sk.animations.get("idle"), sk.animations[a]
            x0, y0 = ci * cell, 30 + ri * cell
            out.append(f'<rect x="{x0 + 2}" y="{y0 + 2}" width="{cell - 4}" height="{cell - 4}" rx="10" '
                       f'fill="#f7efdc"/>')
            out.append(f'<g transform="translate({x0 + cell / 2} {y0 + cell - 22}) scale({fmt(cell / 320)})">')
            out.append('<ellipse cx="0" cy="0" rx="60" ry="6" fill="#000" opacity="0.05"/>')
            out.append(pose.pose_svg(sk, skin, anim, t, f"c{ri}_{ci}_", overlay, hairs[ri % len(hairs)]))
            out.append("</g>")
            if ci == 0:
                out.append(f'<text x="{x0 + 8}" y="{y0 + 22}" font-family="sans-serif" font-size="15" '
                           f'fill="#3e2418">{skin}</text>')
    out.append("</svg>")
    tmp = out_png + ".svg"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write("".join(out))
    subprocess.run(["rsvg-convert", "-o", out_png, tmp], check=True)
    os.remove(tmp)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = ap.add_subparsers(dest="cmd", required=True)
    p = sub.add_parser("list")
    p.add_argument("desc_dir")
    p = sub.add_parser("build")
    for a in ("desc_dir", "folder", "out_dir", "work_dir"):
        p.add_argument(a)
    p = sub.add_parser("preview")
    for a in ("desc_dir", "folder", "out_png"):
        p.add_argument(a)
    p.add_argument("--skins", default="")
    p.add_argument("--anims", default="")
    p.add_argument("--times", default="")
    p.add_argument("--hair", default="")
    p.add_argument("--cell", type=int, default=300)
    args = ap.parse_args()
    split = lambda s: [x for x in s.split(",") if x]
    if args.cmd == "list":
        print("\n".join(load_folders(args.desc_dir)))
    elif args.cmd == "build":
        build(args.desc_dir, args.folder, args.out_dir, args.work_dir)
    else:
        preview(args.desc_dir, args.folder, args.out_png, split(args.skins), split(args.anims),
                [float(x) for x in split(args.times)], args.hair or None, args.cell)


if __name__ == "__main__":
    main()
