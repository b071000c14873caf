// The instrument instances of the instrument library (QUILInstrumentLibrary.h) as the simulator
// offers them; CSimInstrumentSessions does the work.
#include "sim/base/CSimCall.h"
#include "sim/base/CSimCommands.h"
#include "sim/calibration/CSimCalibration.h"
#include "sim/calibration/CSimInstrumentSessions.h"
#include "QUILInstrumentLibrary.h"

namespace {

// The frame of every instance call: faults first, then the work, recorded with its detail.
template <typename Work>
int RunInstrumentCall(const char* function, Work work)
{
    CSimCall call(function);
    int result = 0;
    if (CSimCalibration::Intercept(call, &result))
        return result;
    QString detail;
    result = work(CSimInstrumentSessions::Instance(), &detail);
    return call.Finish(result, detail);
}

}  // namespace

QUILSIM_COMMAND(int, QUILInstrumentLibrary_CreateInstance, (std::int32_t instance))
{
    return RunInstrumentCall(__func__, [&](CSimInstrumentSessions& s, QString* d) { return s.Create(instance, d); });
}

QUILSIM_COMMAND(int, QUILInstrumentLibrary_Initialize,
                (std::int32_t instance, const QuilInstrInitRecord* record, std::int32_t size))
{
    return RunInstrumentCall(__func__,
                             [&](CSimInstrumentSessions& s, QString* d) { return s.Initialize(instance, record, size, d); });
}

QUILSIM_COMMAND(int, QUILInstrumentLibrary_Connect, (std::int32_t instance))
{
    return RunInstrumentCall(__func__, [&](CSimInstrumentSessions& s, QString* d) { return s.Connect(instance, d); });
}

QUILSIM_COMMAND(int, QUILInstrumentLibrary_Disconnect, (std::int32_t instance))
{
    return RunInstrumentCall(__func__, [&](CSimInstrumentSessions& s, QString* d) { return s.Disconnect(instance, d); });
}

QUILSIM_COMMAND(int, QUILInstrumentLibrary_WcdmaAfcPresetting,
                (std::int32_t instance, const QuilInstrAfcRecord* record, std::int32_t size))
{
    return RunInstrumentCall(
        __func__, [&](CSimInstrumentSessions& s, QString* d) { return s.AfcPresetting(instance, record, size, d); });
}

QUILSIM_COMMAND(int, QUILInstrumentLibrary_LteSwitchRfPortEx,
                (std::int32_t instance, std::uint32_t logicalPort, std::uint32_t instrumentPort))
{
    return RunInstrumentCall(__func__, [&](CSimInstrumentSessions& s, QString* d) {
        return s.SwitchRfPort(instance, logicalPort, instrumentPort, d);
    });
}

QUILSIM_COMMAND(int, QUILInstrumentLibrary_LteGetRfPortMapping,
                (std::int32_t instance, std::uint32_t logicalPort, std::uint32_t direction))
{
    return RunInstrumentCall(__func__, [&](CSimInstrumentSessions& s, QString* d) {
        return s.RfPortMapping(instance, logicalPort, direction, d);
    });
}

QUILSIM_COMMAND(int, QUILInstrumentLibrary_LteConfigCableLossEx,
                (std::int32_t instance, std::uint32_t instrumentPort, std::uint32_t lossCentiDb, std::uint8_t direction))
{
    return RunInstrumentCall(__func__, [&](CSimInstrumentSessions& s, QString* d) {
        return s.CableLoss(instance, instrumentPort, lossCentiDb, direction, d);
    });
}

QUILSIM_COMMAND(int, QUILInstrumentLibrary_LteInitEtTuning, (std::int32_t instance, const QuilInstrEtRecord* record))
{
    return RunInstrumentCall(__func__,
                             [&](CSimInstrumentSessions& s, QString* d) { return s.InitEt(false, instance, record, d); });
}

QUILSIM_COMMAND(int, QUILInstrumentLibrary_LteFetchEtTuningResult,
                (std::int32_t instance, const QuilInstrEtRecord* record, QuilInstrEtTuningResult* result))
{
    return RunInstrumentCall(
        __func__, [&](CSimInstrumentSessions& s, QString* d) { return s.FetchEtTuning(instance, record, result, d); });
}

QUILSIM_COMMAND(int, QUILInstrumentLibrary_LteEtGcSearchPresetting,
                (std::int32_t instance, const QuilInstrGcPresettingRecord* record))
{
    return RunInstrumentCall(
        __func__, [&](CSimInstrumentSessions& s, QString* d) { return s.GcSearchPresetting(instance, record, d); });
}

QUILSIM_COMMAND(int, QUILInstrumentLibrary_LteInitEtGcSearch, (std::int32_t instance, const QuilInstrEtRecord* record))
{
    return RunInstrumentCall(__func__,
                             [&](CSimInstrumentSessions& s, QString* d) { return s.InitEt(true, instance, record, d); });
}

QUILSIM_COMMAND(int, QUILInstrumentLibrary_LteFetchEtGcSearchResult,
                (std::int32_t instance, const QuilInstrEtRecord* record, QuilInstrMeasurement* result))
{
    return RunInstrumentCall(
        __func__, [&](CSimInstrumentSessions& s, QString* d) { return s.FetchEtGcSearch(instance, record, result, d); });
}

QUILSIM_COMMAND(int, QUILInstrumentLibrary_LteGetWaveformCellId,
                (std::int32_t instance, const QuilInstrCellIdRecord* record, std::uint8_t* cellId))
{
    return RunInstrumentCall(
        __func__, [&](CSimInstrumentSessions& s, QString* d) { return s.WaveformCellId(instance, record, cellId, d); });
}
