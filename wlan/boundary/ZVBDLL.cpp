#include "wlan/boundary/ZVBDLL.h"

#include "wlan/boundary/ZvbExports.h"
#include "wlan/engine/ULMAX.h"

#include <new>

ZVB_API ULMAXRoot* createULMAX(void)
{
    return new (std::nothrow) ULMAX();
}

ZVBDLL::ZVBDLL() : m_pULMAX(createULMAX()) {}

ZVBDLL::~ZVBDLL()
{
    delete m_pULMAX;
}

ZVBDLL& ZVBDLL::operator=(const ZVBDLL& other)
{
    m_pULMAX = other.m_pULMAX;
    return *this;
}
