// Step attenuators on the device's GPIO lines, set by register writes through the device.
#include "wlan/engine/ULMAX.h"

namespace {

void SetBit(unsigned& value, int bit, bool on)
{
    value = on ? value | (1u << bit) : value & ~(1u << bit);
}

}  // namespace

int ULMAX::PLOX_SetDBForattenuator(unsigned int DBValue)
{
    static const char* const kName = "ULMAX::PLOX_SetDBForattenuator";
    PrintMessage(3, "==> %s DBValue %d\t", kName, int(DBValue));
    static const unsigned kMux[4] = {0x81023020, 0x8102302C, 0x81023030, 0x8102303C};
    unsigned mux[4] = {};
    for (int i = 0; i < 4; ++i) {
        PLOX_MacRegRead(kMux[i], &mux[i]);
        PrintMessage(3, "==> %s   0x%08X Read 0x%x", kName, kMux[i], mux[i]);
    }
    unsigned a0 = 0, a90 = 0, b060 = 0, b070 = 0;
    PLOX_MacRegRead(0x8300B0A0, &a0);
    PLOX_MacRegRead(0x8300B090, &a90);
    PLOX_MacRegRead(0x8300B060, &b060);
    PLOX_MacRegRead(0x8300B070, &b070);
    PrintMessage(3, "==> %s   0x8300B060 Read 0x%x", kName, b060);
    PrintMessage(3, "==> %s   0x8300B070 Read 0x%x", kName, b070);
    const auto write = [&](unsigned address, unsigned value) {
        const int result = PLOX_MacRegWrite(address, value);
        PrintMessage(3, "==> %s   0x%08X Write 0x%x", kName, address, value);
        return result;
    };
    write(0x81023020, (mux[0] & ~0xF0u) | 0x80u);
    write(0x8102303C, (mux[3] & ~0xFF0u) | 0x880u);
    write(0x8102302C, (mux[1] & 0xFFFu) | 0x88888000u);
    write(0x81023030, (mux[2] & 0x0FF0F000u) | 0x80080888u);
    write(0x8300B0A0, a0 | 0x06000097u);
    write(0x8300B090, a90 | 0xF8000002u);

    // Data bits of 0x8300B060 by weight 16, 8, 4, 2, 1.
    static const int kDataBits[5] = {29, 28, 30, 27, 31};
    for (int bit : kDataBits)
        SetBit(b060, bit, false);
    if (DBValue <= 93) {
        const unsigned base = DBValue <= 31 ? 0 : DBValue <= 62 ? 32 : 62;
        const unsigned data = 31 - (DBValue - base);
        for (int i = 0; i < 5; ++i)
            SetBit(b060, kDataBits[i], (data >> (4 - i)) & 1);
    } else {
        SetBit(b060, 31, DBValue % 2 == 0);
    }
    SetBit(b070, 0, DBValue <= 31 || (DBValue >= 63 && DBValue <= 93));
    write(0x8300B060, b060);
    write(0x8300B070, b070);

    PLOX_MacRegRead(0x8300B070, &b070);
    const bool low = DBValue <= 62, high = DBValue >= 63 && DBValue <= 93;
    SetBit(b070, 26, low);
    SetBit(b070, 7, low);
    SetBit(b070, 25, high);
    SetBit(b070, 4, high);
    SetBit(b070, 1, DBValue <= 31);
    PrintMessage(3, "==> %s   0x8300B070 0x%x", kName, b070);
    write(0x8300B070, b070 | 0x4u);
    const int result = write(0x8300B070, b070 & ~0x4u);
    PrintMessage(3, "<== %s \t", kName);
    return result;
}

int ULMAX::PLOX_SetDataFor4ChAttenuator(int Ch, unsigned int DBValue)
{
    static const char* const kName = "ULMAX::PLOX_SetDataFor4ChAttenuator";
    PrintMessage(3, "==> %s Ch %d DBValue %d       ", kName, Ch, int(DBValue));
    if (DBValue > 90)
        DBValue = 90;
    unsigned r060 = 0, r600 = 0, r620 = 0;
    if (!PLOX_GPIORegRead(0xB0000060, &r060))
        return 0;
    r060 = (r060 & ~0x808u) | 0x404u;
    if (!PLOX_GPIORegRead(0xB0000600, &r600))
        return 0;
    r600 |= 0x3FC3C000u;
    if (!PLOX_GPIORegRead(0xB0000620, &r620))
        return 0;
    if (Ch == 0)
        r620 |= 0x3C000000u;
    else if (Ch >= 1 && Ch <= 4)
        r620 = (r620 & 0xC3000000u) | (1u << (25 + Ch));
    PrintMessage(3, "==> %s To Channel Set 0xb000 0620 0x%x ", kName, r620);
    const unsigned base = DBValue <= 31 ? 0 : DBValue <= 63 ? 32 : 63;
    const unsigned data = 31 - (DBValue - base);
    static const int kDataBits[5] = {25, 24, 23, 22, 17};
    for (int i = 0; i < 5; ++i)
        SetBit(r620, kDataBits[i], (data >> (4 - i)) & 1);
    SetBit(r620, 15, DBValue <= 31);
    SetBit(r620, 14, DBValue <= 63);
    SetBit(r620, 16, DBValue <= 31 || DBValue >= 64);

    int result = PLOX_GPIORegWrite(0xB0000060, r060);
    PrintMessage(3, "==> %s   Write 0xb000 0060 0x%x ret %d", kName, r060, result);
    result = PLOX_GPIORegWrite(0xB0000600, r600);
    PrintMessage(3, "==> %s   Write 0xb000 0600 0x%x ret %d", kName, r600, result);
    if (!result)
        return 0;
    result = PLOX_GPIORegWrite(0xB0000620, r620);
    PrintMessage(3, "==> %s   Write 0xb000 0620 0x%x ret %d", kName, r620, result);
    if (!result)
        return 0;
    m_Device.Sleep(1);
    if (Ch == 0)
        r620 &= ~0x3C000000u;
    else if (Ch >= 1 && Ch <= 4)
        r620 &= ~(1u << (25 + Ch));
    result = PLOX_GPIORegWrite(0xB0000620, r620);
    if (!result)
        return 0;
    PrintMessage(3, "<== %s   ret %d", kName, result);
    return result;
}
