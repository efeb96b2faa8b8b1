"""The pictures of the about screen and the venue map lie together in "GFX/venue/"."""

from __future__ import annotations

from hubart.tiled import Picture

FOLDER = "venue/"


class VenuePicture(Picture):
    @property
    def rel(self) -> str:
        return FOLDER + self.name
