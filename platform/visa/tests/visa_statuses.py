#!/usr/bin/env python3
"""The VISA runtime stand-in as a script reaches it with ctypes: each call answers the status the
VISA status table gives what the stand-in does. No resource manager is there, so opening the
default one finds no resource; no session exists, so every session given is invalid; closing the
null session is only warned of.

    visa_statuses.py LIBRARY [INCOMPLETE-LIBRARY]
"""
import ctypes
import sys

# The VISA status table's codes and names (a warning is positive, an error negative as ViStatus).
VI_ERROR_RSRC_NFOUND = ctypes.c_int32(0xBFFF0011).value
VI_ERROR_INV_OBJECT = ctypes.c_int32(0xBFFF000E).value
VI_WARN_NULL_OBJECT = 0x3FFF0082
NAMES = {VI_ERROR_RSRC_NFOUND: "VI_ERROR_RSRC_NFOUND", VI_ERROR_INV_OBJECT: "VI_ERROR_INV_OBJECT",
         VI_WARN_NULL_OBJECT: "VI_WARN_NULL_OBJECT"}
VI_NULL = 0
SESSIONS = (VI_NULL, 1, 0x12345678)


def name(status):
    return NAMES.get(status, "0x%08X" % (status & 0xFFFFFFFF))


def check(library):
    visa = ctypes.CDLL(library)
    vi = ctypes.c_uint32
    visa.viOpenDefaultRM.argtypes = [ctypes.POINTER(vi)]
    visa.viOpen.argtypes = [vi, ctypes.c_char_p, vi, vi, ctypes.POINTER(vi)]
    visa.viClose.argtypes = [vi]
    visa.viSetAttribute.argtypes = [vi, vi, ctypes.c_uint64]
    visa.viRead.argtypes = [vi, ctypes.c_char_p, vi, ctypes.POINTER(vi)]
    for function in ("viOpenDefaultRM", "viOpen", "viClose", "viSetAttribute", "viRead"):
        getattr(visa, function).restype = ctypes.c_int32
    problems = []

    def expect(call, got, wanted):
        if got != wanted:
            problems.append("%s: %s answered %s, not %s" % (library, call, name(got), name(wanted)))

    manager = vi(7)
    expect("viOpenDefaultRM", visa.viOpenDefaultRM(ctypes.byref(manager)), VI_ERROR_RSRC_NFOUND)
    if manager.value != VI_NULL:
        problems.append("%s: viOpenDefaultRM left the session %d, not VI_NULL" % (library, manager.value))
    for session in SESSIONS:
        opened, count = vi(7), vi(7)
        expect("viOpen(%d)" % session, visa.viOpen(session, b"GPIB0::1::INSTR", 0, 0, ctypes.byref(opened)),
               VI_ERROR_INV_OBJECT)
        if opened.value != VI_NULL:
            problems.append("%s: viOpen(%d) left the session %d, not VI_NULL" % (library, session, opened.value))
        expect("viClose(%d)" % session, visa.viClose(session),
               VI_WARN_NULL_OBJECT if session == VI_NULL else VI_ERROR_INV_OBJECT)
        expect("viSetAttribute(%d)" % session, visa.viSetAttribute(session, 0x3FFF001A, 2000), VI_ERROR_INV_OBJECT)
        buffer = ctypes.create_string_buffer(16)
        expect("viRead(%d)" % session, visa.viRead(session, buffer, 16, ctypes.byref(count)), VI_ERROR_INV_OBJECT)
        if count.value != 0:
            problems.append("%s: viRead(%d) counted %d bytes" % (library, session, count.value))
        if hasattr(visa, "viWrite"):
            visa.viWrite.argtypes = [vi, ctypes.c_char_p, vi, ctypes.POINTER(vi)]
            visa.viWrite.restype = ctypes.c_int32
            count = vi(7)
            expect("viWrite(%d)" % session, visa.viWrite(session, b"*IDN?\n", 6, ctypes.byref(count)),
                   VI_ERROR_INV_OBJECT)
            if count.value != 0:
                problems.append("%s: viWrite(%d) counted %d bytes" % (library, session, count.value))
    return problems


def main():
    if len(sys.argv) < 2:
        print(__doc__.strip().splitlines()[-1].strip(), file=sys.stderr)
        return 2
    problems = [problem for library in sys.argv[1:] for problem in check(library)]
    for problem in problems:
        print(problem)
    print("VISA stand-in statuses: %s" % ("%d problem(s)" % len(problems) if problems else "as the status table says"))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
