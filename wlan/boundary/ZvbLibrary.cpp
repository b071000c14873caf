// The holder of the shared library: its engine lives from load to unload.
#include "wlan/boundary/ZVBDLL.h"
#include "wlan/fft/gui/CFftGraph.h"

ZVBDLL g_ZVBDLL;

namespace {
// The capture window is offered to the device layer; it is made only under a QApplication.
const bool g_fftDialogOffered = (ZvbRegisterFftDialog(), true);
}
