#include "sim/capability/CSimCapability.h"

bool CSimCapability::HasRat(const SSimModem& modem, const char* rat)
{
    return modem.rats.contains(QLatin1String(rat), Qt::CaseInsensitive);
}

std::uint32_t CSimCapability::RatMask(const SSimModem& modem)
{
    std::uint32_t mask = 0;
    if (HasRat(modem, "GSM"))
        mask |= 0x01;
    if (HasRat(modem, "TDSCDMA"))
        mask |= 0x02;
    if (HasRat(modem, "C2K"))
        mask |= 0x04;
    if (HasRat(modem, "WCDMA"))
        mask |= 0x08;
    if (HasRat(modem, "LTE"))
        mask |= 0x30;
    if (HasRat(modem, "NR"))
        mask |= 0x40;
    return mask;
}
