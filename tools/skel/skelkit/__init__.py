"""Skeleton kit: draw parts as vector shapes, rig them, write skeleton JSON and atlas pages."""
