#include "items/general/CGpsCoClock.h"

#include "common/CSupportQueryScope.h"

#include <cmath>
#include <limits>

#include "nvram/CCalDataIntegritySentry.h"
#include "items/common/CFileOverHeld.h"
#include "items/common/CQuilDeviceCall.h"
#include "QuilCoreItems.h"
#include "common/TIniFile.h"

namespace {

constexpr double kQ28 = 268435456.0;    // 2^28
constexpr double kQ30 = 1073741824.0;   // 2^30
constexpr double kQ31 = 2147483648.0;   // 2^31

// value x scale truncated toward zero; values outside the 32-bit range saturate rather than
// wrap, so a wild coefficient never turns into its opposite.
std::int32_t ToFixed(float value, double scale)
{
    const double scaled = std::trunc(static_cast<double>(value) * scale);
    if (std::isnan(scaled))
        return 0;
    if (scaled >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (scaled <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(scaled);
}

float FromFixed(std::int32_t value, double scale)
{
    return static_cast<float>(value / scale);
}

const char* const kFields[] = {"C0", "C1", "initU", "lastU"};

}  // namespace

CGpsCoClock::CGpsCoClock() = default;

CGpsCoClock::~CGpsCoClock() = default;

float CGpsCoClock::GetCoefficient(int index) const
{
    const float values[] = {m_c0, m_c1, m_c2, m_c3, m_initU, m_lastU};
    return index >= 0 && index < 6 ? values[index] : 0.0f;
}

bool CGpsCoClock::IsLidAvailable()
{
    // A LID the database does not hold (or no database) is an answer; other failures are not.
    return CSupportQueryScope::Check("QuilCore_NVRAM_FindLid", QuilCore_NVRAM_FindLid(kLid), QUIL_CORE_NOT_FOUND,
                                     QUIL_CORE_DB_NOT_LOADED) == 0;
}

int CGpsCoClock::GetGpsMode()
{
    m_gpsMode = (m_lteCap.IsGpsCoClockSupported() ? kGpsModeLteOnly : 0) + (IsLidAvailable() ? kGpsModeLidOnly : 0);
    return m_gpsMode;
}

bool CGpsCoClock::IsMultiRatPath() const
{
    return m_mmrfCap.HasGpsCoClockVersion();
}

bool CGpsCoClock::IsAnyGpsCoClockSectionExist(TIniFile* file)
{
    return HasSection(file, kSection);
}

int CGpsCoClock::InitLidBuffer()
{
    return m_record.Init();
}

int CGpsCoClock::DecomposeData()
{
    if (m_record.Size() != kRecordSize)
        return 1;
    float* const targets[] = {&m_c0, &m_c1, &m_initU, &m_lastU};
    for (int i = 0; i < 4; ++i) {
        const int result = m_record.Read(kFields[i], targets[i]);
        if (result != 0)
            return result;
    }
    return 0;
}

int CGpsCoClock::ComposeData()
{
    if (m_record.Size() != kRecordSize)
        return 1;
    const float values[] = {m_c0, m_c1, m_initU, m_lastU};
    for (int i = 0; i < 4; ++i) {
        const int result = m_record.Write(kFields[i], values[i]);
        if (result != 0)
            return result;
    }
    return 0;
}

int CGpsCoClock::ReadFourWords()
{
    QUIL_MMRF_GpsCoClockV3_Cnf cnf{};
    const int result = QuilCore_MMRF_GetGpsCoClockV3(ConnectionContext(), CQuilDeviceCall::kDefaultTimeoutMs, &cnf);
    if (result != 0)
        return result;
    m_c0 = FromFixed(cnf.c0Q28, kQ28);
    m_c1 = FromFixed(cnf.c1Q30, kQ30);
    m_c2 = FromFixed(cnf.c2Q31, kQ31);
    m_c3 = FromFixed(cnf.c3Q31, kQ31);
    return 0;
}

int CGpsCoClock::WriteLte()
{
    const QUIL_LTE_GpsCoClock req{m_c0, m_c1};
    return QuilCore_LTE_SetGpsCoClock(ConnectionContext(), &req, CQuilDeviceCall::kDefaultTimeoutMs);
}

int CGpsCoClock::UploadFromFlash()
{
    BeginUpload();
    const QuilContext context = ConnectionContext();
    if (IsMultiRatPath()) {
        if (m_mmrfCap.GetGpsCoClockVersion() == kFourCoefficientGeneration) {
            const int result = ReadFourWords();
            if (result != 0)
                return FailCommand(result, EMessageForm::BareText);
        } else {
            QUIL_MMRF_GpsCoClock_Cnf cnf{};
            const int result = QuilCore_MMRF_GetGpsCoClock(context, CQuilDeviceCall::kDefaultTimeoutMs, &cnf);
            if (result != 0)
                return FailCommand(result, EMessageForm::BareText);
            m_c0 = FromFixed(cnf.c0Q28, kQ28);
            m_c1 = FromFixed(cnf.c1Q30, kQ30);
        }
        m_isDataValid = true;
        return EQuilAppStatusCode_Success;
    }
    if (GetGpsMode() == kGpsModeLteOnly) {
        QUIL_LTE_GpsCoClock cnf{};
        const int result = QuilCore_LTE_GetGpsCoClock(context, CQuilDeviceCall::kDefaultTimeoutMs, &cnf);
        if (result != 0)
            return FailCommand(result, EMessageForm::BareText);
        m_c0 = cnf.c0;
        m_c1 = cnf.c1;
        m_isDataValid = true;
        return EQuilAppStatusCode_Success;
    }
    return StandardNvramUpload({&m_record}, EMessageForm::BareText);
}

int CGpsCoClock::DownloadToFlash()
{
    if (const int code = BeginDownload())
        return code;
    const QuilContext context = ConnectionContext();
    if (IsMultiRatPath()) {
        // This path writes without integrity recording, as the target expects for it.
        int result = 0;
        if (m_mmrfCap.GetGpsCoClockVersion() == kFourCoefficientGeneration) {
            const QUIL_MMRF_GpsCoClockV3_Req req{m_c0,
                                                 m_c1,
                                                 m_c2,
                                                 m_c3,
                                                 ToFixed(m_c0, kQ28),
                                                 ToFixed(m_c1, kQ30),
                                                 ToFixed(m_c2, kQ31),
                                                 ToFixed(m_c3, kQ31)};
            result = QuilCore_MMRF_SetGpsCoClockV3(context, CQuilDeviceCall::kDefaultTimeoutMs, &req);
        } else {
            const QUIL_MMRF_GpsCoClock_Req req{m_c0, m_c1, ToFixed(m_c0, kQ28), ToFixed(m_c1, kQ30)};
            result = QuilCore_MMRF_SetGpsCoClock(context, CQuilDeviceCall::kDefaultTimeoutMs, &req);
        }
        return result != 0 ? FailCommand(result, EMessageForm::BareText) : EQuilAppStatusCode_Success;
    }
    const int mode = GetGpsMode();
    if (mode == kGpsModeLteOnly) {
        CCalDataIntegritySentry sentry;
        const int result = WriteLte();
        return result != 0 ? FailCommand(result, EMessageForm::BareText) : EQuilAppStatusCode_Success;
    }
    const int nvramResult = StandardNvramDownload({&m_record}, EMessageForm::BareText);
    if (nvramResult != EQuilAppStatusCode_Success || mode != kGpsModeBoth)
        return nvramResult;
    CCalDataIntegritySentry sentry;
    const int result = WriteLte();
    return result != 0 ? FailCommand(result, EMessageForm::BareText) : EQuilAppStatusCode_Success;
}

int CGpsCoClock::ReadFromFile(TIniFile* file)
{
    // What the item holds before the file is laid over it (CFileOverHeld): six decimals do not
    // carry a coefficient's word.
    const bool isHeld = m_isDataValid;
    const float held[] = {m_c0, m_c1, m_initU, m_lastU};
    const auto readOverHeld = [&](const char* key, int index, float* value) {
        *value = static_cast<float>(file->ReadDouble(kSection, key, 0.0));
        CFileOverHeld::KeepHeldReals(file, kSection, key, isHeld ? &held[index] : nullptr, 6, value, 1,
                                     CFileOverHeld::WriteDoubleText);
    };
    if (const int code = BeginRead(file, kSection))
        return code;
    readOverHeld(kFields[0], 0, &m_c0);
    readOverHeld(kFields[1], 1, &m_c1);
    if (m_mmrfCap.GetGpsCoClockVersion() == kFourCoefficientGeneration) {
        // The file carries two coefficients only; the other two come from the target, while
        // the file's C0 and C1 stay.
        const float c0 = m_c0;
        const float c1 = m_c1;
        const int result = ReadFourWords();
        m_c0 = c0;
        m_c1 = c1;
        if (result != 0)
            return FailCommand(result, EMessageForm::BareText);
    }
    if (GetGpsMode() != kGpsModeLteOnly) {
        readOverHeld(kFields[2], 2, &m_initU);
        readOverHeld(kFields[3], 3, &m_lastU);
    }
    m_isDataValid = true;
    return EQuilAppStatusCode_Success;
}

int CGpsCoClock::WriteToFile(TIniFile* file)
{
    if (const int code = BeginWrite(file))
        return code;
    file->WriteDouble(kSection, "C0", m_c0);
    file->WriteDouble(kSection, "C1", m_c1);
    if (GetGpsMode() != kGpsModeLteOnly) {
        file->WriteDouble(kSection, "initU", m_initU);
        file->WriteDouble(kSection, "lastU", m_lastU);
    }
    return EQuilAppStatusCode_Success;
}
