#include "wlan/ctp/COID.h"

#include "wlan/ctp/CtpTrace.h"

COID::COID(CSite* site) : m_pSite(site)
{
    CtpDebug("COID::COID   +++");
    CtpDebug("COID::COID   ---");
}

COID::~COID()
{
    CtpDebug("COID::~COID   +++");
    CtpDebug("COID::~COID   ---");
}

void COID::OpenRef()
{
    CtpDebug("COID::OpenRef   +++");
    const int count = ++m_referCnt;
    CtpTrace("m_referCnt:%d", count);
    CtpDebug("COID::OpenRef   ---");
}

void COID::DerefOpen()
{
    CtpDebug("COID::DerefOpen   +++");
    const int count = --m_referCnt;
    CtpTrace("m_referCnt:%d", count);
    CtpDebug("COID::DerefOpen   ---");
    // Only the holder of the last reference gets here with 0: it alone deletes.
    if (count == 0)
        delete this;
}
