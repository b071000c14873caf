#include "wlan/ctp/CVQZxxxx.h"

#include "wlan/ctp/CtpTrace.h"

CVQZxxxx::CVQZxxxx(const std::wstring& deviceName, const std::wstring& description, COID* channel, CSite* site)
    : CAdapter(deviceName, description, channel, site)
{
    CtpDebug("CVQZxxxx::CVQZxxxx   +++");
    CtpDebug("CVQZxxxx::CVQZxxxx   ---");
}

CVQZxxxx::~CVQZxxxx()
{
    CtpDebug("CVQZxxxx::~CVQZxxxx   +++");
    CtpDebug("CVQZxxxx::~CVQZxxxx   ---");
}
