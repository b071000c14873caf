// The library offers its capture window to the device layer; the window is made only when the
// host runs a QApplication.
#include "wlan/fft/gui/CFftGraph.h"

namespace {
const bool g_fftDialogOffered = (ZvbRegisterFftDialog(), true);
}
