// The device command library's IMEI commands (record count, check digit, record composition) as
// the simulated target answers them.
#include <cstring>

#include <QByteArray>
#include <QString>

#include "sim/base/CSimCall.h"
#include "sim/base/CSimCommands.h"
#include "sim/base/CSimTarget.h"
#include "sim/base/SimCallFrame.h"
#include "sim/items/CSimGeneralItems.h"
#include "sim/items/SimItemCallFrame.h"
#include "QuilCore.h"
#include "QuilCoreItems.h"

QUILSIM_COMMAND(int, QUIL_MISC_GetIMEIRecNum_r, (QuilContext ctx, int timeoutMs, std::uint16_t* recordCount))
{
    const QString function = QString::fromLatin1(__func__);
    return RunCoreCall(__func__, ctx, timeoutMs, [&](CSimCall& call, CSimTarget& target) {
        if (recordCount == nullptr || timeoutMs < 0)
            return call.Finish(QUIL_CORE_INVALID_ARGUMENT, QStringLiteral("count=null"));
        // Older targets lack the command altogether, as the support probe says.
        if (!target.Profile().IsFunctionSupported(function))
            return call.Finish(QUIL_CORE_NOT_SUPPORTED);
        CSimGeneralItems::SSettings settings;
        QString detail;
        if (!LoadSettings(target, &settings, &detail))
            return call.Finish(QUIL_CORE_ERROR, detail);
        const int count = CSimGeneralItems::ImeiRecordCount(target, settings);
        *recordCount = static_cast<std::uint16_t>(count);
        return call.Finish(QUIL_CORE_OK, QStringLiteral("count=%1").arg(count));
    });
}

QUILSIM_COMMAND(int, QuilCore_IMEI_GetCheckDigit, (const char* imei, std::uint16_t* checkDigit))
{
    CSimCall call(__func__);
    if (call.Intercepted())
        return call.Result();
    if (imei == nullptr || checkDigit == nullptr)
        return call.Finish(QUIL_CORE_INVALID_ARGUMENT, QStringLiteral("imei=null"));
    // An IMEI is short: anything running past 32 bytes is not one, whatever follows it.
    const QByteArray text(imei, static_cast<int>(strnlen(imei, 32)));
    const QString detail = QStringLiteral("imei=") + QString::fromLatin1(text.left(16));
    int digit = 0;
    if (!CSimGeneralItems::ImeiCheckDigit(text, &digit))
        return call.Finish(QUIL_CORE_INVALID_ARGUMENT, detail);
    *checkDigit = static_cast<std::uint16_t>(digit);
    return call.Finish(QUIL_CORE_OK, detail + QStringLiteral(";digit=%1").arg(digit));
}

QUILSIM_COMMAND(int, QuilCore_NVRAM_ComposeIMEI,
                (const QUIL_IMEI_Record* record, std::uint8_t* buffer, int bufferSize, std::uint8_t checksumFlag))
{
    CSimCall call(__func__);
    if (call.Intercepted())
        return call.Result();
    if (record == nullptr)
        return call.Finish(QUIL_CORE_INVALID_ARGUMENT, QStringLiteral("record=null"));
    QString detail;
    const int result = CSimGeneralItems::ComposeImei(*record, buffer, bufferSize, checksumFlag != 0, &detail);
    return call.Finish(result, detail);
}

QUILSIM_COMMAND(int, QuilCore_NVRAM_DecomposeIMEI,
                (QUIL_IMEI_Record* record, const std::uint8_t* buffer, int bufferSize))
{
    CSimCall call(__func__);
    if (call.Intercepted())
        return call.Result();
    QString detail;
    const int result = CSimGeneralItems::DecomposeImei(record, buffer, bufferSize, &detail);
    return call.Finish(result, detail);
}
