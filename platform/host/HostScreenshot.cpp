#include "HostScreenshot.h"

#include <QBuffer>
#include <QImage>
#include <QPixmap>

#include <png.h>

#include <csetjmp>
#include <vector>

namespace hostshot {
namespace {

// Qt's PNG writer takes a quality, 0 to 100, and packs with zlib level (100 - quality) * 9 / 91:
// 80 is level 1, the fastest that still packs (from 90 on the pixels are stored unpacked).
constexpr int kFastestPackingQuality = 80;
constexpr int kFastestPackingLevel = 1;

void AppendToFile(png_structp png, png_bytep data, png_size_t length)
{
    static_cast<QByteArray*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), static_cast<int>(length));
}

void NoFlush(png_structp) {}

// An opaque window's picture as Qt's writer gives it (8-bit RGB, its resolution in a pHYs chunk),
// but with every row unfiltered. Qt's writer lets libpng try each of its row filters on every row
// and keep the best guess, which took twice as long as packing the rows: a window's flat areas pack
// well unfiltered too. Each row is converted to the file's byte order as it is written, not in a
// copy of the whole picture.
QByteArray EncodeOpaque(const QImage& picture)
{
    QByteArray file;
    std::vector<png_byte> row(static_cast<std::size_t>(picture.width()) * 3);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png)
        return QByteArray();
    png_infop info = png_create_info_struct(png);
    // libpng reports a failure by jumping back here; nothing made after this point needs freeing.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return QByteArray();
    }
    png_set_write_fn(png, &file, AppendToFile, NoFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width()), static_cast<png_uint_32>(picture.height()), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (picture.dotsPerMeterX() > 0 || picture.dotsPerMeterY() > 0)
        png_set_pHYs(png, info, static_cast<png_uint_32>(picture.dotsPerMeterX()),
                     static_cast<png_uint_32>(picture.dotsPerMeterY()), PNG_RESOLUTION_METER);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, kFastestPackingLevel);
    png_write_info(png, info);
    for (int y = 0; y < picture.height(); ++y) {
        const QRgb* pixels = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            row[3 * x] = static_cast<png_byte>(qRed(pixels[x]));
            row[3 * x + 1] = static_cast<png_byte>(qGreen(pixels[x]));
            row[3 * x + 2] = static_cast<png_byte>(qBlue(pixels[x]));
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return file;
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
