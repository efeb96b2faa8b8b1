"""(being drawn)"""


def pictures():
    return {}
