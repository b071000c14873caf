"""Importer of extension modules from inside the "Tremo.zip" archive, as the script runtime
starts it. On Linux the interpreter's own import system serves every entry of the search path,
so install() has nothing to add."""


def install():
    """Makes extension modules importable from the archive; nothing to do here."""
    return None
