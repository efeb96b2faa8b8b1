"""Pictures and maps of the start-up, the hub and the menus (see art/maps/hub_art.py)."""
