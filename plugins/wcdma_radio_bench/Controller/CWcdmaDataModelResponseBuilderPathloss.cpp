// The response builder's RX path-loss writers: one band's table of each receive path, of every
// record version, into the path-loss page's model.
#include "Controller/CWcdmaDataModelResponseBuilder.h"
#include "framework/model/ValueKinds.h"

#include <functional>
#include <vector>

#include <QJsonArray>

#include "Controller/WcdmaCalDataFields.h"
#include "QuilByteOrder.h"
#include "Controller/WcdmaLogging.h"

namespace {

// Every record version read here has 15 UARFCN entries and, where it has temperature offsets, 8 of
// them. The fixed entry offsets below (8, 10 and 18) follow from the 8 offsets lying in front.
constexpr int kPathlossEntries = 15;
constexpr int kPathlossTemperatures = 8;

// One column of the page, read from the record and ready to be written as the array of a single
// member.
struct SPathlossColumn {
    int group;
    QString member;
    QJsonArray values;
};

// Calls `value` at once for rows 0 to count - 1 and keeps no copy of it, so the callers' lambdas
// may capture their locals by reference.
template <typename Value>
QJsonArray WcdmaPathlossColumn(int count, Value value)
{
    QJsonArray column;
    for (int i = 0; i < count; ++i)
        column.append(value(i));
    return column;
}

// One raw step is 0.25 dB, which two decimals show exactly: raw -5 is -1.25.
QString WcdmaPathlossQuarter(std::int64_t raw)
{
    return value_kinds::HeldDecimalText(double(raw) * 0.25, 2);
}

// One raw step is 1/32 dB, so five decimals are needed to lose nothing: raw 33 is 1.03125.
QString WcdmaPathlossQ5(std::int64_t raw)
{
    return value_kinds::HeldDecimalText(double(raw) * 0.03125, 5);
}

// The writers' common frame: the entry line; nothing without calibration data; the captions, then
// the columns in order, each write ending the writer when the model lacks its member; the
// completion line only after every write.
class CWcdmaPathlossWriter {
public:
    // The default completion text is built from m_entry, so m_entry has to stay declared before
    // m_completion: members are initialized in the order of their declaration.
    CWcdmaPathlossWriter(QJsonObject& model, const char* name, const char* completion = nullptr)
        : m_model(model), m_entry(QStringLiteral("CWcdmaDataModelResponseBuilder ") + QLatin1String(name) + QLatin1Char(' ')),
          m_completion(completion != nullptr ? QLatin1String(completion) : m_entry + QStringLiteral("Done----"))
    {
        qCDebug(lcWcdmaModels).noquote() << m_entry;
    }

    bool HasCalData() { return IsValidJsonValue(GetJsonValueByPath(m_model, QStringLiteral("calDataIf.data"))); }
    // A missing member, or one that is not a string, gives an empty text. The callers then take
    // the choice they make for a text without "HPM", or section 0.
    QString Text(const QString& path) { return GetJsonValueByPath(m_model, path).toString(); }

    // Works on the caller's model directly. When a member is missing, the captions and columns
    // written before it stay in the model, unlike the calibration-data writers, which then give
    // the empty model.
    void Write(const QStringList& captions, int captionGroup, const std::vector<SPathlossColumn>& columns)
    {
        if (HasCalData()) {
            // Caption q belongs to member "gain<q>" of the caption group. With an empty list the
            // loop does not run, and captionGroup then has no effect.
            for (int q = 0; q < captions.size(); ++q)
                if (!ModifyJsonValueByPath(m_model,
                                           QStringLiteral("calDataIf.data.group%1.memberProperty.gain%2.caption").arg(captionGroup).arg(q),
                                           captions.at(q)))
                    return;
            for (const SPathlossColumn& c : columns)
                if (!ModifyJsonValueByPath(m_model, WcdmaCalDataDefaultPath(c.group, c.member), c.values))
                    return;
        }
        // Also reached when the model has no calibration data, so this line alone does not show
        // that columns were written.
        qCDebug(lcWcdmaModels).noquote() << m_completion;
    }
    // Skips the columns in front of the gains and numbers the rest from 0: with firstGain = 2,
    // columns[2] is logged as loss[0].
    void LogLosses(const std::vector<SPathlossColumn>& columns, int firstGain)
    {
        for (std::size_t i = std::size_t(firstGain); i < columns.size(); ++i)
            qCDebug(lcWcdmaModels).noquote() << QStringLiteral("loss[%1]").arg(i - std::size_t(firstGain)) << columns[i].values;
    }

private:
    // A reference to the caller's model, which must outlive the writer.
    QJsonObject& m_model;
    QString m_entry;
    QString m_completion;
};

// The quarter-dB tables of the unversioned and V1 records: 15 entries of 6 bytes from `entries`.
std::vector<SPathlossColumn> WcdmaPathlossSixByteColumns(const void* record, std::size_t size, std::size_t entries, int group,
                                                         bool lpm)
{
    // An entry is a 2-byte UARFCN followed by four signed loss bytes, k = 0 to 3. Entry 1 with k =
    // 2 is read at entries + 10.
    const auto loss = [record, size, entries](int e, int k) {
        return WcdmaPathlossQuarter(quilbytes::LoadLeField(record, size, entries + 6 * std::size_t(e) + 2 + std::size_t(k), 1, true));
    };
    std::vector<SPathlossColumn> columns = {
        {group, QStringLiteral("highLoss"), WcdmaPathlossColumn(kPathlossEntries, [&](int e) { return loss(e, 0); })},
        {group, QStringLiteral("middleLoss"), WcdmaPathlossColumn(kPathlossEntries, [&](int e) { return loss(e, 1); })},
        {group, QStringLiteral("lowLoss"), WcdmaPathlossColumn(kPathlossEntries, [&](int e) { return loss(e, 2); })},
    };
    // The fourth loss byte is shown for the V1 records only; the unversioned writers pass false
    // and leave it out.
    if (lpm)
        columns.push_back({group, QStringLiteral("lpmLoss"), WcdmaPathlossColumn(kPathlossEntries, [&](int e) { return loss(e, 3); })});
    // The UARFCN column comes last here but first among the gain columns of the later versions.
    // The order decides what is already written when the model lacks a member.
    columns.push_back({group, QStringLiteral("uarfcn"), WcdmaPathlossColumn(kPathlossEntries, [&](int e) {
                           return QString::number(quilbytes::LoadLeField(record, size, entries + 6 * std::size_t(e), 2, false));
                       })});
    return columns;
}

SPathlossColumn WcdmaPathlossOffsets(const void* record, std::size_t size, std::size_t at, int width, int group,
                                     QString (*text)(std::int64_t))
{
    // The offsets are signed and lie `width` bytes apart. `text` brings the record version's unit,
    // quarter or 1/32 dB.
    return {group, QStringLiteral("tempOffset"), WcdmaPathlossColumn(kPathlossTemperatures, [&](int i) {
                return text(quilbytes::LoadLeField(record, size, at + std::size_t(width * i), width, true));
            })};
}

// The gain columns of the L1 records from V2 on: the UARFCN, then gains 0 .. gains - 1 of the
// record's set at `set` within each entry.
void WcdmaPathlossGainColumns(std::vector<SPathlossColumn>& columns, const void* record, std::size_t size, int group,
                              std::size_t entries, std::size_t entrySize, std::size_t set, int gains, int width,
                              QString (*text)(std::int64_t))
{
    // Appended to what `columns` already holds. The callers put the temperature offsets in first,
    // which makes this column 1 and gain 0 column 2, the index they give to LogLosses().
    columns.push_back({group, QStringLiteral("uarfcn"), WcdmaPathlossColumn(kPathlossEntries, [&](int e) {
                           return QString::number(quilbytes::LoadLeField(record, size, entries + entrySize * std::size_t(e), 2, false));
                       })});
    // The byte read is entries + entrySize * e + set + width * i. In the V3 record's LPM set,
    // entry 1 and gain 2 give 10 + 30 + 16 + 4 = 60.
    for (int i = 0; i < gains; ++i)
        columns.push_back({group, QStringLiteral("gain%1").arg(i), WcdmaPathlossColumn(kPathlossEntries, [&](int e) {
                               return text(quilbytes::LoadLeField(record, size,
                                                                  entries + entrySize * std::size_t(e) + set + std::size_t(width * i),
                                                                  width, true));
                           })});
}

const char* WcdmaPathlossModeKey(bool diversity)
{
    return diversity ? "powerModeD" : "powerModeM";
}

// Serves both receive paths with the same offsets, so `data` has to be the record of the path that
// `diversity` names. Only the power-mode member and the page groups differ.
void WcdmaPathlossV2(QJsonObject& model, const URfTestResultGetRxCalData& data, bool diversity)
{
    CWcdmaPathlossWriter writer(model, diversity ? "UpdateRxdPathlossDataModelV2" : "UpdatePathlossDataModelV2");
    // Any text without "HPM", an empty one included, selects the LPM half.
    const bool hpm = writer.Text(WcdmaCalDataConfigPath(WcdmaPathlossModeKey(diversity))).contains(QLatin1String("HPM"));
    // The main path uses group 1 for the offsets and 2 for the gains, the diversity path 3 and 4.
    const int group = diversity ? 3 : 1;
    std::vector<SPathlossColumn> columns = {WcdmaPathlossOffsets(&data, sizeof data, 2, 1, group, WcdmaPathlossQuarter)};
    // An entry has 14 bytes: the UARFCN (2), six HPM bytes from offset 2 and six LPM bytes from
    // offset 8. Gain 0 of entry 1 in LPM is at 10 + 14 + 8 = 32.
    WcdmaPathlossGainColumns(columns, &data, sizeof data, group + 1, 10, 14, hpm ? 2 : 8, 6, 1, WcdmaPathlossQuarter);
    writer.Write({}, 0, columns);
}

QStringList WcdmaPathlossV3Captions(const QString& powerMode, const CWcdmaDataModelResponseBuilder::SRxPathCaps& caps)
{
    const bool hpm = powerMode.contains(QLatin1String("HPM"));
    // The LPM count is stored less 3, so a field of 2 means 5 modes. The cast keeps the sum to 8
    // bits, as in 253 + 3, which gives 0.
    const int count = hpm ? caps.hpmModes : std::uint8_t(caps.lpmModesLess3 + 3);
    // eLNA types 3 and 4 are captioned "M" and counted from 1, the others "G" and counted from 0.
    const bool mStyle = caps.elnaType == 3 || caps.elnaType == 4;
    QStringList captions;
    // There are always seven captions, one for each gain column of the record. With 3 HPM modes
    // and eLNA type 0 they are "RX loss HPM G0" to "RX loss HPM G2" and then four times "n/a"; a
    // count above 7 has no further effect.
    for (int q = 0; q < 7; ++q) {
        if (q >= count)
            captions << QStringLiteral("n/a");
        else
            captions << QStringLiteral("RX loss %1 %2%3")
                            .arg(hpm ? QStringLiteral("HPM") : QStringLiteral("LPM"))
                            .arg(mStyle ? QStringLiteral("M") : QStringLiteral("G"))
                            .arg(mStyle ? q + 1 : q);
    }
    return captions;
}

// V3 and V5: the same values, captions by the capability counts (V3) or the gain-mode list (V5).
void WcdmaPathlossV3V5(QJsonObject& model, const URfPathlossV3& data, const CWcdmaDataModelResponseBuilder::SRxPathCaps& caps,
                       bool diversity, bool v5)
{
    const char* name = v5 ? (diversity ? "UpdateRxdPathlossDataModelV5" : "UpdatePathlossDataModelV5")
                          : (diversity ? "UpdateRxdPathlossDataModelV3" : "UpdatePathlossDataModelV3");
    CWcdmaPathlossWriter writer(model, name);
    const QString powerMode = writer.Text(WcdmaCalDataConfigPath(WcdmaPathlossModeKey(diversity)));
    const bool hpm = powerMode.contains(QLatin1String("HPM"));
    const int group = diversity ? 3 : 1;
    std::vector<SPathlossColumn> columns = {WcdmaPathlossOffsets(&data, sizeof data, 2, 1, group, WcdmaPathlossQ5)};
    // An entry has 30 bytes: the UARFCN (2), seven 16-bit HPM losses from offset 2 and seven LPM
    // losses from offset 16.
    WcdmaPathlossGainColumns(columns, &data, sizeof data, group + 1, 10, 30, hpm ? 2 : 16, 7, 2, WcdmaPathlossQ5);
    // Logged before the write, so the main path's losses appear in the log even if the model turns
    // out to lack a member.
    if (!diversity)
        writer.LogLosses(columns, 2);
    // The list's last argument is 0 for HPM and 1 for LPM. Both caption sources give seven texts,
    // matching the seven gain columns.
    const QStringList captions = v5 ? CWcdmaDataModelResponseBuilder::GetGainModeNameListV5(caps.tableVariant, caps.elnaType, hpm ? 0 : 1)
                                    : WcdmaPathlossV3Captions(powerMode, caps);
    writer.Write(captions, group + 1, columns);
}

void WcdmaPathlossV7(QJsonObject& model, const URfPathlossV7& data, bool diversity)
{
    CWcdmaPathlossWriter writer(model, diversity ? "UpdateRxdPathlossDataModelV7" : "UpdatePathlossDataModelV7");
    // The index serves twice: it picks the record's loss set and the caption list, so the two
    // cannot disagree.
    const int mode = CWcdmaDataModelResponseBuilder::GetPowerModeIndex(
        writer.Text(WcdmaCalDataConfigPath(WcdmaPathlossModeKey(diversity))));
    const int group = diversity ? 3 : 1;
    // The V7 offsets are 16 bits wide, so the eight of them fill bytes 2 to 17 and the entries
    // start at 18.
    std::vector<SPathlossColumn> columns = {WcdmaPathlossOffsets(&data, sizeof data, 2, 2, group, WcdmaPathlossQ5)};
    // An entry has 50 bytes: the UARFCN (2) and three sets of eight 16-bit losses. Mode 2
    // therefore starts at 2 + 32 = 34 within the entry.
    WcdmaPathlossGainColumns(columns, &data, sizeof data, group + 1, 18, 50, 2 + 16 * std::size_t(mode), 8, 2, WcdmaPathlossQ5);
    if (!diversity)
        writer.LogLosses(columns, 2);
    writer.Write(CWcdmaDataModelResponseBuilder::GetGainModeNameListV7(mode), group + 1, columns);
}

}  // namespace

int CWcdmaDataModelResponseBuilder::GetPowerModeIndex(const QString& label)
{
    // Tested first, so a label that contains both names counts as HPM. The comparison is
    // case-sensitive, and an empty label ends up as 2.
    if (label.contains(QLatin1String("HPM")))
        return 0;
    return label.contains(QLatin1String("LPM")) ? 1 : 2;
}

QStringList CWcdmaDataModelResponseBuilder::GetGainModeNameListV5(int tableVariant, int elnaType, int lpm)
{
    const QString p = lpm == 0 ? QStringLiteral("HPM") : QStringLiteral("LPM");
    // Numbered names with a single space, for example "HPM G0" to "HPM G5" for the range 0 to 5.
    const auto a = [&p](int from, int to) {
        QStringList l;
        for (int n = from; n <= to; ++n)
            l << QStringLiteral("%1 G%2").arg(p).arg(n);
        return l;
    };
    // The same names with two spaces after the power mode, used for eLNA type 4 alone. The texts
    // go to the page as they stand, so the spacing is visible in the model.
    const auto b = [&p](int from, int to) {
        QStringList l;
        for (int n = from; n <= to; ++n)
            l << QStringLiteral("%1  G%2").arg(p).arg(n);
        return l;
    };
    // Five bypass names followed by the two names of `tail`, which fills all seven places without
    // padding.
    const auto c = [&p](QStringList tail) {
        QStringList l;
        for (int n = 1; n <= 5; ++n)
            l << QStringLiteral("%1  bypass G%2").arg(p).arg(n);
        return l + tail;
    };
    const bool h = lpm == 0;
    QStringList list;
    // The variant changes the names for the same eLNA type: type 1 in HPM ends with "HPM G2", "HPM
    // G4" here and with "HPM G2", "HPM G3" in the other branch.
    if (tableVariant != 0) {
        switch (elnaType) {
        case 0: list = a(0, 5); break;
        case 1: list = c(h ? QStringList{"HPM G2", "HPM G4"} : QStringList{"LPM G3", "LPM G4"}); break;
        case 2:
        case 5: list = c(h ? QStringList{"HPM G3", "HPM G5"} : QStringList{"LPM G3", "LPM G4"}); break;
        case 3: list = a(0, 4); break;
        case 4: list = h ? b(0, 5) : b(0, 4); break;
        default: break;
        }
    } else {
        // Types 3 and 4 have no names in this branch, so their list stays empty and is padded to
        // seven times "n/a".
        switch (elnaType) {
        case 0: list = a(0, 5); break;
        case 1: list = c(h ? QStringList{"HPM G2", "HPM G3"} : QStringList{"LPM G2", "LPM G3"}); break;
        case 2: list = c(h ? QStringList{"HPM G2", "HPM G4"} : QStringList{"LPM G2", "LPM G3"}); break;
        case 5: list = c(h ? QStringList{"HPM G3", "HPM G4"} : QStringList{"LPM G3", "LPM G4"}); break;
        default: break;
        }
    }
    // Pads to the seven gain columns, so that captions left from an earlier selection are
    // overwritten: the six names of eLNA type 0 get one "n/a".
    while (list.size() < 7)
        list << QStringLiteral("n/a");
    return list;
}

QStringList CWcdmaDataModelResponseBuilder::GetGainModeNameListV7(int powerMode)
{
    static const char* const kNames[] = {"HPM", "LPM", "TKM"};
    QStringList list;
    // The test guards the index into kNames. A mode outside 0 to 2 adds no name and ends as eight
    // times "n/a".
    if (powerMode >= 0 && powerMode <= 2) {
        // HPM names all eight columns. LPM and TKM name seven, so their eighth caption becomes
        // "n/a" although the column's values are still written.
        const int gains = powerMode == 0 ? 8 : 7;
        for (int n = 1; n <= gains; ++n)
            list << QStringLiteral("%1 G%2").arg(QLatin1String(kNames[powerMode])).arg(n);
    }
    while (list.size() < 8)
        list << QStringLiteral("n/a");
    return list;
}

void CWcdmaDataModelResponseBuilder::UpdatePathlossDataModel(QJsonObject& model, const ul1cal_pathlossData_T& data) const
{
    CWcdmaPathlossWriter writer(model, "UpdatePathlossDataModel", "CWcdmaDataModelResponseBuilder Done----");
    // toInt() gives 0 for a text that is not a number, so a missing or empty selection shows
    // section 0.
    const int section = writer.Text(WcdmaCalDataConfigPath("rxMainTempSelect")).toInt();
    qCDebug(lcWcdmaModels).noquote() << "CWcdmaDataModelResponseBuilder UpdatePathlossDataModel tempIdx" << section;
    // Checked before the section is turned into a byte offset, since a negative section would
    // become a huge offset in the unsigned multiplication below. The model is left unchanged.
    if (section < 0 || section >= 8) {
        // The record holds eight temperature sections; no other is shown.
        qCWarning(lcWcdmaModels).noquote() << "The path-loss temperature section" << section << "is not one of 0 to 7.";
        return;
    }
    // A section is 15 entries of 6 bytes, 90 in all, so section 3 starts at byte 270. This record
    // gives no temperature-offset column, and the losses go straight into group 1.
    writer.Write({}, 0, WcdmaPathlossSixByteColumns(&data, sizeof data, 90 * std::size_t(section), 1, false));
}

void CWcdmaDataModelResponseBuilder::UpdateRxdPathlossDataModel(QJsonObject& model, const ul1cal_pathlossRxdData_T& data) const
{
    CWcdmaPathlossWriter writer(model, "UpdateRxdPathlossDataModel", "CWcdmaDataModelResponseBuilder Done----");
    // This record has no temperature sections: eight one-byte offsets fill bytes 0 to 7 and a
    // single table follows at byte 8. They go to groups 2 and 3, behind the main path's group 1.
    std::vector<SPathlossColumn> columns = {WcdmaPathlossOffsets(&data, sizeof data, 0, 1, 2, WcdmaPathlossQuarter)};
    const std::vector<SPathlossColumn> entries = WcdmaPathlossSixByteColumns(&data, sizeof data, 8, 3, false);
    columns.insert(columns.end(), entries.begin(), entries.end());
    writer.Write({}, 0, columns);
}

void CWcdmaDataModelResponseBuilder::UpdatePathlossDataModelV1(QJsonObject& model, const URfTestResultGetRxPathLoss& data) const
{
    CWcdmaPathlossWriter writer(model, "UpdatePathlossDataModelV1");
    // Same layout as the unversioned diversity record, but shown in groups 1 and 2 and with the
    // LPM loss as a fourth loss column.
    std::vector<SPathlossColumn> columns = {WcdmaPathlossOffsets(&data, sizeof data, 0, 1, 1, WcdmaPathlossQuarter)};
    const std::vector<SPathlossColumn> entries = WcdmaPathlossSixByteColumns(&data, sizeof data, 8, 2, true);
    columns.insert(columns.end(), entries.begin(), entries.end());
    writer.Write({}, 0, columns);
}

void CWcdmaDataModelResponseBuilder::UpdateRxdPathlossDataModelV1(QJsonObject& model, const URfTestResultGetRxPathLoss& data) const
{
    CWcdmaPathlossWriter writer(model, "UpdateRxdPathlossDataModelV1");
    // Reads the same offsets as the main path's V1 writer, so the caller has to pass the diversity
    // path's own record. Only the groups, 3 and 4, tell the two writers apart.
    std::vector<SPathlossColumn> columns = {WcdmaPathlossOffsets(&data, sizeof data, 0, 1, 3, WcdmaPathlossQuarter)};
    const std::vector<SPathlossColumn> entries = WcdmaPathlossSixByteColumns(&data, sizeof data, 8, 4, true);
    columns.insert(columns.end(), entries.begin(), entries.end());
    writer.Write({}, 0, columns);
}

void CWcdmaDataModelResponseBuilder::UpdatePathlossDataModelV2(QJsonObject& model, const URfTestResultGetRxCalData& data) const
{
    WcdmaPathlossV2(model, data, false);
}

void CWcdmaDataModelResponseBuilder::UpdateRxdPathlossDataModelV2(QJsonObject& model, const URfTestResultGetRxCalData& data) const
{
    WcdmaPathlossV2(model, data, true);
}

void CWcdmaDataModelResponseBuilder::UpdatePathlossDataModelV3(QJsonObject& model, const URfPathlossV3& data,
                                                               const SRxPathCaps& caps) const
{
    // The first flag selects the diversity path, the second the V5 captions; the values are read
    // the same way for V3 and V5.
    WcdmaPathlossV3V5(model, data, caps, false, false);
}

void CWcdmaDataModelResponseBuilder::UpdateRxdPathlossDataModelV3(QJsonObject& model, const URfPathlossV3& data,
                                                                  const SRxPathCaps& caps) const
{
    WcdmaPathlossV3V5(model, data, caps, true, false);
}

void CWcdmaDataModelResponseBuilder::UpdatePathlossDataModelV5(QJsonObject& model, const URfPathlossV3& data,
                                                               const SRxPathCaps& caps) const
{
    WcdmaPathlossV3V5(model, data, caps, false, true);
}

void CWcdmaDataModelResponseBuilder::UpdateRxdPathlossDataModelV5(QJsonObject& model, const URfPathlossV3& data,
                                                                  const SRxPathCaps& caps) const
{
    WcdmaPathlossV3V5(model, data, caps, true, true);
}

void CWcdmaDataModelResponseBuilder::UpdatePathlossDataModelV7(QJsonObject& model, const URfPathlossV7& data) const
{
    WcdmaPathlossV7(model, data, false);
}

void CWcdmaDataModelResponseBuilder::UpdateRxdPathlossDataModelV7(QJsonObject& model, const URfPathlossV7& data) const
{
    WcdmaPathlossV7(model, data, true);
}
