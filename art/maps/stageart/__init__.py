"""Pictures and maps of the lesson and quiz stages, the introduction's controls, the chapter
lists and the results screens (see art/maps/stage_art.py)."""
