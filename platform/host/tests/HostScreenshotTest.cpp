// The host's window pictures: every pixel comes back from the file, packed at zlib's fastest level.
#include "HostScreenshot.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QBuffer>
#include <QtEndian>

#include <algorithm>

namespace {

// A window-like picture: flat areas, a gradient, fine noise and text, so every PNG filter and
// packing path has something to do.
QImage WindowLikePicture(QImage::Format format)
{
    QImage picture(320, 200, format);
    picture.fill(QColor(240, 240, 240, format == QImage::Format_ARGB32 ? 128 : 255));
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width() / 2; ++x)
            picture.setPixel(x, y, qRgba(x % 256, (y * 7) % 256, (x * y) % 251, format == QImage::Format_ARGB32 ? (x + y) % 256 : 255));
    QPainter painter(&picture);
    painter.setPen(Qt::black);
    painter.setFont(QFont(QString::fromUtf8("Liberation Sans"), 11));
    painter.drawText(QRect(170, 20, 140, 160), Qt::TextWordWrap, QString::fromUtf8("RX PathLoss 1842.5 MHz -73 dBm"));
    painter.end();
    return picture;
}

// The zlib header's level field (0 fastest, 1 fast, 2 default, 3 best) of the first IDAT chunk;
// -1 when the file has none.
int PackingLevelField(const QByteArray& png)
{
    int at = 8;  // past the signature
    while (at + 8 <= png.size()) {
        const quint32 length = qFromBigEndian<quint32>(png.constData() + at);
        const QByteArray type = png.mid(at + 4, 4);
        if (type == "IDAT" && length >= 2) {
            const auto cmf = static_cast<unsigned char>(png.at(at + 8));
            const auto flg = static_cast<unsigned char>(png.at(at + 9));
            if ((cmf * 256 + flg) % 31 != 0)
                return -1;
            return flg >> 6;
        }
        at += 12 + int(length);
    }
    return -1;
}

struct SPictureCase {
    const char* name;
    QImage::Format format;
};

const SPictureCase kPictures[] = {
    {"opaque", QImage::Format_RGB32},
    {"translucent", QImage::Format_ARGB32},
};

TEST(HostScreenshotTest, KeepsEveryPixelPackedAtTheFastestLevel)
{
    for (const SPictureCase& picture : kPictures) {
        SCOPED_TRACE(picture.name);
        const QPixmap pixmap = QPixmap::fromImage(WindowLikePicture(picture.format));
        // The pixels as the picture holds them (a translucent one premultiplied).
        const QImage original = pixmap.toImage();
        const QByteArray png = hostshot::EncodePng(pixmap);
        ASSERT_TRUE(png.startsWith("\x89PNG\r\n\x1a\n"));

        const QImage back = QImage::fromData(png, "PNG");
        ASSERT_EQ(back.size(), original.size());
        EXPECT_EQ(back.convertToFormat(original.format()), original);
        EXPECT_EQ(PackingLevelField(png), 0);
        // Packed, not stored: far smaller than the raw pixels.
        EXPECT_LT(png.size(), original.sizeInBytes() / 2);
    }
}

// A PNG file's chunks in order: type, and the whole chunk (length, type, data, check sum).
QList<QPair<QByteArray, QByteArray>> Chunks(const QByteArray& png)
{
    QList<QPair<QByteArray, QByteArray>> chunks;
    int at = 8;
    while (at + 12 <= png.size()) {
        const int length = int(qFromBigEndian<quint32>(png.constData() + at));
        if (length < 0 || at + 12 + length > png.size())
            break;
        chunks.append({png.mid(at + 4, 4), png.mid(at, 12 + length)});
        at += 12 + length;
    }
    return chunks;
}

QByteArray AsQtWritesIt(const QImage& picture)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG", 80);
    return png;
}

struct SOpaqueCase {
    const char* name;
    QSize size;
    int dotsPerMeter;  // 0: the picture's own
};

// A window's picture is packed without row filters (trying libpng's filters on every row cost
// more than the packing): the file carries the same header and resolution as Qt's writer gives,
// with valid check sums (compared byte for byte), one row filter byte of 0 per row, every pixel.
TEST(HostScreenshotTest, OpaquePictureHasQtsHeaderAndUnfilteredRows)
{
    const SOpaqueCase cases[] = {
        {"window", QSize(320, 200), 0},
        {"one pixel", QSize(1, 1), 0},
        {"odd size, other resolution", QSize(7, 3), 5000},
    };
    for (const SOpaqueCase& row : cases) {
        SCOPED_TRACE(row.name);
        QImage image = WindowLikePicture(QImage::Format_RGB32).copy(QRect(QPoint(150, 10), row.size));
        if (row.dotsPerMeter > 0) {
            image.setDotsPerMeterX(row.dotsPerMeter);
            image.setDotsPerMeterY(row.dotsPerMeter + 7);
        }
        const QPixmap pixmap = QPixmap::fromImage(image);
        const QImage original = pixmap.toImage();
        ASSERT_EQ(original.format(), QImage::Format_RGB32);
        const QByteArray png = hostshot::EncodePng(pixmap);
        ASSERT_TRUE(png.startsWith("\x89PNG\r\n\x1a\n"));

        QList<QPair<QByteArray, QByteArray>> ours = Chunks(png);
        QList<QPair<QByteArray, QByteArray>> qts = Chunks(AsQtWritesIt(original));
        QByteArray packed;
        for (const auto& chunk : ours)
            if (chunk.first == "IDAT")
                packed += chunk.second.mid(8, chunk.second.size() - 12);
        const auto dropData = [](QList<QPair<QByteArray, QByteArray>>* chunks) {
            chunks->erase(std::remove_if(chunks->begin(), chunks->end(),
                                         [](const QPair<QByteArray, QByteArray>& c) { return c.first == "IDAT"; }),
                          chunks->end());
        };
        dropData(&ours);
        dropData(&qts);
        ASSERT_FALSE(qts.isEmpty());
        EXPECT_EQ(ours, qts);
        ASSERT_EQ(ours.size(), 3);  // IHDR, pHYs, IEND
        EXPECT_EQ(ours.last().first, QByteArray("IEND"));

        // The rows as packed: qUncompress wants the unpacked size in front.
        const int rowBytes = 1 + 3 * original.width();
        QByteArray sized(4, '\0');
        qToBigEndian(quint32(rowBytes * original.height()), sized.data());
        const QByteArray rows = qUncompress(sized + packed);
        ASSERT_EQ(rows.size(), rowBytes * original.height());
        for (int y = 0; y < original.height(); ++y) {
            ASSERT_EQ(rows.at(y * rowBytes), '\0') << "row " << y;
            for (int x = 0; x < original.width(); ++x) {
                const QRgb pixel = original.pixel(x, y);
                const auto* rgb = reinterpret_cast<const unsigned char*>(rows.constData() + y * rowBytes + 1 + 3 * x);
                ASSERT_EQ(qRgb(rgb[0], rgb[1], rgb[2]), pixel) << x << "," << y;
            }
        }
        const QImage back = QImage::fromData(png, "PNG");
        EXPECT_EQ(back.convertToFormat(original.format()), original);
        EXPECT_EQ(back.dotsPerMeterX(), original.dotsPerMeterX());
        EXPECT_EQ(back.dotsPerMeterY(), original.dotsPerMeterY());
    }
}

TEST(HostScreenshotTest, NullPictureGivesNoFile)
{
    EXPECT_TRUE(hostshot::EncodePng(QPixmap()).isEmpty());
}

}  // namespace
