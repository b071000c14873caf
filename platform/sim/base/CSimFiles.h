#pragma once
// File and text helpers shared by the simulated target. Every file the simulator hands to a
// caller is written through WriteAtomically and every file of the target's state through
// ReplaceFile, so a crash never leaves a half-written file behind.
#include <cstddef>
#include <cwchar>

#include <QByteArray>
#include <QString>

class CSimFiles {
public:
    // Reads a wide text that must end within capacity characters. False for null or for a
    // text without terminator inside the buffer.
    static bool ReadWide(const wchar_t* text, std::size_t capacity, QString* out);
    // Reads a wide text of unknown length (bounded by a generous limit); false for null.
    static bool ReadWide(const wchar_t* text, QString* out);
    // Writes text and terminator into buffer; false (buffer untouched) when it does not fit.
    static bool WriteWide(const QString& text, wchar_t* buffer, std::size_t capacity);
    // Copies text with terminator into buffer; false (buffer untouched) when it does not fit.
    static bool WriteNarrow(const QByteArray& text, char* buffer, int capacity);

    static QString Join(const QString& folder, const QString& name);
    static bool IsRegularFile(const QString& path);
    static bool IsFolder(const QString& path);
    // Creates the folder with its missing parents; true when it exists afterwards.
    static bool EnsureFolder(const QString& path);
    // The same for a folder of the target's state (its records, what it served): each folder
    // it makes is the user's alone (0700, whatever the umask), as the state's files are.
    static bool EnsurePrivateFolder(const QString& path);
    // A file handed to a caller: written to a temporary, synced, renamed over path.
    static bool WriteAtomically(const QString& path, const QByteArray& data, QString* error = nullptr);
    // A file of the target's state: written to a hidden temporary beside path (".<name>.<n>", which
    // no folder listing of the state shows), then renamed over path. A program killed at any moment
    // leaves the old file or the new one. Not synced: the state is the memory of a simulated
    // handset, which need not outlive the machine, and a sync per file made every NVRAM record
    // write cost tens of milliseconds.
    static bool ReplaceFile(const QString& path, const QByteArray& data, QString* error = nullptr);
    // First "<stem>_<nnnn><suffix>" in folder that does not exist yet.
    static QString FreeFileName(const QString& folder, const QString& stem, const QString& suffix);
    // A time stamp for log lines, independent of the user's locale.
    static QString TimeStamp();

    // An exclusive lock on a folder, held while the object lives, so that programs sharing the
    // folder take turns. Waits for the lock; a folder that cannot be opened is not locked.
    class FolderLock {
    public:
        explicit FolderLock(const QString& folder);
        ~FolderLock();
        FolderLock(const FolderLock&) = delete;
        FolderLock& operator=(const FolderLock&) = delete;
        bool IsLocked() const { return m_fd >= 0; }

    private:
        int m_fd = -1;
    };
};
