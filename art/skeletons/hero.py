"""The hero, in his three views: "char-f" (front), "char-l" and "char-r" (side).

Both side views are drawn facing right: the game shows the right view as it is and the left
view mirrored (flipX), so the mirrored one faces left. He stands about 262 units tall, the
root bone at his feet.
"""

from __future__ import annotations

import _hair
import _herobody as B
from _rig import bones_from_figure, complete_keys, face, talk
from skelkit.model import EASE, EASE_IN, EASE_OUT, LINEAR, Skeleton, loop

SKINS = [c.name for c in B.COSTUMES]
BASE = ["idle", "walk", "sitting", "jump", "troubled", "happy", "hungryidle", "hungrywalk", "hungrysitting"]
FAR_TINT = "d8cfcaff"   # the far arm and leg of a side view sit in shadow

TREE = [("root", None), ("shadow", "root"), ("hip", "root"), ("legA", "hip"), ("legB", "hip"),
        ("skirt", "hip"), ("torso", "hip"), ("armA", "torso"), ("armB", "torso"), ("head", "torso")]


def build(view: str, name: str) -> Skeleton:
    sk = Skeleton(name)
    bones_from_figure(sk, TREE, B.BONES[view])
    side = view == "s"
    order = (["shadow", "armA", "legA", "legB", "skirt", "torso", "head", "eyes", "brows", "mouth", "hair",
              "armB", "overlay", "fx", "sweat"] if side else
             ["shadow", "legA", "legB", "skirt", "torso", "overlay", "head", "eyes", "brows", "mouth", "hair",
              "armA", "armB", "fx", "sweat"])
    bone_of = {"shadow": "shadow", "armA": "armA", "armB": "armB", "legA": "legA", "legB": "legB",
               "skirt": "skirt", "torso": "torso", "overlay": "torso"}
    setup = {"shadow": "shadow", "armA": "armA", "armB": "armB", "legA": "legA", "legB": "legB", "skirt": "skirt",
             "torso": "torso", "overlay": "overlay", "head": "head", "eyes": "eyes", "brows": "brows",
             "mouth": "mouth", "hair": "hair6"}
    for s in order:
        color = FAR_TINT if side and s in ("armA", "legA") else "ffffffff"
        sk.slot(s, bone_of.get(s, "head"), setup.get(s), color)

    for c in B.COSTUMES:
        sk.attach(c.name, "torso", "torso", B.torso(view, c))
        sk.attach(c.name, "skirt", "skirt", B.skirt(view, c))
        sk.attach(c.name, "skirt", "skirt-sit", B.skirt_sit(view, c))
        sk.attach(c.name, "overlay", "overlay", B.overlay(view, c))
        for w in "AB":
            sk.attach(c.name, "arm" + w, "arm" + w, B.arm(view, c, w))
            sk.attach(c.name, "leg" + w, "leg" + w, B.leg(view, c, w))
            sk.attach(c.name, "leg" + w, f"leg{w}-sit", B.leg_sit(view, c, w))

    sk.attach("default", "shadow", "shadow", B.shadow())
    sk.attach("default", "head", "head", B.head(view))
    for k in ("open", "blink", "happy", "tired", "wide"):
        sk.attach("default", "eyes", "eyes" if k == "open" else "eyes-" + k, B.eyes(view, k))
    for k in ("normal", "troubled", "happy", "down"):
        sk.attach("default", "brows", "brows" if k == "normal" else "brows-" + k, B.brows(view, k))
    for k in ("smile", "open", "o", "wide", "wavy", "tired"):
        sk.attach("default", "mouth", "mouth" if k == "smile" else "mouth-" + k, B.mouth(view, k))
    for i, style in enumerate(_hair.STYLES, 1):
        sk.attach("default", "hair", f"hair{i}", style(view))
    sk.attach("default", "sweat", "sweat", B.fx(view, "sweat"))
    for k in ("gloom", "joy"):
        sk.attach("default", "fx", "fx-" + k, B.fx(view, k))

    if not side:
        sk.slot_by_name("overlay").attachment = None  # the front view's wings are part of the torso
    (_side_anims if side else _front_anims)(sk)
    talk(sk)
    complete_keys(sk, BASE, keep_out={"hair"})
    return sk


def _face(a, eyes="eyes", brows="brows", mouth="mouth", fx=None, sweat=None, blink=None):
    face(a, eyes, brows, mouth, fx, blink or (), sweat=sweat)


def _lower(a, sit: bool, front: bool):
    if sit:
        a.attach("skirt", [(0, "skirt-sit")])
        a.attach("legA", [(0, None if front else "legA-sit")])
        a.attach("legB", [(0, None if front else "legB-sit")])
        a.translate("hip", [(0, (0, -B.SIT_DROP))])
        a.scale("shadow", [(0, (1.3, 1.1))])
    else:
        a.attach("skirt", [(0, "skirt")])
        a.attach("legA", [(0, "legA")])
        a.attach("legB", [(0, "legB")])


def _breathe(a, dur, depth=0.025, head=1.5):
    a.scale("torso", loop(dur, [(1, 1), (1 + depth * 0.3, 1 + depth)]))
    a.translate("head", loop(dur, [(0, 0), (0, head)]))


# --- front view -------------------------------------------------------------------------

def _front_anims(sk):
    a = sk.animation("idle")
    _lower(a, False, True)
    _face(a, blink=[1.9])
    _breathe(a, 2.4)
    a.rotate("head", loop(2.4, [0, 2.5, 0, -1.5]))
    a.rotate("armA", loop(2.4, [0, -3]))
    a.rotate("armB", loop(2.4, [0, 3]))

    a = sk.animation("walk")
    _lower(a, False, True)
    _face(a, mouth="mouth")
    d = 0.7
    a.translate("legA", loop(d, [(0, 0), (0, 8), (0, 0), (0, 0)]))
    a.translate("legB", loop(d, [(0, 0), (0, 0), (0, 0), (0, 8)]))
    a.rotate("legA", loop(d, [0, -6, 0, 3]))
    a.rotate("legB", loop(d, [0, -3, 0, 6]))
    a.translate("hip", loop(d, [(0, 0), (0, 5), (0, 0), (0, 5)]))
    a.rotate("hip", loop(d, [0, 2.5, 0, -2.5]))
    a.rotate("torso", loop(d, [0, -2, 0, 2]))
    a.rotate("armA", loop(d, [0, -10, 0, 10]))
    a.rotate("armB", loop(d, [0, -10, 0, 10]))
    a.rotate("head", loop(d, [0, -2, 0, 2]))
    a.scale("shadow", loop(d, [(1, 1), (0.94, 1), (1, 1), (0.94, 1)]))

    a = sk.animation("sitting")
    _lower(a, True, True)
    _face(a, blink=[1.6])
    _breathe(a, 2.4)
    a.rotate("armA", loop(2.4, [30, 28]))
    a.rotate("armB", loop(2.4, [-30, -28]))
    a.rotate("head", loop(2.4, [0, 3, 0, -2]))

    a = sk.animation("jump")
    _lower(a, False, True)
    _face(a, "eyes-happy", "brows-happy", "mouth-wide", fx="fx-joy")
    _jump(a, arms=(-118, 118), legs=(-22, 22), tuck=(0, 0))

    a = sk.animation("happy")
    _lower(a, False, True)
    _face(a, "eyes-happy", "brows-happy", "mouth-wide", fx="fx-joy")
    d = 1.0
    a.translate("hip", loop(d, [(0, 0), (0, 14), (0, 0), (0, 14)], EASE_OUT))
    a.scale("hip", loop(d, [(1.04, 0.96), (0.98, 1.03), (1.04, 0.96), (0.98, 1.03)]))
    a.rotate("armA", loop(d, [-100, -122, -100, -122]))
    a.rotate("armB", loop(d, [122, 100, 122, 100]))
    a.rotate("head", loop(d, [0, 5, 0, -5]))
    a.scale("shadow", loop(d, [(1, 1), (0.8, 0.9), (1, 1), (0.8, 0.9)]))

    a = sk.animation("troubled")
    _lower(a, False, True)
    _face(a, "eyes", "brows-troubled", "mouth-wavy", sweat="sweat", blink=[1.2])
    d = 1.6
    a.rotate("head", loop(d, [-5, 5]))
    a.rotate("torso", loop(d, [-1.5, 1.5]))
    a.rotate("armB", loop(d, [132, 142, 130, 142]))
    a.rotate("armA", loop(d, [6, 4]))

    a = sk.animation("hungryidle")
    _lower(a, False, True)
    _face(a, "eyes-tired", "brows-down", "mouth-tired", fx="fx-gloom", blink=[2.2])
    d = 2.8
    a.translate("hip", loop(d, [(0, -3), (0, -4)]))
    a.scale("torso", loop(d, [(1.02, 0.96), (1.02, 0.975)]))
    a.translate("head", loop(d, [(0, -6), (0, -4)]))
    a.rotate("head", loop(d, [7, 10]))
    a.rotate("armA", loop(d, [-3, -5]))
    a.rotate("armB", loop(d, [-26, -30]))

    a = sk.animation("hungrywalk")
    _lower(a, False, True)
    _face(a, "eyes-tired", "brows-down", "mouth-tired", fx="fx-gloom")
    d = 1.1
    a.translate("legA", loop(d, [(0, 0), (0, 4), (0, 0), (0, 0)]))
    a.translate("legB", loop(d, [(0, 0), (0, 0), (0, 0), (0, 4)]))
    a.translate("hip", loop(d, [(0, -3), (0, -1), (0, -3), (0, -1)]))
    a.rotate("hip", loop(d, [0, 3, 0, -3]))
    a.scale("torso", loop(d, [(1.02, 0.97), (1.02, 0.97)]))
    a.translate("head", loop(d, [(0, -6), (0, -5), (0, -6), (0, -5)]))
    a.rotate("head", loop(d, [6, 9, 6, 3]))
    a.rotate("armA", loop(d, [-2, -6, -2, 2]))
    a.rotate("armB", loop(d, [2, -2, 2, 6]))

    a = sk.animation("hungrysitting")
    _lower(a, True, True)
    _face(a, "eyes-tired", "brows-down", "mouth-tired", fx="fx-gloom")
    d = 3.2
    a.scale("torso", loop(d, [(1.02, 0.97), (1.02, 0.985)]))
    a.translate("head", loop(d, [(0, -5), (0, -9), (0, -5)]))
    a.rotate("head", loop(d, [4, 12, 8]))
    a.rotate("armA", loop(d, [34, 32]))
    a.rotate("armB", loop(d, [-34, -32]))


def _jump(a, arms, legs, tuck, crouch_arms=(-20, 20)):
    d = 0.9
    a.translate("hip", [(0, (0, 0), EASE), (0.12, (0, -9), EASE_OUT), (0.42, (0, 56), EASE_IN),
                        (0.72, (0, 0), EASE), (0.8, (0, -6), EASE), (d, (0, 0))])
    a.scale("hip", [(0, (1, 1)), (0.12, (1.08, 0.9)), (0.3, (0.95, 1.07)), (0.6, (1, 1)), (0.76, (1.07, 0.92)),
                    (d, (1, 1))])
    a.rotate("armA", [(0, 0), (0.12, crouch_arms[0]), (0.3, arms[0]), (0.6, arms[0] * 0.9), (0.8, -10), (d, 0)])
    a.rotate("armB", [(0, 0), (0.12, crouch_arms[1]), (0.3, arms[1]), (0.6, arms[1] * 0.9), (0.8, 10), (d, 0)])
    a.rotate("legA", [(0, 0), (0.2, 0), (0.42, legs[0]), (0.68, 0), (d, 0)])
    a.rotate("legB", [(0, 0), (0.2, 0), (0.42, legs[1]), (0.68, 0), (d, 0)])
    a.translate("legA", [(0, (0, 0)), (0.2, (0, 0)), (0.42, (0, tuck[0])), (0.68, (0, 0)), (d, (0, 0))])
    a.translate("legB", [(0, (0, 0)), (0.2, (0, 0)), (0.42, (0, tuck[1])), (0.68, (0, 0)), (d, (0, 0))])
    a.rotate("head", [(0, 0), (0.12, -3), (0.42, 4), (0.72, 0), (d, 0)])
    a.scale("shadow", [(0, (1, 1)), (0.12, (1.08, 1)), (0.42, (0.55, 0.6)), (0.72, (1, 1)), (0.8, (1.1, 1)),
                       (d, (1, 1))])


# --- side view (facing right) -----------------------------------------------------------

def _side_anims(sk):
    a = sk.animation("idle")
    _lower(a, False, False)
    _face(a, blink=[1.9])
    _breathe(a, 2.4)
    a.rotate("head", loop(2.4, [0, 2, 0, -1]))
    a.rotate("armB", loop(2.4, [0, 3]))
    a.rotate("armA", loop(2.4, [0, -2]))

    _side_walk(sk.animation("walk"), 0.7, 24, 18, 5, lean=-3, head=0, tired=False)

    a = sk.animation("sitting")
    _lower(a, True, False)
    _face(a, blink=[1.6])
    _breathe(a, 2.4)
    a.rotate("armB", loop(2.4, [28, 26]))
    a.rotate("armA", loop(2.4, [22, 20]))
    a.rotate("head", loop(2.4, [0, 2, 0, -1]))

    a = sk.animation("jump")
    _lower(a, False, False)
    _face(a, "eyes-happy", "brows-happy", "mouth-wide", fx="fx-joy")
    _jump(a, arms=(40, 55), legs=(-28, 34), tuck=(4, 8), crouch_arms=(-30, -35))

    a = sk.animation("happy")
    _lower(a, False, False)
    _face(a, "eyes-happy", "brows-happy", "mouth-wide", fx="fx-joy")
    d = 1.0
    a.translate("hip", loop(d, [(0, 0), (0, 14), (0, 0), (0, 14)], EASE_OUT))
    a.scale("hip", loop(d, [(1.04, 0.96), (0.98, 1.03), (1.04, 0.96), (0.98, 1.03)]))
    a.rotate("armB", loop(d, [50, -25, 50, -25]))
    a.rotate("armA", loop(d, [-25, 45, -25, 45]))
    a.rotate("legB", loop(d, [0, 10, 0, 10]))
    a.rotate("legA", loop(d, [0, -8, 0, -8]))
    a.rotate("head", loop(d, [0, 5, 0, -2]))
    a.scale("shadow", loop(d, [(1, 1), (0.8, 0.9), (1, 1), (0.8, 0.9)]))

    a = sk.animation("troubled")
    _lower(a, False, False)
    _face(a, "eyes", "brows-troubled", "mouth-wavy", sweat="sweat", blink=[1.2])
    d = 1.6
    a.rotate("head", loop(d, [-4, 6]))
    a.rotate("torso", loop(d, [1, -1]))
    a.rotate("armB", loop(d, [-128, -118, -130, -118]))
    a.rotate("armA", loop(d, [-4, -2]))

    a = sk.animation("hungryidle")
    _lower(a, False, False)
    _face(a, "eyes-tired", "brows-down", "mouth-tired", fx="fx-gloom", blink=[2.2])
    d = 2.8
    a.translate("hip", loop(d, [(0, -3), (0, -4)]))
    a.rotate("torso", loop(d, [-6, -8]))
    a.translate("head", loop(d, [(2, -6), (3, -7)]))
    a.rotate("head", loop(d, [-10, -13]))
    a.rotate("armB", loop(d, [16, 18]))
    a.rotate("armA", loop(d, [10, 12]))

    _side_walk(sk.animation("hungrywalk"), 1.1, 12, 6, 2, lean=-8, head=-12, tired=True)

    a = sk.animation("hungrysitting")
    _lower(a, True, False)
    _face(a, "eyes-tired", "brows-down", "mouth-tired", fx="fx-gloom")
    d = 3.2
    a.rotate("torso", loop(d, [-6, -9, -7]))
    a.translate("head", loop(d, [(2, -5), (4, -9), (3, -6)]))
    a.rotate("head", loop(d, [-8, -16, -11]))
    a.rotate("armB", loop(d, [30, 28]))
    a.rotate("armA", loop(d, [24, 22]))


def _side_walk(a, d, leg, arm, lift, lean, head, tired):
    _lower(a, False, False)
    if tired:
        _face(a, "eyes-tired", "brows-down", "mouth-tired", fx="fx-gloom")
    else:
        _face(a)
    # near leg B strides forward at the start; the swinging leg lifts as it passes
    a.rotate("legB", loop(d, [leg, 0, -leg, 0]))
    a.rotate("legA", loop(d, [-leg, 0, leg, 0]))
    a.translate("legB", loop(d, [(0, 0), (0, 0), (0, 0), (0, lift)]))
    a.translate("legA", loop(d, [(0, 0), (0, lift), (0, 0), (0, 0)]))
    a.translate("hip", loop(d, [(0, -1), (0, lift * 0.8), (0, -1), (0, lift * 0.8)]))
    a.rotate("torso", loop(d, [lean, lean - 1.5, lean, lean - 1.5]))
    a.rotate("skirt", loop(d, [leg * 0.2, 0, -leg * 0.2, 0]))
    a.rotate("armB", loop(d, [-arm, 0, arm, 0]))
    a.rotate("armA", loop(d, [arm * 0.8, 0, -arm * 0.8, 0]))
    a.rotate("head", loop(d, [head, head + 2, head, head + 2]))
    if tired:
        a.translate("head", loop(d, [(2, -6), (2, -5), (2, -6), (2, -5)]))
    a.scale("shadow", loop(d, [(1.04, 1), (0.95, 1), (1.04, 1), (0.95, 1)]))


FOLDERS = {
    "char-f": lambda: build("f", "char-f"),
    "char-l": lambda: build("s", "char-l"),
    "char-r": lambda: build("s", "char-r"),
}
