#include "HostScreenshot.h"

#include <QBuffer>
#include <QImage>
#include <QPixmap>

#include <png.h>

#include <csetjmp>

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
// well unfiltered too. libpng converts each row to the file's byte order as it writes it (its
// filler and colour-order transforms), not a copy of the whole picture: converted here, pixel by
// pixel in the unoptimised test build, a full window's rows cost as much as packing them.
QByteArray EncodeOpaque(const QImage& picture)
{
    QByteArray file;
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
    // A pixel of the picture is a 32-bit 0xffRRGGBB in the machine's byte order: in memory B, G, R
    // and the unused byte on a little-endian machine, the unused byte, R, G, B on a big-endian one.
    // The transforms are set after the header is written, as libpng wants for a writer.
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    png_set_filler(png, 0, PNG_FILLER_AFTER);
    png_set_bgr(png);
#else
    png_set_filler(png, 0, PNG_FILLER_BEFORE);
#endif
    for (int y = 0; y < picture.height(); ++y)
        png_write_row(png, picture.constScanLine(y));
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
