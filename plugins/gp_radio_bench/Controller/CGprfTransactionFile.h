#pragma once
// The GP Radio Bench transaction file (".bin") and the hexadecimal clipboard text of one
// structure. The file is a raw image of the four structures of a command type: four slots of
// 65536 bytes in structure-kind order (request parameters, request PDU, confirm parameters,
// confirm PDU), each holding its structure's bytes from its start and zeros after them, with
// no header. A structure larger than its slot keeps only its first 65536 bytes in the file.
#include <QByteArray>
#include <QString>

struct S_ROOT_NODE;

class CGprfTransactionFile {
public:
    static constexpr int kSlotSize = 65536;
    static constexpr int kSlotCount = 4;
    static constexpr int kFileSize = kSlotSize * kSlotCount;

    // The file image of the four structures (null or bufferless ones leave their slot zero).
    static QByteArray BuildImage(const S_ROOT_NODE* const nodes[kSlotCount]);
    // Loads the structures that have a buffer from the image, as if it were padded with zeros
    // to 262144 bytes; bytes past that are ignored. A structure gets its slot's bytes, and zeros
    // past its slot when it is larger.
    static void LoadImage(const QByteArray& image, S_ROOT_NODE* const nodes[kSlotCount]);

    // Writes the image whole or not at all. False with *error when the file cannot be written.
    static bool Export(const QString& path, const S_ROOT_NODE* const nodes[kSlotCount], QString* error);
    // Reads at most 262144 bytes of the file. False when it cannot be read; *notRegular tells a
    // path that exists but is no regular file (a folder, a pipe, a device), which is not opened.
    static bool ReadImage(const QString& path, QByteArray* image, bool* notRegular);

    // The structure's bytes as lower-case hexadecimal digits without separators.
    static QString ToHexText(const S_ROOT_NODE& node);
    // Decodes text (8-bit) from hexadecimal, skipping what is not a hexadecimal digit, and copies
    // at most the structure's size bytes into its buffer from the start; the rest stays as it
    // was. Returns the bytes copied.
    static int PasteHexText(const QByteArray& text, S_ROOT_NODE& node);
};
