#pragma once
// Writing files that hold user data so that a failure never leaves a cut or empty file.
//
// A full file system shows only when the buffered bytes reach the disk: QSaveFile::write
// succeeds into its buffer, and a flush that fails while committing is not reported by
// commit(). These helpers push every byte out and check it before the file counts as written.
#include <QByteArray>
#include <QString>

// Replaces path with data: written to a temporary beside it, flushed, synced and renamed over
// it only when every byte is on disk. On failure the old file (or none) stays as it was, and
// *error (when given) says why. A path that exists but is not a regular file (a folder, a FIFO,
// a device) is never replaced.
bool QuilWriteFileAtomically(const QString& path, const QByteArray& data, QString* error = nullptr);

// Appends data to path (created when missing) and checks that every byte was written. A path
// that exists but is not a regular file is refused.
bool QuilAppendToFile(const QString& path, const QByteArray& data, QString* error = nullptr);
