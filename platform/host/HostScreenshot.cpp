#include "HostScreenshot.h"

#include <QBuffer>
#include <QImage>
#include <QPixmap>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstdint>

namespace hostshot {
namespace {

// Qt's PNG writer takes a quality, 0 to 100, and packs with zlib level (100 - quality) * 9 / 91:
// 80 is level 1, the fastest that still packs (from 90 on the pixels are stored unpacked).
constexpr int kFastestPackingQuality = 80;
constexpr int kFastestPackingLevel = 1;
constexpr int kBandRows = 16;

std::uint32_t Crc(const char* data, int size, std::uint32_t crc = 0xffffffffu)
{
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> entries{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            entries[n] = c;
        }
        return entries;
    }();
    for (int i = 0; i < size; ++i)
        crc = table[(crc ^ static_cast<unsigned char>(data[i])) & 0xff] ^ (crc >> 8);
    return crc;
}

void AppendBigEndian(QByteArray* out, std::uint32_t value)
{
    char bytes[4];
    qToBigEndian(value, bytes);
    out->append(bytes, 4);
}

void AppendChunk(QByteArray* png, const char* type, const char* data, int size)
{
    AppendBigEndian(png, static_cast<std::uint32_t>(size));
    const int start = png->size();
    png->append(type, 4);
    png->append(data, size);
    AppendBigEndian(png, Crc(png->constData() + start, size + 4) ^ 0xffffffffu);
}

// An opaque window's picture as Qt's writer gives it (8-bit RGB, its resolution in a pHYs chunk),
// but with every row unfiltered. Qt's writer lets libpng try each of its row filters on every row
// and keep the best guess, which took twice as long as packing the rows: a window's flat areas pack
// well unfiltered too, and the file is about half as large again.
QByteArray EncodeOpaque(const QImage& picture)
{
    const int rowBytes = picture.width() * 3;
    QByteArray rows;
    rows.reserve((rowBytes + 1) * picture.height());
    // Converted a band of rows at a time: a copy of the whole picture in the file's byte order
    // was as large again as the rows, all of it fresh memory.
    for (int top = 0; top < picture.height(); top += kBandRows) {
        const int height = std::min(kBandRows, picture.height() - top);
        const QImage band = QImage(picture.constScanLine(top), picture.width(), height, picture.bytesPerLine(),
                                   picture.format())
                                .convertToFormat(QImage::Format_RGB888);
        for (int y = 0; y < height; ++y) {
            rows.append('\0');  // filter type None
            rows.append(reinterpret_cast<const char*>(band.constScanLine(y)), rowBytes);
        }
    }
    // qCompress puts the unpacked size in front of zlib's stream.
    const QByteArray packed = qCompress(rows, kFastestPackingLevel);
    if (packed.size() <= 4)
        return QByteArray();

    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    png.reserve(packed.size() + 128);
    char header[13];
    qToBigEndian(static_cast<std::uint32_t>(picture.width()), header);
    qToBigEndian(static_cast<std::uint32_t>(picture.height()), header + 4);
    header[8] = 8;   // bits per sample
    header[9] = 2;   // colour type RGB
    header[10] = 0;  // deflate
    header[11] = 0;  // adaptive filtering
    header[12] = 0;  // not interlaced
    AppendChunk(&png, "IHDR", header, 13);
    if (picture.dotsPerMeterX() > 0 || picture.dotsPerMeterY() > 0) {
        char resolution[9];
        qToBigEndian(static_cast<std::uint32_t>(picture.dotsPerMeterX()), resolution);
        qToBigEndian(static_cast<std::uint32_t>(picture.dotsPerMeterY()), resolution + 4);
        resolution[8] = 1;  // per metre
        AppendChunk(&png, "pHYs", resolution, 9);
    }
    AppendChunk(&png, "IDAT", packed.constData() + 4, packed.size() - 4);
    AppendChunk(&png, "IEND", nullptr, 0);
    return png;
}

}  // namespace

QByteArray EncodePng(const QPixmap& picture)
{
    if (picture.isNull())
        return QByteArray();
    const QImage image = picture.toImage();
    if (image.format() == QImage::Format_RGB32 && image.textKeys().isEmpty())
        return EncodeOpaque(image);
    // Anything else (a translucent picture, one carrying texts) as Qt writes it.
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG", kFastestPackingQuality))
        return QByteArray();
    return png;
}

}  // namespace hostshot
