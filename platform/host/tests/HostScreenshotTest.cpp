// The host's window pictures: every pixel comes back from the file, packed at zlib's fastest level.
#include "HostScreenshot.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QtEndian>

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

TEST(HostScreenshotTest, NullPictureGivesNoFile)
{
    EXPECT_TRUE(hostshot::EncodePng(QPixmap()).isEmpty());
}

}  // namespace
