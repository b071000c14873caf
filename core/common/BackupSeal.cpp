/*
 * Builds and checks the seal around a backup text: an opening section that names the closing one,
 * and a closing section with an item count and the SHA-256 of all bytes before its header.
 * CheckBackupSeal finds both sections, hashes the text again and tells a whole seal from a broken
 * one and from a text that has none. CBackupDigest does the hashing for it and can take its data
 * in pieces.
 */
#include "common/BackupSeal.h"

#include <QCryptographicHash>
#include <QList>

#include <openssl/evp.h>

#include <algorithm>
#include <climits>

// Once constructed, exactly one of the two does the work: a null context means that Qt's hash is
// in use, and Add and Result choose by that. EVP_MD_CTX_free accepts null.
struct CBackupDigest::Impl {
    EVP_MD_CTX* context = nullptr;
    std::unique_ptr<QCryptographicHash> fallback;
    ~Impl() { EVP_MD_CTX_free(context); }
};

CBackupDigest::CBackupDigest() : m_impl(new Impl)
{
    m_impl->context = EVP_MD_CTX_new();
    if (m_impl->context == nullptr || EVP_DigestInit_ex(m_impl->context, EVP_sha256(), nullptr) != 1) {
        EVP_MD_CTX_free(m_impl->context);
        m_impl->context = nullptr;
        m_impl->fallback = std::make_unique<QCryptographicHash>(QCryptographicHash::Sha256);
    }
}

CBackupDigest::~CBackupDigest() = default;

void CBackupDigest::Add(const char* data, std::size_t size)
{
    if (m_impl->context != nullptr) {
        EVP_DigestUpdate(m_impl->context, data, size);
        return;
    }
    // The length is passed as an int, so larger data goes in pieces: 3221225472 bytes become
    // 2147483647 and 1073741825.
    for (std::size_t done = 0; done < size;) {
        const int piece = static_cast<int>(std::min<std::size_t>(size - done, INT_MAX));
        m_impl->fallback->addData(data + done, piece);
        done += static_cast<std::size_t>(piece);
    }
}

// Finishes the hash, so call it once and add nothing afterwards.
QByteArray CBackupDigest::Result()
{
    if (m_impl->context == nullptr)
        return m_impl->fallback->result();
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_DigestFinal_ex(m_impl->context, digest, &size);
    return QByteArray(reinterpret_cast<const char*>(digest), static_cast<int>(size));
}

QByteArray CBackupDigest::Of(const char* data, std::size_t size)
{
    CBackupDigest digest;
    digest.Add(data, size);
    return digest.Result();
}

const char kBackupOpeningSection[] = "CalibrationBackup";
const char kBackupClosingSection[] = "CalibrationBackupEnd";

QByteArray BackupOpeningText()
{
    return QByteArray("[") + kBackupOpeningSection + "]\nSealed=" + kBackupClosingSection + "\n\n";
}

QByteArray BackupClosingText(int items, const QByteArray& sha256)
{
    // The text before this must end with a line end, and the digest must include that byte, or the
    // check will not find or accept the section.
    return QByteArray("[") + kBackupClosingSection + "]\nItems=" + QByteArray::number(items) +
           "\nDigest=" + sha256.toHex() + "\n";
}

namespace {

// The line ends the text uses may be changed by a copy: both are read.
QByteArray WithoutLineEnd(QByteArray line)
{
    if (line.endsWith('\r'))
        line.chop(1);
    return line;
}

}  // namespace

EBackupSeal CheckBackupSeal(const QByteArray& text)
{
    const QByteArray opening = QByteArray("[") + kBackupOpeningSection + "]";
    // Sealed: the file's first line is the opening section's header.
    const int firstEnd = text.indexOf('\n');
    const QByteArray firstLine = WithoutLineEnd(firstEnd < 0 ? text : text.left(firstEnd)).trimmed();
    const QByteArray closingHeader = QByteArray("[") + kBackupClosingSection + "]";
    // Searched from the back and only at a line start. The result is the index of the line end
    // itself, so the digest covers closing + 1 bytes.
    const int closing = text.lastIndexOf("\n" + closingHeader);
    // A closing section without the opening one means that the start is damaged, not that the text
    // was never sealed.
    if (firstLine != opening)
        return closing < 0 ? EBackupSeal::Unsealed : EBackupSeal::Broken;
    if (closing < 0)
        return EBackupSeal::Broken;
    // The closing section: its header, Items, Digest, and nothing else but line ends.
    const QList<QByteArray> lines = text.mid(closing + 1).split('\n');
    int items = -1;
    QByteArray digest;
    bool bad = false;
    for (int i = 0; i < lines.size(); ++i) {
        const QByteArray line = WithoutLineEnd(lines.at(i));
        if (i == 0) {
            bad = bad || line != closingHeader;
        } else if (line.startsWith("Items=")) {
            bool number = false;
            items = line.mid(6).toInt(&number);
            bad = bad || !number || items < 0;
        } else if (line.startsWith("Digest=")) {
            digest = line.mid(7);
        } else if (!line.isEmpty()) {
            bad = true;
        }
    }
    // The digest is of the text up to and with the line end before the closing header.
    const QByteArray expected = CBackupDigest::Of(text.constData(), static_cast<std::size_t>(closing) + 1).toHex();
    // A missing Items line leaves -1 and a missing Digest line leaves an empty text; both fail
    // here. The hex digits must be lower case, as toHex writes them.
    if (bad || items < 0 || digest != expected)
        return EBackupSeal::Broken;
    // The last line ends: a cut inside the digest's last line may still leave its own end.
    return text.endsWith('\n') ? EBackupSeal::Whole : EBackupSeal::Broken;
}
