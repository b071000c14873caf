#include "items/c2k/CC2kAfc.h"

#include <cstdlib>
#include <limits>
#include <string>

#include "common/TIniFile.h"
#include "items/c2k/C2kIniValues.h"
#include "items/c2k/C2kItemDefaults.h"
#include "items/common/CQuilDeviceCall.h"
#include "QuilCoreItems.h"

namespace {

constexpr int kC2kAfcBandClass = 0;
const char* const kCoefKeys[4] = {"C0", "C1", "C2", "C3"};
// The decimals the file gives the crystal coefficients.
constexpr int kCoefDecimals = 6;

}  // namespace

CC2kAfc::CC2kAfc() = default;

CC2kAfc::~CC2kAfc() = default;

CC2kAfc::ELayout CC2kAfc::Layout() const
{
    if (m_c2kCap.IsCapabilityV1())
        return ELayout::V1;
    return m_c2kCap.IsRfChipType3() ? ELayout::ChipType3 : ELayout::Older;
}

void CC2kAfc::ClearFlags()
{
    m_isDataValid = false;
    m_isBlockValid = false;
}

bool CC2kAfc::IsAnyAfcSectionExist(TIniFile* file)
{
    return HasSection(file, kSection);
}

int CC2kAfc::Finish(int result, bool setFlags)
{
    m_message = CQuilDeviceCall::ResultMessage(result);
    if (result != 0)
        return EQuilAppStatusCode_General_CommandFailed;
    if (setFlags) {
        m_isDataValid = true;
        m_isBlockValid = true;
    }
    return EQuilAppStatusCode_Success;
}

int CC2kAfc::UploadFromFlash()
{
    m_message.clear();
    ClearFlags();
    const QuilContext ctx = ConnectionContext();
    int result = 0;
    switch (Layout()) {
    case ELayout::V1:
        result = QuilCore_C2K_GetAfcV1(ctx, kC2kTimeoutMs, &m_v1);
        break;
    case ELayout::ChipType3:
        result = QuilCore_C2K_GetCalData(ctx, kC2kTimeoutMs, kC2kAfcBandClass, QUIL_C2K_ID_CHIP3_AFC, &m_block,
                                         sizeof(m_block));
        break;
    case ELayout::Older:
        result =
            QuilCore_C2K_GetCalData(ctx, kC2kTimeoutMs, kC2kAfcBandClass, QUIL_C2K_ID_AFC, &m_block, sizeof(m_block));
        if (result == 0)
            result = QuilCore_C2K_GetCalData(ctx, kC2kTimeoutMs, kC2kAfcBandClass, QUIL_C2K_ID_AFC_COEF, &m_coef,
                                             sizeof(m_coef));
        break;
    }
    return Finish(result, true);
}

int CC2kAfc::DownloadToFlash()
{
    m_message.clear();
    if (!m_isDataValid && !m_isBlockValid)
        return RefuseInvalidData();
    const QuilContext ctx = ConnectionContext();
    int result = 0;
    switch (Layout()) {
    case ELayout::V1:
        result = QuilCore_C2K_SetAfcV1(ctx, kC2kTimeoutMs, 1, &m_v1);
        break;
    case ELayout::ChipType3:
        result = QuilCore_C2K_SetCalData(ctx, kC2kTimeoutMs, kC2kAfcBandClass, QUIL_C2K_ID_CHIP3_AFC, &m_block,
                                         sizeof(m_block));
        break;
    case ELayout::Older:
        result =
            QuilCore_C2K_SetCalData(ctx, kC2kTimeoutMs, kC2kAfcBandClass, QUIL_C2K_ID_AFC, &m_block, sizeof(m_block));
        if (result == 0)
            result = QuilCore_C2K_SetCalData(ctx, kC2kTimeoutMs, kC2kAfcBandClass, QUIL_C2K_ID_AFC_COEF, &m_coef,
                                             sizeof(m_coef));
        break;
    }
    return Finish(result, false);
}

int CC2kAfc::ReadFromFile(TIniFile* file)
{
    m_message.clear();
    // What the item holds before the file is laid over it (CFileOverHeld).
    const bool isHeld = m_isDataValid;
    ClearFlags();
    if (const int code = CheckFile(file, kSection))
        return code;
    const ELayout layout = Layout();
    const int initDac = file->ReadInteger(kSection, "InitDacValue", 4100);
    const int slopeInv = file->ReadInteger(kSection, "AfcSlopeInv", 4096);
    const int capId = file->ReadInteger(kSection, "CapId", 128);
    if (layout == ELayout::V1) {
        m_v1.initDacValue = static_cast<std::uint16_t>(initDac);
        m_v1.afcSlopeInv = static_cast<std::int16_t>(slopeInv);
        m_v1.capId = static_cast<std::uint16_t>(capId);
    } else {
        m_block.initDacValue = static_cast<std::uint16_t>(initDac);
        m_block.afcSlopeInv = static_cast<std::int16_t>(slopeInv);
        // The older blocks keep the cap ID unsigned, and the file is written so: a text past
        // 2^31 reads whole (a signed one too), where the signed reading would stop at 2^31 - 1.
        const std::string capText = file->ReadString(kSection, "CapId", "128");
        char* end = nullptr;
        const long long wide = std::strtoll(capText.c_str(), &end, 10);
        const bool isWhole = end != capText.c_str() && wide >= std::numeric_limits<std::int32_t>::min() &&
                             wide <= std::numeric_limits<std::uint32_t>::max();
        m_block.capId = isWhole ? static_cast<std::uint32_t>(wide) : static_cast<std::uint32_t>(capId);
    }
    if (layout == ELayout::Older) {
        for (int i = 0; i < 4; ++i) {
            const double held = m_coef.c[i];
            m_coef.c[i] = file->ReadDouble(kSection, kCoefKeys[i], 0.0);
            CFileOverHeld::KeepHeldReals(file, kSection, kCoefKeys[i], isHeld ? &held : nullptr, kCoefDecimals,
                                         &m_coef.c[i], 1);
        }
    }
    m_isDataValid = true;
    m_isBlockValid = true;
    return EQuilAppStatusCode_Success;
}

int CC2kAfc::WriteToFile(TIniFile* file)
{
    if (const int code = BeginWrite(file))
        return code;
    const ELayout layout = Layout();
    const std::uint16_t initDac = layout == ELayout::V1 ? m_v1.initDacValue : m_block.initDacValue;
    const std::int16_t slopeInv = layout == ELayout::V1 ? m_v1.afcSlopeInv : m_block.afcSlopeInv;
    const std::uint32_t capId = layout == ELayout::V1 ? m_v1.capId : m_block.capId;
    c2kini::WriteInts(file, kSection, "InitDacValue", &initDac, 1);
    c2kini::WriteInts(file, kSection, "AfcSlopeInv", &slopeInv, 1);
    c2kini::WriteInts(file, kSection, "CapId", &capId, 1);
    if (layout == ELayout::Older) {
        for (int i = 0; i < 4; ++i)
            c2kini::WriteReals(file, kSection, kCoefKeys[i], &m_coef.c[i], 1, kCoefDecimals);
    }
    return EQuilAppStatusCode_Success;
}
