// The continuous-RX route calculation results of the V2/V3 and V5 pages.
#include "Controller/CLteDataModelResponseBuilder.h"

#include <cstring>

#include "framework/v7/RecordNameText.h"
#include "framework/model/JsonModelPath.h"

namespace {

// The position in this list is the value sent by the device, so the order must not change: 3 reads
// as "ALWAYS_ON_LOW_TX_ISO". New types go at the end.
const char* const kElnaTypes[] = {"OFF",
                                  "BYPASS_LOW_TX_ISO",
                                  "BYPASS_HIGH_TX_ISO",
                                  "ALWAYS_ON_LOW_TX_ISO",
                                  "ALWAYS_ON_HIGH_TX_ISO",
                                  "BYPASS_LOW_TX_ISO_R_MATCHING"};

// A port field need not hold a NUL: never read past its end.
template <std::size_t N>
QString PortText(const char* prefix, const char (&field)[N])
{
    // N is deduced from the array itself, so the length limit cannot drift from the field size,
    // and passing a plain pointer does not compile.
    return QString::fromLatin1(prefix) + RecordNameText(field, int(N));
}

// Writes each (member, text) of carrier n below `groupPath`; members the model lacks are skipped.
void WriteCarrier(QJsonObject& model, const QString& groupPath, int n,
                  std::initializer_list<std::pair<const char*, QString>> values)
{
    for (const auto& v : values) {
        // The carrier number is glued to the member name: group1 of the response, "txPortC" and 1
        // give cmdIf.response.group1.memberProperty.txPortC1.trait.defaultValue.
        const QString path = groupPath + QStringLiteral(".memberProperty.") + QLatin1String(v.first) +
                             QString::number(n) + QStringLiteral(".trait.defaultValue");
        ModifyJsonValueByPath(model, path, QJsonValue(v.second));
    }
}

// The carrier counts of a valid answer (only their low 8 bits count); 0 and 0 otherwise.
void ReadCounts(QJsonObject& model, bool valid, int* tx, int* rx)
{
    *tx = valid ? (GetJsonIntByPath(model, QStringLiteral("cmdIf.request.group2.memberValue.txCcNum")) & 0xFF) : 0;
    *rx = valid ? (GetJsonIntByPath(model, QStringLiteral("cmdIf.request.group2.memberValue.rxCcNum")) & 0xFF) : 0;
}

// A carrier that is not shown gets empty text rather than being left out, so the write also wipes
// what an earlier calculation left in that cell.
QString Number(unsigned value, bool shown)
{
    return shown ? QString::number(value) : QString();
}

}  // namespace

QString ElnaTypeToText(unsigned value)
{
    // The bound is computed from the list, so it follows added entries. With six entries, 5 is the
    // last named type and 6 becomes "INVALID (6)".
    if (value < sizeof kElnaTypes / sizeof kElnaTypes[0])
        return QString::fromLatin1(kElnaTypes[value]);
    return QStringLiteral("INVALID (%1)").arg(value);
}

std::string CLteDataModelResponseBuilder::GetContRxCalculateRouteDataModelV2(
    QJsonObject model, const ERfTestResultGetTxRxRouteInfo& answer) const
{
    int txCount = 0;
    int rxCount = 0;
    // In this answer a status of 1 marks a valid result, while the V5 answer uses 0. Any other
    // status makes both counts zero, which blanks all the carriers below.
    ReadCounts(model, answer.status == 1, &txCount, &rxCount);
    const QString tx = QStringLiteral("cmdIf.response.group1");
    // Both transmit slots are written whatever the count is: with txCount 1, carrier 1 is filled
    // and carrier 2 blanked. A larger count shows no more than the slots the answer has.
    for (int k = 0; k < 2; ++k) {
        const ERfTestTxRouteInfo& r = answer.txRoute[k];
        const bool shown = k < txCount;
        WriteCarrier(model, tx, k + 1,
                     {{"totalRouteNumC", Number(r.totalRouteNum, shown)},
                      {"compRouteNumC", Number(r.compRouteNum, shown)},
                      {"feRouteNumC", Number(r.feRouteNum, shown)},
                      {"txPortC", shown ? PortText("TX_IO_", r.txPort) : QString()},
                      {"stxC", shown ? QStringLiteral("STX") + QString::number(r.stx) : QString()}});
    }
    const QString rx = QStringLiteral("cmdIf.response.group2");
    // The receive side works in the same way with four slots, and its port texts carry separate
    // prefixes for the main and the diversity port.
    for (int k = 0; k < 4; ++k) {
        const ERfTestRxRouteInfo& r = answer.rxRoute[k];
        const bool shown = k < rxCount;
        WriteCarrier(model, rx, k + 1,
                     {{"totalRouteNumC", Number(r.totalRouteNum, shown)},
                      {"compRouteNumC", Number(r.compRouteNum, shown)},
                      {"feRouteNumC", Number(r.feRouteNum, shown)},
                      {"rxmPortC", shown ? PortText("RX_IO_", r.rxmPort) : QString()},
                      {"rxdPortC", shown ? PortText("RXD_IO_", r.rxdPort) : QString()},
                      {"srxC", shown ? QStringLiteral("SRX") + QString::number(r.srx) : QString()}});
    }
    return ToCompactModelText(model);
}

// Differs from V2 in having three transmit carriers, no total route number, and two receive
// alternatives for each carrier, which are split between two groups by the page's MIMO selection.
std::string CLteDataModelResponseBuilder::GetContRxCalculateRouteDataModelV5(
    QJsonObject model, const ERfTestCmd_GetTxRxRouteInfoV5_CnfParam& answer) const
{
    int txCount = 0;
    int rxCount = 0;
    // Here zero means success, so the status test cannot be shared with the V2 builder.
    ReadCounts(model, answer.status == 0, &txCount, &rxCount);
    const QString tx = QStringLiteral("cmdIf.response.group1");
    for (int k = 0; k < 3; ++k) {
        const ERfTestTxRouteInfoV5& r = answer.txRoute[k];
        const bool shown = k < txCount;
        WriteCarrier(model, tx, k + 1,
                     {{"compRouteNumC", Number(r.compRouteNum, shown)},
                      {"feRouteNumC", Number(r.feRouteNum, shown)},
                      {"txPortC", shown ? PortText("TX_IO_", r.txPort) : QString()},
                      {"stxC", shown ? QStringLiteral("STX") + QString::number(r.stx) : QString()}});
    }
    for (int k = 0; k < 4; ++k) {
        const int n = k + 1;
        // Each carrier has its own selection member, mimoSelC1 to mimoSelC4, of which the low 8
        // bits are used. The value has to be 0 or 1 to match one of the two alternatives.
        const int selected =
            GetUiIndexByMemberValue(model, QStringLiteral("cmdIf.request.group6.memberValue.mimoSelC") + QString::number(n),
                                    true) &
            0xFF;
        const bool shown = k < rxCount;
        for (int m = 0; m < 2; ++m) {
            const ERfTestRxRouteInfoV5& r = answer.rxRoute[k][m];
            // group2 shows the alternative the page selected and group3 the other one. With
            // selected 1, rxRoute[k][1] goes to group2 and rxRoute[k][0] to group3.
            const QString group = QStringLiteral("cmdIf.response.") +
                                  (m == selected ? QStringLiteral("group2") : QStringLiteral("group3"));
            // Both alternatives of a carrier beyond rxCount are blanked, so neither group keeps
            // old routes.
            WriteCarrier(model, group, n,
                         {{"compRouteNumC", Number(r.compRouteNum, shown)},
                          {"feRouteNumC", Number(r.feRouteNum, shown)},
                          {"rxmPortC", shown ? PortText("RX_IO_", r.rxmPort) : QString()},
                          {"rxdPortC", shown ? PortText("RXD_IO_", r.rxdPort) : QString()},
                          {"srxC", shown ? QStringLiteral("SRX") + QString::number(r.srx) : QString()},
                          {"rxmElnaTypeC", shown ? ElnaTypeToText(r.rxmElnaType) : QString()},
                          {"rxdElnaTypeC", shown ? ElnaTypeToText(r.rxdElnaType) : QString()}});
        }
    }
    return ToCompactModelText(model);
}
