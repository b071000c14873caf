// Feeds arbitrary target records to the MM Radio Bench's result writers: the car-kit mapping
// report of both generations, the TAS state of both generations, a MIPI register and the TADC
// table and sums, each record filled with the input's bytes over and over, so every count (names,
// entries per RAT, bands, states and pairs) and every band index takes arbitrary values. The first
// byte picks the RAT the request names (one of the seven, or none), the fourth the record; the TADC writers work on a
// target with eight RF ICs, so a measure count from the input (0 included) divides every sum.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include "Controller/CMultiRatDataModelResponseBuilder.h"
#include "Controller/MultiRatTexts.h"
#include "framework/model/JsonModelPath.h"
#include "fuzz/FuzzConnectedTarget.h"

static void InitMultiRatModels()
{
    Q_INIT_RESOURCE(MultiRatRadioBench);
}

namespace {

QJsonObject Resource(const char* name)
{
    QFile file(QStringLiteral(":/") + QLatin1String(name));
    file.open(QIODevice::ReadOnly);
    return QJsonDocument::fromJson(file.readAll()).object();
}

// The model with request group 1 holding the RAT and a measure count.
QJsonObject WithRequest(QJsonObject model, const QString& rat, int count)
{
    QJsonObject group = GetJsonValueByPathConst(model, QStringLiteral("cmdIf.request.group1")).toObject();
    group.insert(QStringLiteral("memberValue"),
                 QJsonObject{{QStringLiteral("ratType"), rat}, {QStringLiteral("measureCount"), QString::number(count)}});
    ModifyJsonValueByPath(model, QStringLiteral("cmdIf.request.group1"), group);
    return model;
}

template <typename Record>
std::unique_ptr<Record> Filled(const std::uint8_t* data, std::size_t size)
{
    auto record = std::make_unique<Record>();
    auto* bytes = reinterpret_cast<std::uint8_t*>(record.get());
    for (std::size_t i = 0; i < sizeof(Record); ++i)
        bytes[i] = size == 0 ? 0 : data[i % size];
    return record;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static SFuzzConnectedTarget target(const_cast<char*>("fuzz_mmrf_result"), [] {
        return quilsim::LoadProfileText("[Capability.MMRF]\nTadc = 8\n");
    });
    static const bool models = (InitMultiRatModels(), true);
    (void)models;
    static const QJsonObject cmr = Resource("Cmr.json");
    static const QJsonObject tas = Resource("Tas.json");
    static const QJsonObject tasV7 = Resource("TasV7.json");
    static const QJsonObject mipi = Resource("Mipi.json");
    static const QJsonObject tadc = Resource("Tadc.json");
    if (size > 64 * 1024)
        return 0;
    const int pick = size == 0 ? 0 : data[0] % (multirat::kRatCount + 1);
    const QString rat = pick < multirat::kRatCount ? multirat::RatNames().at(pick) : QStringLiteral("Error");
    const int count = size < 3 ? 0 : (data[1] | (data[2] << 8));

    // The fourth byte picks the record.
    CMultiRatDataModelResponseBuilder builder;
    switch (size < 4 ? 0 : data[3] % 7) {
    case 0:
        builder.GetQueryCmrResult(WithRequest(cmr, rat, count), *Filled<MMRfTestCmdQueryCarKitMappingInfoCnf>(data, size));
        break;
    case 1:
        builder.GetQueryCmrResultV7(WithRequest(cmr, rat, count), *Filled<MMRfTestCmdQueryCarKitMappingInfoCnfV7>(data, size));
        break;
    case 2:
        builder.GetUtasStateData(WithRequest(tas, rat, count), *Filled<MMRfTestCmdGetTasStateCfgV5Cnf>(data, size));
        break;
    case 3:
        builder.GetUtasStateDataV7(WithRequest(tasV7, rat, count), *Filled<MMRfTestResultGetTasStateCfgV7>(data, size));
        break;
    case 4:
        builder.GetMipiDataModel(mipi, *Filled<MMRfTestCmdMipiCtrlData>(data, size));
        break;
    case 5:
        builder.GetTadcDataModel(WithRequest(tadc, rat, count), *Filled<MMRfTestCmdSetTadcSetting>(data, size));
        break;
    default:
        builder.GetTadcDataModel(WithRequest(tadc, rat, count), *Filled<MMRfTestResultGetRfTemp>(data, size));
        break;
    }
    return 0;
}
