#pragma once
// The closing mark of a whole-handset back-up file. A back-up opens with a section that says it
// is sealed and ends with a section holding the number of items saved and the SHA-256 digest of
// every byte before that section's header:
//
//   [CalibrationBackup]
//   Sealed=CalibrationBackupEnd
//   ...the items' sections...
//   [CalibrationBackupEnd]
//   Items=123
//   Digest=<64 hex digits>
//
// The item readers look up their own sections and pass over these two. A file that opens sealed
// but whose end is missing, cut or does not match its digest was cut or changed after it was
// written; a file without the opening section is an older or hand-written one.
#include <QByteArray>
#include <QString>

#include <cstddef>
#include <memory>

extern const char kBackupOpeningSection[];
extern const char kBackupClosingSection[];

enum class EBackupSeal {
    Whole,     // sealed and the mark matches
    Unsealed,  // no mark: an older or hand-written file
    Broken,    // sealed, and the mark is missing or does not match the text
};

// The opening section's text, written first.
QByteArray BackupOpeningText();
// The closing section's text for the items and the digest of the text before it.
QByteArray BackupClosingText(int items, const QByteArray& sha256);
// What the file's text says about its mark.
EBackupSeal CheckBackupSeal(const QByteArray& text);

// The SHA-256 digest a mark carries, taken piece by piece as a save writes its text. A back-up
// of a whole handset is megabytes that every save and every restore digests: OpenSSL does it
// at a fraction of the cost of Qt's own digest, which stays as the way when OpenSSL cannot
// start one.
class CBackupDigest {
public:
    CBackupDigest();
    ~CBackupDigest();
    CBackupDigest(const CBackupDigest&) = delete;
    CBackupDigest& operator=(const CBackupDigest&) = delete;
    void Add(const char* data, std::size_t size);
    // The 32 bytes of the digest of everything added.
    QByteArray Result();
    static QByteArray Of(const char* data, std::size_t size);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
