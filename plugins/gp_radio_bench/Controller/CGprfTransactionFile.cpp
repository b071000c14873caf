#include "Controller/CGprfTransactionFile.h"

#include "Controller/CGpRadioBenchCore.h"
#include "common/AtomicFileWrite.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>

QByteArray CGprfTransactionFile::BuildImage(const S_ROOT_NODE* const nodes[kSlotCount])
{
    QByteArray image(kFileSize, '\0');
    for (int kind = 0; kind < kSlotCount; ++kind) {
        const S_ROOT_NODE* node = nodes[kind];
        if (node == nullptr || node->buffer == nullptr)
            continue;
        const std::size_t count = std::min<std::size_t>(node->size, kSlotSize);
        std::memcpy(image.data() + kind * kSlotSize, node->buffer, count);
    }
    return image;
}

void CGprfTransactionFile::LoadImage(const QByteArray& image, S_ROOT_NODE* const nodes[kSlotCount])
{
    for (int kind = 0; kind < kSlotCount; ++kind) {
        S_ROOT_NODE* node = nodes[kind];
        if (node == nullptr || node->buffer == nullptr)
            continue;
        std::memset(node->buffer, 0, node->size);
        const qint64 start = static_cast<qint64>(kind) * kSlotSize;
        const qint64 available = std::min<qint64>(image.size(), kFileSize) - start;
        const qint64 count = std::min<qint64>({static_cast<qint64>(node->size), kSlotSize, std::max<qint64>(available, 0)});
        if (count > 0)
            std::memcpy(node->buffer, image.constData() + start, static_cast<std::size_t>(count));
    }
}

bool CGprfTransactionFile::Export(const QString& path, const S_ROOT_NODE* const nodes[kSlotCount], QString* error)
{
    return QuilWriteFileAtomically(path, BuildImage(nodes), error);
}

bool CGprfTransactionFile::ReadImage(const QString& path, QByteArray* image, bool* notRegular)
{
    *notRegular = false;
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return false;
    // A pipe or a device would block or never end; a folder cannot be read.
    if (!info.isFile()) {
        *notRegular = true;
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    *image = file.read(kFileSize);
    return true;
}

QString CGprfTransactionFile::ToHexText(const S_ROOT_NODE& node)
{
    if (node.buffer == nullptr)
        return QString();
    return QString::fromLatin1(
        QByteArray::fromRawData(reinterpret_cast<const char*>(node.buffer), static_cast<int>(node.size)).toHex());
}

int CGprfTransactionFile::PasteHexText(const QByteArray& text, S_ROOT_NODE& node)
{
    if (node.buffer == nullptr)
        return 0;
    const QByteArray bytes = QByteArray::fromHex(text);
    const int count = static_cast<int>(std::min<qint64>(bytes.size(), node.size));
    std::memcpy(node.buffer, bytes.constData(), static_cast<std::size_t>(count));
    return count;
}
