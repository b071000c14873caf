#include "items/lte/CLtePathLossCa.h"

#include <cstring>
#include <exception>

#include <QDebug>

#include "common/TIniFile.h"
#include "items/ItemsLogging.h"
#include "items/common/CQuilDeviceCall.h"
#include "items/lte/LteItemTexts.h"
#include "items/lte/LteItemValues.h"
#include "nvram/CCalDataIntegritySentry.h"

namespace {

constexpr int kCaPoints = QUIL_LTE_RX_FREQ_POINTS;
constexpr int kColumns = QUIL_LTE_CA_RX_TYPE1_COLUMNS;
constexpr int kCaType2Modes = QUIL_LTE_CA_RX_TYPE2_MODES;
constexpr int kCaTemperatures = QUIL_LTE_CA_RX_TEMPERATURES;
constexpr int kSectionKinds = 4;
const std::string kCaDefaultList = lte_values::ZeroList(21);
const std::string kCaDefaultOffsets = lte_values::ZeroList(8);

// The key of type-1 column c: the six LNA modes, then the LNA mode B offset.
QByteArray CaType1Key(int column)
{
    using namespace lte_texts;
    return column < kColumns - 1 ? lte_values::Name(kCaLossModeKey, column) : QByteArray(kCaLnaModeBOffsetKey);
}

int SectionKindOf(const SLteCaRouteInfo& route)
{
    return route.sectionKind >= 0 && route.sectionKind < kSectionKinds ? route.sectionKind : 0;
}

}  // namespace

CLtePathLossCa::CLtePathLossCa()
    : m_routeList(kMaxRoutes, SLteCaRouteInfo{}), m_routeRecords(kMaxRoutes)
{
}

CLtePathLossCa::~CLtePathLossCa() = default;

bool CLtePathLossCa::IsRouteValid(int routeIndex) const
{
    return routeIndex >= 0 && routeIndex < kMaxRoutes && m_isRouteValid[routeIndex];
}

bool CLtePathLossCa::RefreshRoutes()
{
    int count = 0;
    const bool ok = m_lteCapObj.GetCaBandCombinations(&count, m_routeList.data());
    m_routeCount = ok ? std::max(0, std::min(count, kMaxRoutes)) : 0;
    return ok;
}

bool CLtePathLossCa::SetRecord(int routeIndex, const SLteCaPathLossRecord& record)
{
    if (routeIndex < 0 || routeIndex >= kMaxRoutes)
        return false;
    m_routeRecords[static_cast<std::size_t>(routeIndex)] = record;
    return true;
}

bool CLtePathLossCa::GetRouteInfoByCaBandScenario(int band, const QString& scenario, std::uint16_t* route,
                                                  std::int32_t* usage)
{
    qCDebug(lcItemsLte).noquote() << "GetRouteInfoByCaBandScenario";
    // The list comes from the capability cache, which reads the target once per connection; taken
    // afresh at each look-up it always belongs to the connected handset, also after a change of
    // handset, so an edit never lands in the route of another handset's list.
    if (!RefreshRoutes()) {
        m_message = QString::fromLatin1(lte_texts::kNoCaRouteInfo);
        return false;
    }
    // The page writes a single-band category as "Single band 1,1A-3A" while the handset's usage
    // text has a blank after each comma ("Single band 1, 1A-3A"): compared as they are, the
    // single-band route of every band could never be read or written. Blanks after commas are
    // left out on both sides; everything else, a blank after the colon too, must be the same.
    const auto commasTight = [](QByteArray text) {
        while (text.contains(", "))
            text.replace(", ", ",");
        return text;
    };
    const int colon = scenario.indexOf(QLatin1Char(':'));
    const QByteArray name = commasTight((colon < 0 ? scenario : scenario.mid(colon + 1)).toLatin1());
    for (int i = 0; i < m_routeCount; ++i) {
        const SLteCaRouteInfo& entry = Route(i);
        if (entry.band != band ||
            name != commasTight(QByteArray(entry.usage, static_cast<int>(strnlen(entry.usage, sizeof(entry.usage))))))
            continue;
        if (route != nullptr)
            *route = static_cast<std::uint16_t>(entry.routeIndex);
        if (usage != nullptr)
            *usage = entry.sectionKind;
        return true;
    }
    return false;
}

QByteArray CLtePathLossCa::RxSection(const SLteCaRouteInfo& route) const
{
    using namespace lte_texts;
    return lte_values::Name(kCaRxSections[SectionKindOf(route)], static_cast<int>(route.band));
}

QByteArray CLtePathLossCa::RxdSection(const SLteCaRouteInfo& route) const
{
    using namespace lte_texts;
    return lte_values::Name(kCaRxdSections[SectionKindOf(route)], static_cast<int>(route.band));
}

bool CLtePathLossCa::CheckRoute(const SLteCaRouteInfo& route)
{
    using namespace lte_texts;
    if (route.routeIndex >= 0 && route.routeIndex < kMaxRoutes)
        return true;
    m_message = lte_values::OverMaxRouteMessage(kCaOverMaxRouteHead, route.routeIndex, kMaxRoutes);
    return false;
}

bool CLtePathLossCa::IsAnyPathLossSectionExist(TIniFile* file)
{
    if (!RefreshRoutes() || m_routeCount == 0 || file == nullptr)
        return false;
    for (int i = 0; i < m_routeCount; ++i) {
        if (file->SectionExists(RxSection(Route(i)).constData()) || file->SectionExists(RxdSection(Route(i)).constData()))
            return true;
    }
    return false;
}

int CLtePathLossCa::UploadFromFlash()
{
    using namespace lte_texts;
    m_message.clear();
    if (!RefreshRoutes()) {
        m_message = QString::fromLatin1(kNoCaRouteInfo);
        return EQuilAppStatusCode_General_Error;
    }
    std::fill(std::begin(m_isRouteValid), std::end(m_isRouteValid), false);
    m_isDataValid = false;
    for (int i = 0; i < m_routeCount; ++i) {
        const SLteCaRouteInfo& route = Route(i);
        // The target's route list is outside input: an index without a record stops here.
        if (!CheckRoute(route))
            return EQuilAppStatusCode_General_Error;
        SLteCaPathLossRecord record{};
        const int result = QuilCore_LTE_GetCaRxPathLoss(ConnectionContext(), static_cast<std::uint8_t>(route.routeIndex),
                                                        CQuilDeviceCall::kDefaultTimeoutMs, &record);
        if (result != 0)
            return FailCommand(result);
        m_routeRecords[static_cast<std::size_t>(route.routeIndex)] = record;
        m_isDataValid = true;
        m_isRouteValid[route.routeIndex] = true;
    }
    return EQuilAppStatusCode_Success;
}

int CLtePathLossCa::DownloadToFlash()
{
    using namespace lte_texts;
    if (const int code = BeginDownload())
        return code;
    if (!RefreshRoutes()) {
        m_message = QString::fromLatin1(kNoCaRouteInfo);
        return EQuilAppStatusCode_General_Error;
    }
    // Every route is checked before the first write, so a refused one leaves the target as it was.
    for (int i = 0; i < m_routeCount; ++i)
        if (!CheckRoute(Route(i)))
            return EQuilAppStatusCode_General_Error;
    CCalDataIntegritySentry sentry;
    for (int i = 0; i < m_routeCount; ++i) {
        const SLteCaRouteInfo& route = Route(i);
        if (!m_isRouteValid[route.routeIndex])
            continue;
        SLteCaPathLossRecord& record = m_routeRecords[static_cast<std::size_t>(route.routeIndex)];
        record.band = static_cast<std::uint8_t>(route.band & 0xFF);
        record.routeIndex = static_cast<std::uint8_t>(route.routeIndex);
        std::int32_t status = 0;
        const int result = QuilCore_LTE_SetCaRxPathLoss(ConnectionContext(), static_cast<std::uint8_t>(route.routeType),
                                                        &record, CQuilDeviceCall::kDefaultTimeoutMs, &status);
        if (result != 0)
            return FailCommand(result);
    }
    return EQuilAppStatusCode_Success;
}

void CLtePathLossCa::ReadLossKeys(TIniFile* file, const char* section, int routeType, SLteCaPathLossRecord& record,
                                  bool diversity)
{
    using namespace lte_texts;
    std::int16_t values[kCaPoints];
    if (routeType != 2) {
        for (int c = 0; c < kColumns; ++c) {
            lte_values::ReadQ5ListRounded(file, section, CaType1Key(c).constData(), values, kCaPoints, kCaDefaultList);
            for (int f = 0; f < kCaPoints; ++f) {
                if (diversity)
                    record.type1.divLoss[f][c] = values[f];
                else
                    record.type1.mainLoss[f][c] = values[f];
            }
        }
        return;
    }
    for (int carrier = 0; carrier < QUIL_LTE_CA_RX_CARRIERS; ++carrier) {
        const char* format = carrier == 0 ? kCaPccLossKey : kCaSccLossKey;
        for (int i = 0; i < kCaType2Modes; ++i) {
            for (int j = 0; j < kCaType2Modes; ++j) {
                lte_values::ReadQ5ListRounded(file, section, lte_values::Name(format, i, j).constData(), values,
                                              kCaPoints, kCaDefaultList);
                for (int f = 0; f < kCaPoints; ++f) {
                    if (diversity)
                        record.type2.divLoss[f][carrier][i][j] = values[f];
                    else
                        record.type2.mainLoss[f][carrier][i][j] = values[f];
                }
            }
        }
    }
}

void CLtePathLossCa::WriteLossKeys(TIniFile* file, const char* section, int routeType,
                                   const SLteCaPathLossRecord& record, bool diversity)
{
    using namespace lte_texts;
    std::int16_t values[kCaPoints];
    if (routeType != 2) {
        for (int c = 0; c < kColumns; ++c) {
            for (int f = 0; f < kCaPoints; ++f)
                values[f] = diversity ? record.type1.divLoss[f][c] : record.type1.mainLoss[f][c];
            file->WriteString(section, CaType1Key(c).constData(), lte_values::Q5ListText(values, kCaPoints).c_str());
        }
        return;
    }
    for (int carrier = 0; carrier < QUIL_LTE_CA_RX_CARRIERS; ++carrier) {
        const char* format = carrier == 0 ? kCaPccLossKey : kCaSccLossKey;
        for (int i = 0; i < kCaType2Modes; ++i) {
            for (int j = 0; j < kCaType2Modes; ++j) {
                for (int f = 0; f < kCaPoints; ++f)
                    values[f] = diversity ? record.type2.divLoss[f][carrier][i][j] : record.type2.mainLoss[f][carrier][i][j];
                file->WriteString(section, lte_values::Name(format, i, j).constData(),
                                  lte_values::Q5ListText(values, kCaPoints).c_str());
            }
        }
    }
}

void CLtePathLossCa::ReadRoute(TIniFile* file, const SLteCaRouteInfo& route)
{
    using namespace lte_texts;
    const QByteArray rx = RxSection(route);
    const QByteArray rxd = RxdSection(route);
    SLteCaPathLossRecord& record = m_routeRecords[static_cast<std::size_t>(route.routeIndex)];
    // The route list names the record, whatever the file's "Route" says.
    record.band = static_cast<std::uint8_t>(route.band & 0xFF);
    record.routeIndex = static_cast<std::uint8_t>(route.routeIndex);
    std::uint16_t frequencies[kCaPoints];
    lte_values::ReadUShortList(file, rx.constData(), kDlFrequencyKey, frequencies, kCaPoints, kCaDefaultList);
    for (int f = 0; f < kCaPoints; ++f)
        record.dlFrequency[f] = frequencies[f];
    ReadLossKeys(file, rx.constData(), route.routeType, record, false);
    ReadLossKeys(file, rxd.constData(), route.routeType, record, true);
    std::int16_t offsets[kCaTemperatures];
    lte_values::ReadQ5ListRounded(file, rx.constData(), kTemperatureOffsetKey, offsets, kCaTemperatures,
                                  kCaDefaultOffsets);
    for (int t = 0; t < kCaTemperatures; ++t) {
        if (route.routeType == 2)
            record.type2.temperatureOffset[t] = offsets[t];
        else
            record.type1.temperatureOffset[t] = offsets[t];
    }
}

void CLtePathLossCa::WriteRoute(TIniFile* file, const SLteCaRouteInfo& route)
{
    using namespace lte_texts;
    const QByteArray rx = RxSection(route);
    const QByteArray rxd = RxdSection(route);
    const SLteCaPathLossRecord& record = m_routeRecords[static_cast<std::size_t>(route.routeIndex)];
    const QByteArray usage(route.usage, static_cast<int>(strnlen(route.usage, sizeof(route.usage))));
    file->WriteInteger(rx.constData(), kRouteKey, route.routeIndex);
    file->WriteString(rx.constData(), kUsageKey, usage.constData());
    file->WriteInteger(rxd.constData(), kRouteKey, route.routeIndex);
    file->WriteString(rxd.constData(), kUsageKey, usage.constData());
    m_rfCapSet.WriteLteRfChipId(file, rx.constData());
    std::uint16_t frequencies[kCaPoints];
    for (int f = 0; f < kCaPoints; ++f)
        frequencies[f] = record.dlFrequency[f];
    file->WriteString(rx.constData(), kDlFrequencyKey, lte_values::UShortListText(frequencies, kCaPoints).c_str());
    WriteLossKeys(file, rx.constData(), route.routeType, record, false);
    WriteLossKeys(file, rxd.constData(), route.routeType, record, true);
    std::int16_t offsets[kCaTemperatures];
    for (int t = 0; t < kCaTemperatures; ++t)
        offsets[t] = route.routeType == 2 ? record.type2.temperatureOffset[t] : record.type1.temperatureOffset[t];
    file->WriteString(rx.constData(), kTemperatureOffsetKey, lte_values::Q5ListText(offsets, kCaTemperatures).c_str());
}

int CLtePathLossCa::ReadFromFile(TIniFile* file)
{
    using namespace lte_texts;
    std::fill(std::begin(m_isRouteValid), std::end(m_isRouteValid), false);
    if (const int code = BeginRead(file))
        return code;
    if (!IsAnyPathLossSectionExist(file))
        return EQuilAppStatusCode_File_SectionNonExist;
    if (!RefreshRoutes()) {
        m_message = QString::fromLatin1(kNoCaRouteInfoToVerify);
        return EQuilAppStatusCode_Target_RfChipIdMismatch;
    }
    for (int i = 0; i < m_routeCount; ++i) {
        if (!m_rfCapSet.CheckRfChipIdInFile(file, RxSection(Route(i)).constData(), &m_message) ||
            !m_rfCapSet.CheckRfChipIdInFile(file, RxdSection(Route(i)).constData(), &m_message))
            return EQuilAppStatusCode_Target_RfChipIdMismatch;
    }
    if (!RefreshRoutes()) {
        m_message = QString::fromLatin1(kNoCaRouteInfo);
        return EQuilAppStatusCode_General_Error;
    }
    for (int i = 0; i < m_routeCount; ++i) {
        const SLteCaRouteInfo& route = Route(i);
        if (!CheckRoute(route))
            return EQuilAppStatusCode_General_Error;
        if (!file->SectionExists(RxSection(route).constData()) && !file->SectionExists(RxdSection(route).constData()))
            continue;
        try {
            ReadRoute(file, route);
        } catch (const std::exception&) {
            m_message = QString::fromLatin1(kUnexpectedError);
            return EQuilAppStatusCode_General_Error;
        }
        m_isDataValid = true;
        m_isRouteValid[route.routeIndex] = true;
    }
    return EQuilAppStatusCode_Success;
}

int CLtePathLossCa::WriteToFile(TIniFile* file)
{
    using namespace lte_texts;
    if (const int code = BeginWrite(file))
        return code;
    if (!RefreshRoutes()) {
        m_message = QString::fromLatin1(kNoCaRouteInfo);
        return EQuilAppStatusCode_General_Error;
    }
    for (int i = 0; i < m_routeCount; ++i) {
        const SLteCaRouteInfo& route = Route(i);
        if (!CheckRoute(route))
            return EQuilAppStatusCode_General_Error;
        try {
            WriteRoute(file, route);
        } catch (const std::exception&) {
            m_message = QString::fromLatin1(kUnexpectedError);
            return EQuilAppStatusCode_General_Error;
        }
    }
    return EQuilAppStatusCode_Success;
}
