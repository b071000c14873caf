// The C2K capability queries, the calibration flags and the receive handler of the C2K layer,
// as the simulated target answers them.
#include "sim/base/CSimCall.h"
#include "sim/base/CSimCommands.h"
#include "sim/capability/CSimC2kCapability.h"
#include "sim/capability/CSimCapability.h"
#include "sim/capability/SimCapabilityRecords.h"
#include "sim/capability/SimRatCallFrame.h"

namespace {

// The receive handler the C2K layer reports to, per connection.
struct SC2kHandler {
    QuilContext context = nullptr;
    QUIL_MMC2K_RxHandler handler = nullptr;
    void* user = nullptr;
    int mode = 0;
};

SC2kHandler g_c2kHandler;  // guarded by the target lock

}  // namespace

QUILSIM_COMMAND(int, QUIL_C2K_GetCapabilityStructVersion, (QuilContext ctx, int* version))
{
    CSimCall call(__func__);
    if (call.Intercepted())
        return call.Result();
    // A library-side answer: it takes no time-out of its own.
    return RunRatCallRecorded(call, __func__, ctx, 0, nullptr,
                              [&](SSimCallScope& s, QString* detail, QString* problem) {
        if (version == nullptr) {
            *detail += QStringLiteral(";output=null");
            return static_cast<int>(QUIL_CORE_INVALID_ARGUMENT);
        }
        int value = 0;
        // Modems without C2K are served by no C2K structure at all.
        if (CSimCapability::HasRat(s.modem, "C2K") && !CSimC2kCapability::StructVersion(s.profile, &value, problem))
            return static_cast<int>(QUIL_CORE_ERROR);
        *version = value;
        *detail += QStringLiteral(";version=%1").arg(value);
        return static_cast<int>(QUIL_CORE_OK);
    });
}

QUILSIM_COMMAND(int, QUIL_MMC2K_GetCapabilityV1_r,
                (QuilContext ctx, int timeoutMs, QUIL_C2kCapabilityV1* record, int recordLen))
{
    return RunRatCall(__func__, ctx, timeoutMs, "C2K", [&](SSimCallScope& s, QString* detail, QString* problem) {
        int version = 0;
        if (!CSimC2kCapability::StructVersion(s.profile, &version, problem))
            return static_cast<int>(QUIL_CORE_ERROR);
        if (version != 1) {
            *detail += QStringLiteral(";version=%1").arg(version);
            return static_cast<int>(QUIL_CORE_NOT_SUPPORTED);
        }
        return DeliverRecord(record, recordLen, detail, problem, [&](QUIL_C2kCapabilityV1* r, QString* p) {
            return CSimC2kCapability::BuildV1(s.profile, r, p);
        });
    });
}

QUILSIM_COMMAND(int, QUIL_C2K_GetCapability_r,
                (QuilContext ctx, int timeoutMs, QUIL_C2kCapability* record, int recordLen))
{
    return RunRatCall(__func__, ctx, timeoutMs, "C2K", [&](SSimCallScope& s, QString* detail, QString* problem) {
        return DeliverRecord(record, recordLen, detail, problem, [&](QUIL_C2kCapability* r, QString* p) {
            return CSimC2kCapability::Build(s.profile, r, p);
        });
    });
}

QUILSIM_COMMAND(int, QUIL_C2K_SetCalibrationFlag_r, (QuilContext ctx, int timeoutMs, std::uint32_t value))
{
    return RunRatCall(__func__, ctx, timeoutMs, "C2K", [&](SSimCallScope& s, QString* detail, QString*) {
        *detail += QStringLiteral(";value=%1").arg(value);
        const QString key = QStringLiteral("CalibrationFlag%1").arg(s.modemIndex);
        if (!s.target.State().SetValue(QStringLiteral("Capability.C2K"), key, QString::number(value)))
            return static_cast<int>(QUIL_CORE_FILE_ERROR);
        return static_cast<int>(QUIL_CORE_OK);
    });
}

QUILSIM_COMMAND(int, QUIL_C2K_UpdateCalibrationFlag_r, (QuilContext ctx, int timeoutMs))
{
    return RunRatCall(__func__, ctx, timeoutMs, "C2K", [&](SSimCallScope& s, QString* detail, QString*) {
        const QString key = QStringLiteral("CalibrationComplete%1").arg(s.modemIndex);
        CSimState& state = s.target.State();
        int count = 0;
        bool ok = true;
        const bool saved = state.Update([&] {
            ok = state.AddToIntValue(QStringLiteral("Capability.C2K"), key, 1);
            count = state.IntValue(QStringLiteral("Capability.C2K"), key, 0);
        });
        *detail += QStringLiteral(";updates=%1").arg(count);
        return static_cast<int>(ok && saved ? QUIL_CORE_OK : QUIL_CORE_FILE_ERROR);
    });
}

QUILSIM_COMMAND(int, QUIL_MMC2K_RegisterHandler_r,
                (QuilContext ctx, int timeoutMs, QUIL_MMC2K_RxHandler handler, void* user))
{
    return RunRatCall(__func__, ctx, timeoutMs, "C2K", [&](SSimCallScope&, QString* detail, QString*) {
        if (handler == nullptr) {
            *detail += QStringLiteral(";handler=null");
            return static_cast<int>(QUIL_CORE_INVALID_ARGUMENT);
        }
        if (g_c2kHandler.context != ctx)
            g_c2kHandler = SC2kHandler{};
        g_c2kHandler.context = ctx;
        g_c2kHandler.handler = handler;
        g_c2kHandler.user = user;
        *detail += QStringLiteral(";mode=%1").arg(g_c2kHandler.mode);
        return static_cast<int>(QUIL_CORE_OK);
    });
}

QUILSIM_COMMAND(int, QUIL_MMC2K_SetHandlerMode_r, (QuilContext ctx, int timeoutMs, int mode))
{
    return RunRatCall(__func__, ctx, timeoutMs, nullptr, [&](SSimCallScope&, QString* detail, QString*) {
        *detail += QStringLiteral(";mode=%1").arg(mode);
        if (mode != 0 && mode != 1)
            return static_cast<int>(QUIL_CORE_INVALID_ARGUMENT);
        if (g_c2kHandler.context != ctx)
            g_c2kHandler = SC2kHandler{};
        g_c2kHandler.context = ctx;
        g_c2kHandler.mode = mode;
        return static_cast<int>(QUIL_CORE_OK);
    });
}
