#include "HostScreenshot.h"

#include <QBuffer>
#include <QPixmap>

namespace hostshot {
namespace {

// Qt's PNG writer takes a quality, 0 to 100, and packs with zlib level (100 - quality) * 9 / 91:
// 80 is level 1, the fastest that still packs (from 90 on the pixels are stored unpacked).
constexpr int kFastestPackingQuality = 80;

}  // namespace

QByteArray EncodePng(const QPixmap& picture)
{
    QByteArray png;
    QBuffer buffer(&png);
    if (picture.isNull() || !buffer.open(QIODevice::WriteOnly) ||
        !picture.save(&buffer, "PNG", kFastestPackingQuality))
        return QByteArray();
    return png;
}

}  // namespace hostshot
