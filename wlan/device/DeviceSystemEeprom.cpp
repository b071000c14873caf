// The device back-end's EEPROM buffer: the chip settings record derived from it, K-free item
// replacement, its hand-over to the driver and the firmware, the buffer-bin file name and the
// calibration-item switches of "Setup.ini".
#include "wlan/device/DeviceSystem.h"

#include "wlan/engine/ULMAX.h"
#include "wlan/platform/CZvbOutputFile.h"
#include "wlan/platform/CZvbPaths.h"
#include "zvbdevice/ZvbDriverWire.h"

#include <cstdlib>
#include <cstring>
#include <sstream>

namespace {

using zvbdriver::StoreLe32;

constexpr std::size_t kSetupLineMax = 254;
constexpr unsigned kBufferNameMax = 128;

// The offsets the Nauv family's firmware takes from the image, in this order.
std::vector<unsigned> NauvBufferOffsets()
{
    std::vector<unsigned> offsets = {0x35, 0x36, 0x37, 0x48, 0x50};
    for (unsigned o = 0x53; o <= 0x61; ++o)
        offsets.push_back(o);
    for (unsigned o = 0xA0; o <= 0xAD; ++o)
        offsets.push_back(o);
    for (unsigned o = 0xC0; o <= 0xD6; ++o)
        offsets.push_back(o);
    for (unsigned o : {0xF4u, 0xF5u, 0xF6u, 0xF7u, 0x24u, 0x25u, 0x34u, 0x39u, 0x3Bu, 0x42u, 0x43u, 0x9Eu, 0x9Fu, 0xF2u,
                       0xF8u, 0xF9u, 0xFAu, 0x12Eu})
        offsets.push_back(o);
    for (unsigned o = 0x130; o <= 0x13F; ++o)
        offsets.push_back(o);
    return offsets;
}

}  // namespace

void DeviceSystem::ReadEEPROM(unsigned offset, unsigned length)
{
    static const char* const kName = "DeviceSystem::ReadEEPROM";
    pEngine->PrintMessage(3, "%s--> g_nEFUSESize %d, length %d\n", kName, g_nEFUSESize, int(length));
    const unsigned size = unsigned(std::max(g_nEFUSESize, 0));
    if (pEEBuf.size() < 2 * std::size_t(size))
        pEEBuf.assign(2 * std::size_t(size), 0);
    std::uint8_t* out = reinterpret_cast<std::uint8_t*>(pEEBuf.data());
    const std::size_t capacity = pEEBuf.size() * 2;
    if (length == size) {
        for (unsigned b = 0; b + 16 <= size; b += 16)
            HwEeRead(b, out + b, 16);
    } else {
        // The words go through a buffer of 768 words; the copy must stay inside pEEBuf.
        if (length > 1536 || offset + length > capacity) {
            pEngine->PrintMessage(3, "Error %s: offset %u length %u. Should be within %d ~ %d\n", kName, offset, length,
                                  0, 1536);
            return;
        }
        std::uint8_t words[1536] = {};
        for (unsigned i = 0; 2 * i + 1 < length + 1 && 2 * i < length; ++i)
            HwEeRead(offset + 2 * i, words + 2 * i, 2);
        std::memcpy(out + offset, words, length);
    }
    pEngine->PrintMessage(3, "<==%s\n", kName);
}

int DeviceSystem::ReadEEPROMFromBuffer(const std::int16_t request[2], void* destination)
{
    const int offset = request[0], length = request[1];
    if (offset < 0 || length < 0 || offset + length > int(sizeof EEPROMBuffer)) {
        pEngine->PrintMessage(3, "Error %s: offset %d length %d. Should be within %d ~ %d\n",
                              "DeviceSystem::ReadEEPROMFromBuffer", offset, length, 0, int(sizeof EEPROMBuffer));
        return 0;
    }
    std::memcpy(destination, EEPROMBuffer + offset, std::size_t(length));
    return 1;
}

void DeviceSystem::ReadSettingFromEEPROMBuffer()
{
    static const char* const kName = "DeviceSystem::ReadSettingFromEEPROMBuffer";
    const int size = std::min(g_nEFUSESize, int(sizeof EEPROMBuffer));
    if (GetDeviceType() == 2) {
        for (int b = 0; b + 16 <= size; b += 16)
            pQA->QA_ReadBulkEEPROM(b, 16, EEPROMBuffer + b);
    } else if (IsFamily("Halm")) {
        pQA->QA_ReadBulkEEPROM(0, 368, EEPROMBuffer);
    }
    pEngine->PrintMessage(3, " %s EEPROMBuffer %02X%02X%02X%02X%02X-->\n", kName, EEPROMBuffer[0], EEPROMBuffer[1],
                          EEPROMBuffer[2], EEPROMBuffer[3], EEPROMBuffer[4]);
    TxPowerInfo[0] = EEPROMBuffer[0];
    TxPowerInfo[1] = EEPROMBuffer[1];
    if (IsFamily("Nauv") || IsFamily("Kimb")) {
        TxPowerInfo[2] = EEPROMBuffer[0x58];
        TxPowerInfo[3] = EEPROMBuffer[0x5E];
        unsigned offset = 0;
        int path = 0;
        pEngine->PLOX_GetFreqOffset(&offset, &path, 0, 0);
        TxPowerInfo[4] = std::uint8_t(offset);
        TxPowerInfo[5] = std::uint8_t(offset >> 8);
        TxPowerInfo[8] = EEPROMBuffer[0x36] & 2;
        if (EEPROMBuffer[0x35] & 2) {
            pEngine->PrintMessage(3, "%s Set ePA on\n", kName);
            m_ePA = 1;
            TxPowerInfo[7] = 1;
        }
    } else if (m_ChipId != 0) {
        unsigned address = 0, value = 0;
        if (GetTXPower(&address, &value)) {
            TxPowerInfo[2] = std::uint8_t(value);
            TxPowerInfo[3] = std::uint8_t(value);
        }
        TxPowerInfo[4] = EEPROMBuffer[0xBB];
        TxPowerInfo[5] = 0;
        TxPowerInfo[8] = 0;
        m_ePA = 0;
        TxPowerInfo[7] = 0;
        pEngine->PrintMessage(3, "%s Lisk later no ePA content Set ePA off\n", kName);
    } else {
        pEngine->PrintMessage(3, "%s !!!! error unknow chip ID, may use old IC such as Yolk\n", kName);
    }
    if (EEPROMBuffer[0x37] & 0x20) {
        pEngine->PrintMessage(3, "%s Set tssi on\n", kName);
        m_TSSIOn = 1;
        TxPowerInfo[6] = 1;
    }
}

int DeviceSystem::ReplaceItemByKFreeIC(int* isKFree)
{
    static const char* const kName = "DeviceSystem::ReplaceItemByKFreeIC";
    // Per block: the bytes that must be non-zero and those that must be zero.
    struct SBlockRule
    {
        unsigned address;
        std::vector<int> nonZero, zero;
    };
    const SBlockRule rules[] = {
        {0x50, {5, 6, 7, 12, 13}, {0, 1, 2, 3, 4, 8, 9, 10, 11, 14, 15}},
        {0x60, {}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
        {0xF0, {4, 7}, {1, 2, 3, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15}},
    };
    std::uint8_t blocks[3][16] = {};
    int result = 1;
    for (int r = 0; r < 3 && result; ++r) {
        unsigned words[4] = {};
        if (eFuseLogicalRead(&words[0], &words[1], &words[2], &words[3], rules[r].address) == -1) {
            result = 0;
            break;
        }
        for (int w = 0; w < 4; ++w)
            StoreLe32(blocks[r] + 4 * w, words[w]);
        for (int i : rules[r].nonZero)
            result = result && blocks[r][i] != 0;
        for (int i : rules[r].zero)
            result = result && blocks[r][i] == 0;
    }
    if (result) {
        pEngine->PrintMessage(3, "%s This is K free IC\n", kName);
        const int from50[] = {5, 6, 7, 12, 13};
        const unsigned to50[] = {0x55, 0x56, 0x57, 0x5C, 0x5D};
        for (int i = 0; i < 5; ++i)
            EEPROMBuffer[to50[i]] = blocks[0][from50[i]];
        EEPROMBuffer[0xF0] = blocks[2][0];
        EEPROMBuffer[0xF4] = blocks[2][4];
        EEPROMBuffer[0xF7] = blocks[2][7];
    } else {
        pEngine->PrintMessage(3, "%s This is Not K free IC!!!\n", kName);
    }
    if (isKFree)
        *isKFree = result;
    return result;
}

int DeviceSystem::SendEEPROMSourceToDriver()
{
    std::uint8_t word[4];
    StoreLe32(word, g_EEPROMBufferMode ? 0u : g_EFuseMode ? 1u : 2u);
    unsigned length = sizeof word;
    return SendCMDToDriver(int(zvbdriver::kEepromSource), 0, word, &length);
}

void DeviceSystem::WriteEEPROMDataToDriver()
{
    static const char* const kName = "DeviceSystem::WriteEEPROMDataToDriver";
    pEngine->PrintMessage(3, "%s ==>\n", kName);
    const bool accessPoint = GetDeviceType() == 2;
    if (!accessPoint)
        SendEEPROMSourceToDriver();
    const int size = std::min(g_nEFUSESize, int(sizeof EEPROMBuffer));
    for (int b = 0; b + 16 <= size; b += 16) {
        std::uint8_t record[24] = {};
        StoreLe32(record, std::uint32_t(b));
        StoreLe32(record + 4, 16);
        bool blank = true;
        for (int i = 0; i < 16; ++i)
            blank = blank && EEPROMBuffer[b + i] == 0xFF;
        if (!blank)
            std::memcpy(record + 8, EEPROMBuffer + b, 16);
        if (accessPoint) {
            pQA->SendAPSOCCmdToLib(0x130C, record, sizeof record, nullptr, nullptr);
        } else {
            unsigned length = sizeof record;
            SendCMDToDriver(int(zvbdriver::kEepromContent), 0, record, &length);
        }
    }
    pEngine->PrintMessage(3, "%s <==\n", kName);
}

int DeviceSystem::SetLoadBufferbinFileName(const char* name)
{
    const std::size_t length = name ? std::strlen(name) : 0;
    if (!name || length > kBufferNameMax) {
        pEngine->PrintMessage(3, "%s input length %d, eFuseBufferName size %d, return FALSE\n",
                              "DeviceSystem::SetLoadBufferbinFileName", int(length), int(kBufferNameMax));
        return 0;
    }
    std::memset(eFuseBufferName, 0, sizeof eFuseBufferName);
    std::memcpy(eFuseBufferName, name, length);
    return 1;
}

namespace {

// The buffer-mode packet: the mode, the entry count, then {offset, image byte, 0} per offset.
std::vector<std::uint8_t> BufferModePayload(int mode, const std::vector<unsigned>& offsets, const std::uint8_t* image)
{
    std::vector<std::uint8_t> payload(4 + 4 * offsets.size(), 0);
    payload[0] = std::uint8_t(mode);
    payload[1] = std::uint8_t(offsets.size());
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        payload[4 + 4 * i] = std::uint8_t(offsets[i]);
        payload[5 + 4 * i] = std::uint8_t(offsets[i] >> 8);
        payload[6 + 4 * i] = image[offsets[i]];
    }
    return payload;
}

}  // namespace

int DeviceSystem::SeteFuseBufferToFW()
{
    pEngine->PrintMessage(3, "%s -->", "DeviceSystem::SeteFuseBufferToFW");
    const std::vector<std::uint8_t> payload = BufferModePayload(g_EEPROMBufferMode, NauvBufferOffsets(), EEPROMBuffer);
    std::uint8_t answer[1024];
    FWPacketCMD(0x21, 1, payload.data(), unsigned(payload.size()), answer);
    pEngine->PrintMessage(3, " %s <--\n", "DeviceSystem::SeteFuseBufferToFW");
    return 1;
}

int DeviceSystem::SeteFuseBufferToFWLisk()
{
    pEngine->PrintMessage(3, "%s -->", "DeviceSystem::SeteFuseBufferToFWLisk");
    std::vector<unsigned> offsets;
    for (unsigned o = 0x20; o <= 0xFF; ++o)
        offsets.push_back(o);
    const std::vector<std::uint8_t> payload = BufferModePayload(g_EEPROMBufferMode, offsets, EEPROMBuffer);
    std::uint8_t answer[1024];
    FWPacketCMD(0x21, 1, payload.data(), unsigned(payload.size()), answer);
    pEngine->PrintMessage(3, " %s <--\n", "DeviceSystem::SeteFuseBufferToFWLisk");
    return 1;
}

int DeviceSystem::SetBufferModeToFW()
{
    if (bFW_SetBufferMode) {
        pEngine->PrintMessage(3, "%s bFW_SetBufferMode = %d, return-->", "DeviceSystem::SetBufferModeToFW",
                              bFW_SetBufferMode);
        return 1;
    }
    if (IsFamily("Nauv"))
        SeteFuseBufferToFW();
    else if (!IsFamily("Wemp"))
        SeteFuseBufferToFWLisk();
    bFW_SetBufferMode = 1;
    return 1;
}

// ---- "Setup.ini" -----------------------------------------------------------------------------

void DeviceSystem::ParseSetupCfg(const std::string& text)
{
    struct SKey
    {
        const char* key;
        std::int32_t SSetupCfg::*member;
    };
    static const SKey kKeys[] = {
        {"R_CAL=", &SSetupCfg::R_CAL},
        {"TempSensor=", &SSetupCfg::TempSensor},
        {"RxDCOC_CAL=", &SSetupCfg::RxDCOC_CAL},
        {"RC_CAL=", &SSetupCfg::RC_CAL},
        {"SG_LOGEN_CAL=", &SSetupCfg::SG_LOGEN_CAL},
        {"LC_CAL=", &SSetupCfg::LC_CAL},
        {"TX_LOFT_CAL=", &SSetupCfg::TX_LOFT_CAL},
        {"TXIQ_CAL=", &SSetupCfg::TXIQ_CAL},
        {"TSSI_CAL=", &SSetupCfg::TSSI_CAL},
        {"TSSI_Compensation=", &SSetupCfg::TSSI_Compensation},
        {"DPD_CAL=", &SSetupCfg::DPD_CAL},
        {"RXIQC_FI_CAL=", &SSetupCfg::RXIQC_FI_CAL},
        {"RXIQC_FD_CAL=", &SSetupCfg::RXIQC_FD_CAL},
        {"TSSIPeriod=", &SSetupCfg::TSSIPeriod},
        {"TemperatureDetect=", &SSetupCfg::TemperatureDetect},
    };
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.size() > kSetupLineMax) {
            // Read in pieces, the rest of a long line would be taken as lines of their own.
            pEngine->PrintMessage(3, "Setup.ini line of %zu characters refused, at most %zu\n", line.size(),
                                  kSetupLineMax);
            continue;
        }
        if (line.empty() || line[0] == ';')
            continue;
        const std::size_t eq = line.find('=');
        const SKey* found = nullptr;
        for (const SKey& k : kKeys) {
            if (line.find(k.key) != std::string::npos) {
                found = &k;
                break;
            }
        }
        if (found && eq != std::string::npos) {
            std::size_t at = eq + 1;
            while (at < line.size() && (line[at] == ' ' || line[at] == '\t'))
                ++at;
            long long value = 0;
            bool negative = false;
            if (at < line.size() && (line[at] == '-' || line[at] == '+'))
                negative = line[at++] == '-';
            while (at < line.size() && line[at] >= '0' && line[at] <= '9' && value < 0x7FFFFFFF)
                value = value * 10 + (line[at++] - '0');
            const std::int32_t v = std::int32_t(std::min<long long>(value, 0x7FFFFFFF) * (negative ? -1 : 1));
            SetupCfg.*(found->member) = v;
            std::string key(found->key);
            key.pop_back();
            pEngine->PrintMessage(3, "SetupCfg.%s = %d\n", key.c_str(), v);
            continue;
        }
        const std::size_t name = line.find("eFuseBufferName=");
        if (name == std::string::npos || eq == std::string::npos)
            continue;
        std::string value = line.substr(eq + 1);
        if (!value.empty() && value.back() == '\r')
            value.pop_back();
        std::memset(eFuseBufferName, 0, sizeof eFuseBufferName);
        pEngine->PrintMessage(3, "stringLen = %d\n", int(value.size()));
        if (value.size() <= 127)
            std::memcpy(eFuseBufferName, value.data(), value.size());
        pEngine->PrintMessage(3, "eFuseBufferName = %s\n", eFuseBufferName);
    }
}

int DeviceSystem::ReadSetupCfg()
{
    // Settings beside the results: taken only where nobody but the user may write them.
    std::string text;
    if (!CZvbOutputFile::Read("the settings file", CZvbPaths::Join(CZvbPaths::OutputDir(), "Setup.ini"),
                              quilfiles::ETrust::Settings, &text))
        return ENOENT;
    ParseSetupCfg(text);
    return 0;
}

int DeviceSystem::SaveEEPROMBufferToFile(const char* path)
{
    const int size = std::min(g_nEFUSESize, int(sizeof EEPROMBuffer));
    if (GetDeviceType() == 2)
        for (int b = 0; b + 16 <= size; b += 16)
            pQA->QA_ReadBulkEEPROM(b, 16, EEPROMBuffer + b);
    if (!path || !*path || !CZvbPaths::WriteWhole(path, EEPROMBuffer, std::size_t(std::max(size, 0))))
        pEngine->PrintMessage(3, "%s cannot write %s\n", "DeviceSystem::SaveEEPROMBufferToFile", path ? path : "");
    return 1;
}
