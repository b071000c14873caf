#pragma once
// The host's pictures of a window (--screenshot, the shot steps) as PNG. They are taken hundreds
// of times by a scripted run's users and only ever looked at: the encoder packs with zlib's
// fastest level, which keeps every pixel and costs about half of the default level (some 15 ms
// less for a full window), and an opaque window's rows go unfiltered (some 30 ms less again, for a
// file of about the size libpng's filters gave), converted by libpng as it writes them.
#include <QByteArray>

class QPixmap;

namespace hostshot {

// The PNG of the picture; empty when it cannot be encoded (a null picture).
QByteArray EncodePng(const QPixmap& picture);

}  // namespace hostshot
