// The RSSI results of every generation, written into the RSSI pages' result tables.
#include "Controller/CLteDataModelResponseBuilder.h"

#include <QJsonArray>
#include <QLoggingCategory>
#include <QStringList>

#include "Controller/LteRecordFields.h"
#include "framework/model/JsonModelPath.h"
#include "framework/model/ValueKinds.h"
#include "Controller/LteLogging.h"


namespace {

// Raw values count in steps of 1/32. A raw -2725 is -85.15625 and is shown as "-85.16".
QString Db2(int raw)
{
    return QString::number(raw * 0.03125, 'f', 2);
}

// Five decimals hold any multiple of 1/32 exactly, since one step is 0.03125. The V7 tables
// therefore lose nothing that the two-decimal form rounds away.
QString Db5(int raw)
{
    return value_kinds::HeldDecimalText(raw * 0.03125, 5);
}

// The argument carries both the group and the memberProperty part: "group1.memberProperty.dlFreq"
// becomes cmdIf.response.group1.memberProperty.dlFreq.trait.defaultValue.
QString Response(const char* groupMember)
{
    return QStringLiteral("cmdIf.response.") + QLatin1String(groupMember) + QStringLiteral(".trait.defaultValue");
}

// The result tells whether the model accepted the write. The V1 builders answer a failure with the
// empty model, while the others ignore it and leave such a member as it was.
bool WriteList(QJsonObject& model, const char* groupMember, const QStringList& list)
{
    return ModifyJsonValueByPath(model, Response(groupMember), QJsonArray::fromStringList(list));
}

bool WriteText(QJsonObject& model, const char* groupMember, const QString& text)
{
    return ModifyJsonValueByPath(model, Response(groupMember), QJsonValue(text));
}

// QJsonValue::toString gives empty text for anything that is not a JSON string, so a missing
// request member reads as "", and as 0 after toInt.
QString RequestText(QJsonObject& model, const char* member)
{
    return GetJsonValueByPath(model, QStringLiteral("cmdIf.request.group1.memberValue.") + QLatin1String(member))
        .toString();
}

QString GainMode(int main, int div)
{
    return QStringLiteral("(%1, %2)").arg(main).arg(div);
}

// The six lists of the two-path tables (V2, V3, V5): frequency, main and diversity of each path.
struct STwoPathLists {
    // Indexed by path. The three lists of a path must keep equal lengths, as row k of the table is
    // made of entry k of each, so rows are added through Append only.
    QStringList freq[2], main[2], div[2];

    void Append(int path, const QString& f, const QString& m, const QString& d)
    {
        freq[path] << f;
        main[path] << m;
        div[path] << d;
    }
    // Tops up short lists and never cuts long ones. Testing freq alone is enough because Append
    // lengthens all three lists of the path together.
    void FillTo(int entries, const QString& filler)
    {
        for (int p = 0; p < 2; ++p) {
            while (freq[p].size() < entries)
                Append(p, filler, filler, filler);
        }
    }
    // Path 0, gain mode 0, path 1, gain mode 1; write results are not tested.
    void Write(QJsonObject& model, const QString& gainMode0, const QString& gainMode1) const
    {
        WriteList(model, "group1.memberProperty.dlFreq", freq[0]);
        WriteList(model, "group1.memberProperty.RssiM", main[0]);
        WriteList(model, "group1.memberProperty.RssiD", div[0]);
        WriteText(model, "group3.memberProperty.gainModeP0", gainMode0);
        WriteList(model, "group2.memberProperty.dlFreq", freq[1]);
        WriteList(model, "group2.memberProperty.RssiM", main[1]);
        WriteList(model, "group2.memberProperty.RssiD", div[1]);
        WriteText(model, "group3.memberProperty.gainModeP1", gainMode1);
    }
};

// The V3 and V5 result; they differ in the two-path threshold and the placeholders of the path
// not measured.
std::string RssiV3Family(QJsonObject model, const ERfTestCmd_StartRssiV3_CnfParam_T& record, int threshold,
                         const QString& placeholder, const QString& noGainMode)
{
    // The count comes from the record, so it is clamped before it is used as an index into the
    // record's lists.
    const int count = ClampCount(record.count, QUIL_LTE_RSSI_CH_MAX_V3);
    const int route = RequestText(model, "route").toInt();
    int paths = 0;  // 0: path 0, 1: path 1, 2: both
    // Below the threshold calType is not looked at and path 0 is taken. Route 100, for example,
    // consults calType in V3, where the threshold is 96, but not in V5, where it is 512.
    if (route >= threshold) {
        // "Simultaneously" means both paths. Otherwise the last digit of the text decides: 1
        // selects path 1, and anything else falls back to path 0.
        const QString calType = RequestText(model, "calType");
        if (calType == QLatin1String("Simultaneously"))
            paths = 2;
        else
            paths = LteLastDigit(calType) == 1 ? 1 : 0;
    }
    STwoPathLists lists;
    QString gainMode[2];
    for (int k = 0; k < count; ++k) {
        const QString f = QString::number(record.dlFreq[k]);
        if (paths == 2) {
            // A simultaneous measurement holds four values per frequency: main and diversity of
            // path 0, then main and diversity of path 1.
            const auto& r = record.both.rssi[k];
            lists.Append(0, f, Db2(r[0]), Db2(r[1]));
            lists.Append(1, f, Db2(r[2]), Db2(r[3]));
        } else {
            // A single-path measurement holds just main and diversity, whichever path it was. The
            // record does not say which one, so the path is taken from the request in the model.
            const auto& r = record.one.rssi[k];
            lists.Append(paths, f, Db2(r[0]), Db2(r[1]));
            // The other path gets a placeholder row for each measured one, which keeps both tables
            // at the same length. With paths equal to 1, the values go to path 1 and the
            // placeholders to path 0.
            lists.Append(1 - paths, placeholder, placeholder, placeholder);
        }
    }
    if (paths == 2) {
        gainMode[0] = GainMode(record.both.gainMode[0], record.both.gainMode[1]);
        gainMode[1] = GainMode(record.both.gainMode[2], record.both.gainMode[3]);
    } else {
        // In this branch paths is 0 or 1, so 1 - paths is the path that was not measured.
        gainMode[paths] = GainMode(record.one.gainModeMain, record.one.gainModeDiv);
        gainMode[1 - paths] = noGainMode;
    }
    // Rows beyond the count hold "0" in both generations, also in V5, where the rows of the
    // unmeasured path show "*" up to the count.
    lists.FillTo(QUIL_LTE_RSSI_CH_MAX_V3, QStringLiteral("0"));
    lists.Write(model, gainMode[0], gainMode[1]);
    // The gains the page sent stay on the page (a request without them keeps the shown ones).
    for (const char* member : {"group4.rfGainP0M", "group4.rfGainP0D", "group4.rfGainP1M", "group4.rfGainP1D",
                               "group5.digGainP0M", "group5.digGainP0D", "group5.digGainP1M", "group5.digGainP1D"}) {
        // Each entry is split at the dot: "group4.rfGainP0M" gives group4 and rfGainP0M, which
        // then fill the two places in the paths below.
        const QString name = QLatin1String(member);
        const QString group = name.section(QLatin1Char('.'), 0, 0);
        const QString gain = name.section(QLatin1Char('.'), 1, 1);
        const QJsonValue sent =
            GetJsonValueByPath(model, QStringLiteral("cmdIf.response.%1.memberValue.%2").arg(group, gain));
        // The sent value is copied from memberValue to the displayed default. A member absent from
        // memberValue is skipped, since copying it would replace a shown gain with nothing.
        if (!sent.isNull() && !sent.isUndefined())
            ModifyJsonValueByPath(model,
                              QStringLiteral("cmdIf.response.%1.memberProperty.%2.trait.defaultValue").arg(group, gain),
                              sent);
    }
    return ToCompactModelText(model);
}

}  // namespace

// Changes the caller's model in place and reports no failure. The lists have exactly as many
// entries as were measured, with no filling up to a fixed table size.
void CLteDataModelResponseBuilder::UpdateRssiResult(QJsonObject& model, const ERfTestResultRSSI& record) const
{
    const int count = ClampCount(record.count, QUIL_LTE_RSSI_CH_MAX);
    QStringList freq, main, div;
    for (int k = 0; k < count; ++k) {
        freq << QString::number(record.dlFrequency[k]);
        main << Db2(record.mainRssi[k]);
        div << Db2(record.divRssi[k]);
        qCDebug(lcLteRssiResult).noquote() << "CLteDataModelResponseBuilder::freq" << record.dlFrequency[k];
        qCDebug(lcLteRssiResult).noquote() << "CLteDataModelResponseBuilder::rxm" << record.mainRssi[k];
        qCDebug(lcLteRssiResult).noquote() << "CLteDataModelResponseBuilder::rxd" << record.divRssi[k];
    }
    WriteList(model, "group1.memberProperty.dlFrequency", freq);
    WriteList(model, "group1.memberProperty.mainRSSI", main);
    WriteList(model, "group1.memberProperty.divRSSI", div);
    qCDebug(lcLteRssiResult).noquote() << "CLteDataModelResponseBuilder::UpdateRssiResult"
                                       << ToCompactModelText(model).c_str();
}

// The model is a reference because main and diversity may be measured in separate passes: each
// pass adds its lists to the same object, and the returned text shows both.
std::string CLteDataModelResponseBuilder::UpdateRssiResultsDataModelV1(QJsonObject& model, ERfTestResultRSSI record,
                                                                       int antSel) const
{
    qCDebug(lcLteRssiResult) << "CLteDataModelResponseBuilder::UpdateRssiResultsDataModelV1";
    // antSel 0 is main, 1 is diversity and 2 is both. Any other value writes no list and returns
    // the text of the model as it stands.
    const bool main = antSel == 0 || antSel == 2;
    const bool div = antSel == 1 || antSel == 2;
    const int count = ClampCount(record.count, QUIL_LTE_RSSI_CH_MAX);
    QStringList freqs, mains, divs;
    for (int k = 0; k < count; ++k) {
        if (main) {
            freqs << QString::number(record.dlFrequency[k]);
            mains << Db2(record.mainRssi[k]);
        }
        if (div)
            divs << Db2(record.divRssi[k]);
    }
    // A diversity pass keeps the frequencies of the main pass before it.
    if (main && (!WriteList(model, "group1.memberProperty.dlFreq", freqs) ||
                 !WriteList(model, "group1.memberProperty.mainRssi", mains)))
        return GetEmptyDataModel();
    // On failure the returned text is the empty model, but lists written before it, such as those
    // of the main antenna, remain in the caller's object.
    if (div && !WriteList(model, "group1.memberProperty.divRssi", divs))
        return GetEmptyDataModel();
    return ToCompactModelText(model);
}

// The carrier-aggregation counterpart of UpdateRssiResultsDataModelV1, with the same meaning of
// antSel. The primary carrier fills group1 and the secondary group2, and one count applies to
// both.
std::string CLteDataModelResponseBuilder::UpdateRssiCaResultsDataModelV1(QJsonObject& model,
                                                                         ERfTestResultRSSI_CaMode record,
                                                                         int antSel) const
{
    const bool main = antSel == 0 || antSel == 2;
    const bool div = antSel == 1 || antSel == 2;
    const int count = ClampCount(record.count, QUIL_LTE_RSSI_CH_MAX_V1);
    QStringList pccFreq, sccFreq, pccMain, sccMain, pccDiv, sccDiv;
    for (int k = 0; k < count; ++k) {
        if (main) {
            pccFreq << QString::number(record.pccDlFreq[k]);
            sccFreq << QString::number(record.sccDlFreq[k]);
            pccMain << Db2(record.pccMainRssi[k]);
            sccMain << Db2(record.sccMainRssi[k]);
        }
        if (div) {
            pccDiv << Db2(record.pccDivRssi[k]);
            sccDiv << Db2(record.sccDivRssi[k]);
        }
    }
    // The chain stops at the first write that fails, so the lists after it are not attempted.
    if (main && (!WriteList(model, "group1.memberProperty.dlFreq", pccFreq) ||
                 !WriteList(model, "group2.memberProperty.dlFreq", sccFreq) ||
                 !WriteList(model, "group1.memberProperty.mainRssi", pccMain) ||
                 !WriteList(model, "group2.memberProperty.mainRssi", sccMain)))
        return GetEmptyDataModel();
    // A diversity-only pass writes no frequencies here either, so those of the preceding main pass
    // must still be in the model.
    if (div && (!WriteList(model, "group1.memberProperty.divRssi", pccDiv) ||
                !WriteList(model, "group2.memberProperty.divRssi", sccDiv)))
        return GetEmptyDataModel();
    return ToCompactModelText(model);
}

std::string CLteDataModelResponseBuilder::UpdateRssiResultsDataModelV2(QJsonObject model,
                                                                       const ERfTestResultRSSIV2& record) const
{
    // The end of the route type text decides whether path 1 holds a measurement. The record itself
    // has fields for both paths in either case.
    const bool twoPath = RequestText(model, "routeType").endsWith(QLatin1String("Type 2"));
    const int count = ClampCount(record.count, QUIL_LTE_RSSI_CH_MAX_V1);
    const QString zero = QStringLiteral("0");
    STwoPathLists lists;
    for (int k = 0; k < count; ++k) {
        const QString f = QString::number(record.dlFreq[k]);
        // Path 1 gets a row even for a single-path route, made of zeros, so that its fields in the
        // record are not shown as if they had been measured.
        lists.Append(0, f, Db2(record.path0RssiMain[k]), Db2(record.path0RssiDiv[k]));
        if (twoPath)
            lists.Append(1, f, Db2(record.path1RssiMain[k]), Db2(record.path1RssiDiv[k]));
        else
            lists.Append(1, zero, zero, zero);
    }
    lists.FillTo(QUIL_LTE_RSSI_CH_MAX_V1, zero);
    // The gain mode follows the same choice as the rows: without a second path it reads "(0, 0)".
    lists.Write(model, GainMode(record.path0GainModeMain, record.path0GainModeDiv),
                twoPath ? GainMode(record.path1GainModeMain, record.path1GainModeDiv) : QStringLiteral("(0, 0)"));
    return ToCompactModelText(model);
}

std::string CLteDataModelResponseBuilder::UpdateRssiResultsDataModelV3(QJsonObject model,
                                                                       const ERfTestCmd_StartRssiV3_CnfParam_T& record) const
{
    // Routes from 96 upwards may use either path or both, and an unmeasured path is shown as
    // zeros.
    return RssiV3Family(std::move(model), record, 96, QStringLiteral("0"), QStringLiteral("(0, 0)"));
}

std::string CLteDataModelResponseBuilder::UpdateRssiResultsDataModelV5(QJsonObject model,
                                                                       const ERfTestCmd_StartRssiV3_CnfParam_T& record) const
{
    // The record has the same type as in V3, but the two-path routes start at 512, and an
    // unmeasured path shows "*", which cannot be mistaken for a reading of zero.
    return RssiV3Family(std::move(model), record, 512, QStringLiteral("*"), QStringLiteral("(*, *)"));
}

// Fills four rows for each path, with no count in the record to shorten them. Cells of a path that
// was not requested are blank, those of a failed measurement read "ERROR", and the record's values
// are used only when succeeded is true.
std::string CLteDataModelResponseBuilder::UpdateRssiResultsDataModelV7(QJsonObject& model,
                                                                       const MMRfTestResultRssiV7& record,
                                                                       bool succeeded) const
{
    const QString calType = RequestText(model, "calType");
    const bool both = calType.contains(QLatin1String("Sim"));
    // Any text without "Path0" is taken as path 1, so an empty or unknown calType also ends there.
    const int path = calType.contains(QLatin1String("Path0")) ? 0 : 1;  // when not both
    const QString error = QStringLiteral("ERROR");
    // Main and diversity each show a gain mode with its sub mode: 1, 2, 3, 4 gives "(G1+g2,
    // G3+g4)".
    const auto gainMode = [](int gMain, int gSubMain, int gDiv, int gSubDiv) {
        return QStringLiteral("(G%1+g%2, G%3+g%4)").arg(gMain).arg(gSubMain).arg(gDiv).arg(gSubDiv);
    };
    QStringList freq, main[2], div[2];
    QString mode[2];
    for (int k = 0; k < 4; ++k) {
        freq << (succeeded ? QString::number(record.dlFrequency[k]) : error);
        for (int p = 0; p < 2; ++p) {
            // This is tested before succeeded, so a failed single-path run marks only the
            // requested path with "ERROR" and leaves the other blank.
            const bool measured = both || p == path;
            if (!measured) {
                main[p] << QString();
                div[p] << QString();
            } else if (!succeeded) {
                main[p] << error;
                div[p] << error;
            } else if (both) {
                // The four values are ordered by path, then main before diversity: path 1 reads
                // indices 2 and 3.
                main[p] << Db5(record.both.rssi[k][2 * p]);
                div[p] << Db5(record.both.rssi[k][2 * p + 1]);
            } else {
                main[p] << Db5(record.one.rssi[k][0]);
                div[p] << Db5(record.one.rssi[k][1]);
            }
        }
    }
    if (!succeeded) {
        mode[0] = both || path == 0 ? error : QString();
        mode[1] = both || path == 1 ? error : QString();
    } else if (both) {
        // In a simultaneous run both paths share the main and diversity gain modes, and only the
        // sub modes are stored per path.
        mode[0] = gainMode(record.both.rxmGainMode, record.both.path0RxmSubMode, record.both.rxdGainMode,
                           record.both.path0RxdSubMode);
        mode[1] = gainMode(record.both.rxmGainMode, record.both.path1RxmSubMode, record.both.rxdGainMode,
                           record.both.path1RxdSubMode);
    } else {
        // The other entry of mode stays empty, so writing it below clears the gain mode text of
        // the path that was not measured.
        mode[path] = gainMode(record.one.rxmGainMode, record.one.rxmSubMode, record.one.rxdGainMode,
                              record.one.rxdSubMode);
    }
    // The same frequency list goes to both tables, including that of a path that was not measured.
    WriteList(model, "group2.memberProperty.dlFrequency", freq);
    WriteList(model, "group2.memberProperty.rssiMain", main[0]);
    WriteList(model, "group2.memberProperty.rssiDiv", div[0]);
    WriteText(model, "group1.memberProperty.gainModeP0", mode[0]);
    WriteList(model, "group3.memberProperty.dlFrequency", freq);
    WriteList(model, "group3.memberProperty.rssiMain", main[1]);
    WriteList(model, "group3.memberProperty.rssiDiv", div[1]);
    WriteText(model, "group1.memberProperty.gainModeP1", mode[1]);
    for (const char* member : {"adviseDlPower", "path0MainRfGain", "path0DivRfGain", "path0MainGainIdx",
                               "path0DivGainIdx", "path0MainDigtalGain", "path0DivDigtalGain", "path1MainRfGain",
                               "path1DivRfGain", "path1MainGainIdx", "path1DivGainIdx", "path1MainDigtalGain",
                               "path1DivDigtalGain"}) {
        const QString name = QLatin1String(member);
        const QJsonValue sent = GetJsonValueByPath(model, QStringLiteral("cmdIf.response.group1.memberValue.") + name);
        // As in the V3 and V5 results, a gain that the request did not send leaves the displayed
        // one unchanged.
        if (!sent.isNull() && !sent.isUndefined())
            ModifyJsonValueByPath(
            model, QStringLiteral("cmdIf.response.group1.memberProperty.%1.trait.defaultValue").arg(name), sent);
    }
    return ToCompactModelText(model);
}
