"""Pictures and maps of the games menus, the beat game and the puppet game (see art/maps/games_art.py)."""
