#pragma once

#include <cstddef>
#include <string>

#include "QuilOwnWriter.h"

// The library's one writer of its output files (results, dumps, captures, done markers), the
// suite's writer (QuilOwnWriter.h) telling as the library: each is opened from its folder's checked descriptor, never through a link, never waiting on a pipe,
// never into a file another user owns or may write, new ones 0600 (they carry the handset's
// output). Whatever it cannot write (a refused place, a full disk) it tells once on stderr with
// the path and why, and Close() answers false, so no caller answers success for a lost file.
class CZvbOutputFile : public quilfiles::COwnWriter
{
public:
    CZvbOutputFile() : COwnWriter("libZVBDLL: the result file") {}

    // Opens path to append to (at its end) or fresh (emptied: what an earlier run left goes);
    // false when it cannot be, told.
    bool Open(const std::string& path, bool append) { return COwnWriter::Open(path, append, 0600); }

    // Makes path an empty file (a done marker, a fresh dump nothing was written to yet): false
    // when it cannot be, told.
    static bool MakeEmpty(const std::string& path);
    // Removes path (a done marker of an earlier run) from its checked folder; a missing one is
    // fine. False, told, when one there stays.
    static bool Remove(const std::string& path);
    // Writes bytes as the whole of path: a temporary of the user's own beside it, then renamed
    // over it within the checked folder, so a reader never sees half a file. False, told, when
    // it could not be written; the earlier file then stays.
    static bool WriteWhole(const std::string& path, const void* bytes, std::size_t size, unsigned mode = 0644);

    // Reads at most limit bytes of what the library takes in from a place others may reach (a
    // firmware image or EEPROM buffer, a settings file beside the results, a dump the driver
    // left) as quilfiles::ReadOwnFile does: from its folder's checked descriptor, never through a
    // link, never waiting on a pipe, a file of the user's own as trust takes it. False when it
    // is not there (silent: the caller's own words say so) or refused, told once a place and
    // reason on stderr as "libZVBDLL: <what> <path> is refused: <why>".
    static bool Read(const char* what, const std::string& path, quilfiles::ETrust trust, std::string* bytes,
                     std::size_t limit = std::string::npos);
    // True when a dump or done marker the driver makes is at path, as Read would take it (one
    // there that is refused is told as Read tells it).
    static bool IsThere(const std::string& path);
    // Moves the dump at from to to, from the checked folders of both, only where nothing is at
    // to yet (a move onto an existing file fails, as the original platform's move does). False
    // when it was not moved.
    static bool MoveToNew(const std::string& from, const std::string& to);
};
