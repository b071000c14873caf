#pragma once
// Writing files that hold user data so that a failure never leaves a cut or empty file.
//
// A full file system shows only when the buffered bytes reach the disk: a Qt file's write
// succeeds into its buffer, and a flush that fails while committing is not reported by
// commit(). These helpers push every byte out and check it before the file counts as written.
#include <QByteArray>
#include <QString>

#include <memory>

class QTemporaryFile;

// Writes a file piece by piece with the promise of QuilWriteFileAtomically: the old file is
// replaced only by Commit, once every piece is on disk; a writer dropped without a successful
// Commit leaves the old file (or none) as it was. Big texts need not be held whole in memory.
class CAtomicFileWriter {
public:
    explicit CAtomicFileWriter(const QString& path);
    ~CAtomicFileWriter();
    CAtomicFileWriter(const CAtomicFileWriter&) = delete;
    CAtomicFileWriter& operator=(const CAtomicFileWriter&) = delete;

    // Starts the temporary beside the file. Refuses a path that exists but is not a regular file.
    bool Open(QString* error = nullptr);
    // The first failure sticks: later writes do nothing and Commit reports it.
    bool Write(const char* data, qint64 size);
    bool Commit(QString* error = nullptr);

private:
    QString m_path;
    std::unique_ptr<QTemporaryFile> m_file;
    QString m_error;
};

// Replaces path with data: written to a temporary beside it, flushed, synced and renamed over
// it only when every byte is on disk. A link at the path is replaced by the file, never
// followed: what it points at stays as it was. On failure the old file (or none) stays as it was, and
// *error (when given) says why. A path that exists but is not a regular file (a folder, a FIFO,
// a device) is never replaced.
bool QuilWriteFileAtomically(const QString& path, const QByteArray& data, QString* error = nullptr);

// Appends data to path (created when missing) and checks that every byte was written. A path
// that exists but is not a regular file is refused.
bool QuilAppendToFile(const QString& path, const QByteArray& data, QString* error = nullptr);

// Makes the folder of a file that is to be written, and every folder above it that is missing,
// so that an output named in a folder that is not there yet is written rather than refused.
// False, with *error "the folder ... cannot be made (<reason>)", when one cannot be made (a file
// stands in the way, no permission).
bool QuilMakeFolderOf(const QString& path, QString* error = nullptr);
