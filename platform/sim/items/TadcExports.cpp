// The temperature ADC commands every RAT shares (QuilCoreTadc.h) as the simulated target answers
// them: each waits the profile's latency, then runs in the call frame (live context, time-out,
// [Functions]) on any modem, and journals its ordinal and its arguments ("req=<lowercase hex>" of
// the little-endian argument bytes, the measure-sum request as the library sends it: channel, a
// reserved byte, count).
//
// The sensor sits on ADC channel [Tadc] `Channel`; `Reading` is what one reading of it gives and
// `Status` the status of the sum (0: measured). Another channel measures nothing (status 1).
#include <cmath>
#include <cstdint>

#include <QByteArray>
#include <QString>

#include "sim/base/CSimCommands.h"
#include "sim/capability/SimRatCallFrame.h"
#include "sim/items/SimRfTestSection.h"
#include "QuilCore.h"
#include "QuilCoreTadc.h"

namespace {

const CSimRfTestSection kTadcSection(QStringLiteral("Tadc"));

struct STadcSettings {
    int channel = 3;
    double reading = 2000;
    int status = 0;
};

bool TadcReadSettings(const CSimProfile& profile, STadcSettings* settings, QString* problem)
{
    STadcSettings s;
    if (!kTadcSection.ReadInt(profile, "Channel", 0, 255, &s.channel, problem) ||
        !kTadcSection.ReadDouble(profile, "Reading", &s.reading, problem, 65535) ||
        !kTadcSection.ReadInt(profile, "Status", 0, 255, &s.status, problem))
        return false;
    if (s.reading < 0) {
        *problem = kTadcSection.Name() + QStringLiteral("/Reading");
        return false;
    }
    *settings = s;
    return true;
}

using TTadcBody = TSimCallBody<int(STadcSettings&, QString*)>;

int TadcCall(const char* function, QuilContext ctx, int timeoutMs, int ordinal, const QByteArray& args, TTadcBody body)
{
    kTadcSection.Latency();
    return RunRatCall(function, ctx, timeoutMs, nullptr, [&](SSimCallScope& s, QString* d, QString* p) {
        *d += QStringLiteral(";ord=%1").arg(ordinal) + SimRequestDetail(args);
        STadcSettings settings;
        if (!TadcReadSettings(s.profile, &settings, p))
            return int(QUIL_CORE_ERROR);
        return body(settings, d);
    });
}

}  // namespace

QUILSIM_COMMAND(int, QUIL_MISC_GetTADCChannelIndex_r, (QuilContext ctx, int timeoutMs, std::uint8_t* channel))
{
    return TadcCall(__func__, ctx, timeoutMs, QUIL_ORDINAL_TADC_CHANNEL_INDEX, QByteArray(),
                    [&](const STadcSettings& settings, QString* d) {
                        if (channel == nullptr)
                            return int(QUIL_CORE_INVALID_ARGUMENT);
                        *channel = static_cast<std::uint8_t>(settings.channel);
                        *d += QStringLiteral(";channel=%1").arg(settings.channel);
                        return int(QUIL_CORE_OK);
                    });
}

QUILSIM_COMMAND(int, QUIL_MISC_GetADCMeasureSum_r,
                (QuilContext ctx, int timeoutMs, std::uint8_t channel, std::uint16_t count, std::uint32_t* sum,
                 std::uint8_t* status))
{
    const char request[4] = {char(channel), 0, char(count & 0xFF), char(count >> 8)};
    return TadcCall(__func__, ctx, timeoutMs, QUIL_ORDINAL_ADC_MEASURE_SUM, QByteArray(request, 4),
                    [&](const STadcSettings& settings, QString* d) {
                        if (sum == nullptr || status == nullptr || count == 0)
                            return int(QUIL_CORE_INVALID_ARGUMENT);
                        *sum = 0;
                        *status = channel == settings.channel ? std::uint8_t(settings.status) : 1;
                        if (*status == 0)
                            *sum = static_cast<std::uint32_t>(std::floor(count * settings.reading));
                        *d += QStringLiteral(";sum=%1;status=%2").arg(*sum).arg(*status);
                        return int(QUIL_CORE_OK);
                    });
}

QUILSIM_COMMAND(int, QUIL_MISC_GetTADCValue_r, (QuilContext ctx, int timeoutMs, std::int32_t* value))
{
    return TadcCall(__func__, ctx, timeoutMs, QUIL_ORDINAL_TADC_VALUE, QByteArray(),
                    [&](const STadcSettings& settings, QString* d) {
                        if (value == nullptr)
                            return int(QUIL_CORE_INVALID_ARGUMENT);
                        *value = static_cast<std::int32_t>(std::floor(settings.reading));
                        *d += QStringLiteral(";value=%1").arg(*value);
                        return int(QUIL_CORE_OK);
                    });
}
