// The holder of the shared library: its engine lives from load to unload.
#include "wlan/boundary/ZVBDLL.h"

ZVBDLL g_ZVBDLL;
