#include "items/tdscdma/CTdscdmaUbin.h"

#include "QuilCoreRat.h"

bool CTdscdmaUbin::Init()
{
    return Switch(QUIL_TDS_UBIN_MODE_ENTER);
}

bool CTdscdmaUbin::Deinit()
{
    return Switch(QUIL_TDS_UBIN_MODE_LEAVE);
}

bool CTdscdmaUbin::Switch(unsigned short mode)
{
    const QUIL_TdsUbinMode value = mode;
    return JQD_UBIN_MODE_SETUP_r(m_connectionAccessor.GetConnectionContext(), kTimeoutMs, &value) == 0;
}
