#include "Controller/CNrDataModelResponseBuilder.h"

#include <algorithm>
#include <iterator>

#include <QJsonArray>
#include <QMap>

#include "Controller/NrLogging.h"
#include "framework/model/JsonModelPath.h"
#include "framework/model/ValueKinds.h"

namespace {

QString GroupPath(int group)
{
    return QStringLiteral("cmdIf.response.group%1.").arg(group);
}

// The columns of a report row, in the order its cells are written.
QStringList Columns(int paths)
{
    QStringList columns{QStringLiteral("RSRP0"), QStringLiteral("RSRP1"), QStringLiteral("RSSI0"),
                        QStringLiteral("RSSI1")};
    if (paths == 4)
        columns << QStringLiteral("RSRP2") << QStringLiteral("RSRP3") << QStringLiteral("RSSI2")
                << QStringLiteral("RSSI3");
    return columns << QStringLiteral("BadBLK") << QStringLiteral("GoodBLK") << QStringLiteral("TotalBLK")
                   << QStringLiteral("BLER");
}

// The cells of the rows a call adds, per column, written into the model at once: a row costs
// its cells, not a copy of the model per cell.
class CReportCells {
public:
    void Add(const QString& column, const QString& row, const QString& text)
    {
        m_cells[column].insert(row, QJsonObject{{QStringLiteral("defaultValue"), text}});
    }
    // Writes the rows' names and cells into the group; a column the group lacks takes none.
    void WriteTo(QJsonObject& model, int group, const QJsonArray& rows) const
    {
        QJsonObject cmdIf = model.value(QStringLiteral("cmdIf")).toObject();
        QJsonObject response = cmdIf.value(QStringLiteral("response")).toObject();
        const QString groupKey = QStringLiteral("group%1").arg(group);
        if (!response.value(groupKey).isObject())
            return;
        QJsonObject g = response.value(groupKey).toObject();
        QJsonObject properties = g.value(QStringLiteral("memberProperty")).toObject();
        for (auto it = m_cells.cbegin(); it != m_cells.cend(); ++it) {
            if (!properties.value(it.key()).isObject())
                continue;
            QJsonObject column = properties.value(it.key()).toObject();
            for (auto cell = it.value().constBegin(); cell != it.value().constEnd(); ++cell)
                column.insert(cell.key(), cell.value());
            properties.insert(it.key(), column);
        }
        g.insert(QStringLiteral("memberProperty"), properties);
        if (g.contains(QStringLiteral("instanceList")))
            g.insert(QStringLiteral("instanceList"), rows);
        response.insert(groupKey, g);
        cmdIf.insert(QStringLiteral("response"), response);
        model.insert(QStringLiteral("cmdIf"), cmdIf);
    }

private:
    QMap<QString, QJsonObject> m_cells;
};

void AddBlockCells(CReportCells& cells, const QString& row, const QUIL_NrMixRxReport& report)
{
    const std::uint64_t total = std::uint64_t(report.badBlocks) + report.goodBlocks;
    cells.Add(QStringLiteral("BadBLK"), row, QString::number(report.badBlocks));
    cells.Add(QStringLiteral("GoodBLK"), row, QString::number(report.goodBlocks));
    cells.Add(QStringLiteral("TotalBLK"), row, QString::number(total));
    cells.Add(QStringLiteral("BLER"), row, CNrDataModelResponseBuilder::BlerText(report.badBlocks, report.goodBlocks));
}

void AppendRows(QJsonObject& model, int group, int paths, const QUIL_NrMixRxReport& report, bool isSuccess)
{
    QJsonArray rows = GetJsonValueByPath(model, GroupPath(group) + QStringLiteral("instanceList")).toArray();
    int next = rows.size() + 1;
    CReportCells cells;
    const QStringList columns = Columns(paths);
    const int count = std::min<int>(report.count, QUIL_NR_MIX_RX_REPORTS);
    for (int i = 0; i < count; ++i, ++next) {
        const QString row = QString::number(next);
        rows.append(row);
        for (int c = 0; c < 2 * paths; ++c) {
            // Columns come as RSRP a, RSRP b, RSSI a, RSSI b per pair of paths.
            const int path = (c / 4) * 2 + c % 2;
            const bool rsrp = c % 4 < 2;
            cells.Add(columns.at(c), row,
                      CNrDataModelResponseBuilder::Dbm128Text(rsrp ? report.rsrp[path][i] : report.rssi[path][i]));
        }
        AddBlockCells(cells, row, report);
    }
    if (report.count == 0 || !isSuccess) {
        const QString row = QString::number(next);
        rows.append(row);
        const QString mark = isSuccess ? QStringLiteral("NO DATA") : QStringLiteral("FAIL");
        for (int c = 0; c < 2 * paths; ++c)
            cells.Add(columns.at(c), row, mark);
        if (isSuccess) {
            AddBlockCells(cells, row, report);
        } else {
            for (int c = 2 * paths; c < columns.size(); ++c)
                cells.Add(columns.at(c), row, mark);
        }
    }
    cells.WriteTo(model, group, rows);
}

}  // namespace

QString CNrDataModelResponseBuilder::Dbm128Text(std::int16_t value)
{
    return QString::number(value / 128.0, 'f', 2);
}

QString CNrDataModelResponseBuilder::BlerText(std::uint32_t bad, std::uint32_t good)
{
    const std::uint64_t total = std::uint64_t(bad) + good;
    if (total == 0)
        return QStringLiteral("NAN");
    const float bler = float(bad) / float(total) * 100.0f;
    return QString::number(double(bler), 'f', 2);
}

void CNrDataModelResponseBuilder::UpdateMixRxResultV7(QJsonObject& model, const QUIL_NrMixRxReport& report,
                                                      bool isSuccess) const
{
    qCDebug(lcNrBenchCore).noquote() << "CNrDataModelResponseBuilder::UpdateMixRxResultV7 report num =" << report.count;
    AppendRows(model, 1, 2, report, isSuccess);
}

void CNrDataModelResponseBuilder::UpdateMixRxNormalResultV7(QJsonObject& model, const QUIL_NrMixRxReport& report,
                                                            bool isSuccess) const
{
    qCDebug(lcNrBenchCore).noquote() << "CNrDataModelResponseBuilder::UpdateMixRxNormalResultV7 report num ="
                                     << report.count;
    const bool fourByFour =
        GetUiIndexByMemberValue(model, QStringLiteral("cmdIf.request.group1.memberValue.mimoType"), true) == 1;
    AppendRows(model, fourByFour ? 2 : 1, fourByFour ? 4 : 2, report, isSuccess);
}

void CNrDataModelResponseBuilder::CleanMixRxReportV7(QJsonObject& model) const
{
    const QString name = model.value(QStringLiteral("modelName")).toString();
    const int groups = name.contains(QLatin1String("Normal")) ? 2 : 1;
    qCDebug(lcNrBenchCore).noquote() << "CleanMixRxReportV7: " << name << " maxGroup:" << groups;
    for (int g = 1; g <= groups; ++g) {
        const QString listPath = GroupPath(g) + QStringLiteral("instanceList");
        QJsonArray rows = GetJsonValueByPath(model, listPath).toArray();
        const QStringList columns = Columns(g == 2 ? 4 : 2);
        while (!rows.isEmpty()) {
            const QString row = rows.last().toString();
            rows.removeLast();
            for (const QString& column : columns)
                RemoveJsonValueByPath(model, GroupPath(g) + QStringLiteral("memberProperty.") + column, row);
        }
        ModifyJsonValueByPath(model, listPath, rows);
    }
}

QString CNrDataModelResponseBuilder::Db32Text(std::int16_t value)
{
    return value_kinds::HeldDecimalText(value / 32.0, 5);
}

namespace {

const QString kResponse1 = QStringLiteral("cmdIf.response.group1.memberProperty.");

void WriteDefault(QJsonObject& model, const QString& member, const QJsonValue& value)
{
    ModifyJsonValueByPath(model, kResponse1 + member + QStringLiteral(".trait.defaultValue"), value);
}

QString CalType(QJsonObject& model)
{
    return GetJsonValueByPath(model, QStringLiteral("cmdIf.request.group1.memberValue.calType")).toString();
}

QString GainModeText(int mainMode, int mainSearch, int divMode, int divSearch)
{
    return QStringLiteral("(G%1+g%2, G%3+g%4)").arg(mainMode).arg(mainSearch).arg(divMode).arg(divSearch);
}

}  // namespace

void CNrDataModelResponseBuilder::UpdateRssiGainCalculatorResultV7(QJsonObject& model,
                                                                   const MMRfTestResultRxGainInfoV7& result,
                                                                   bool isSuccess) const
{
    QString advised = Db32Text(result.advisedDlPower);
    if (result.isBothPath == 0) {
        const QString path = CalType(model).contains(QLatin1String("Path0")) ? QStringLiteral("path0")
                                                                              : QStringLiteral("path1");
        std::int16_t gains[4] = {result.onePath[0], result.onePath[1], result.onePath[2], result.onePath[3]};
        if (!isSuccess) {
            std::fill(std::begin(gains), std::end(gains), std::int16_t(0));
            advised = QStringLiteral("Error");
        }
        WriteDefault(model, QStringLiteral("adviseDlPower"), advised);
        const char* const members[4] = {"MainRfGain", "DivRfGain", "MainDigtalGain", "DivDigtalGain"};
        for (int i = 0; i < 4; ++i)
            WriteDefault(model, path + QLatin1String(members[i]), Db32Text(gains[i]));
        return;
    }
    std::uint8_t indexes[4] = {result.both.gainIdx[0], result.both.gainIdx[1], result.both.gainIdx[2],
                               result.both.gainIdx[3]};
    std::int16_t gains[8];
    std::copy(std::begin(result.both.gains), std::end(result.both.gains), gains);
    if (!isSuccess) {
        std::fill(std::begin(indexes), std::end(indexes), std::uint8_t(0));
        std::fill(std::begin(gains), std::end(gains), std::int16_t(0));
        advised = QStringLiteral("ERROR");
    }
    WriteDefault(model, QStringLiteral("adviseDlPower"), advised);
    // The record holds the RF gains (P0 main, P0 div, P1 main, P1 div), then the digital ones.
    const char* const order[8] = {"path0MainRfGain",     "path0DivRfGain",     "path0MainDigtalGain",
                                  "path0DivDigtalGain",  "path1MainRfGain",    "path1DivRfGain",
                                  "path1MainDigtalGain", "path1DivDigtalGain"};
    const int at[8] = {0, 1, 4, 5, 2, 3, 6, 7};
    for (int i = 0; i < 8; ++i)
        WriteDefault(model, QLatin1String(order[i]), Db32Text(gains[at[i]]));
    const char* const indexMembers[4] = {"path0MainGainIdx", "path0DivGainIdx", "path1MainGainIdx", "path1DivGainIdx"};
    for (int i = 0; i < 4; ++i)
        WriteDefault(model, QLatin1String(indexMembers[i]), QString::number(indexes[i]));
}

void CNrDataModelResponseBuilder::UpdateRssiResultV7(QJsonObject& model, const QUIL_NrRssiResult& result,
                                                     bool isSuccess) const
{
    const QString calType = CalType(model);
    enum { kBoth, kPath0, kPath1 } mode =
        calType.contains(QLatin1String("Sim")) ? kBoth : (calType.contains(QLatin1String("Path0")) ? kPath0 : kPath1);
    const QString error = QStringLiteral("ERROR");
    QJsonArray f, m0, d0, m1, d1;
    // One column per slot of the record: the five frequencies the page can ask for.
    for (int k = 0; k < QUIL_NR_RSSI_FREQS; ++k) {
        f.append(isSuccess ? QString::number(result.dlFrequency[k]) : error);
        const auto text = [&](std::int16_t v) { return isSuccess ? Db32Text(v) : error; };
        switch (mode) {
        case kBoth:
            m0.append(text(result.both.rssi[k][0]));
            d0.append(text(result.both.rssi[k][1]));
            m1.append(text(result.both.rssi[k][2]));
            d1.append(text(result.both.rssi[k][3]));
            break;
        case kPath0:
            m0.append(text(result.one.rssi[k][0]));
            d0.append(text(result.one.rssi[k][1]));
            m1.append(QString());
            d1.append(QString());
            break;
        case kPath1:
            m0.append(QString());
            d0.append(QString());
            m1.append(text(result.one.rssi[k][0]));
            d1.append(text(result.one.rssi[k][1]));
            break;
        }
    }
    QString g0, g1;
    const QString one = isSuccess ? GainModeText(result.one.rxmGainMode, result.one.rxmSubMode, result.one.rxdGainMode,
                                                 result.one.rxdSubMode)
                                  : error;
    if (mode == kBoth) {
        g0 = isSuccess ? GainModeText(result.both.rxmGainMode, result.both.path0RxmSubMode, result.both.rxdGainMode,
                                      result.both.path0RxdSubMode)
                       : error;
        g1 = isSuccess ? GainModeText(result.both.rxmGainMode, result.both.path1RxmSubMode, result.both.rxdGainMode,
                                      result.both.path1RxdSubMode)
                       : error;
    } else {
        (mode == kPath0 ? g0 : g1) = one;
    }
    const auto table = [&](int group, const char* member, const QJsonArray& values) {
        ModifyJsonValueByPath(model,
                              QStringLiteral("cmdIf.response.group%1.memberProperty.%2.trait.defaultValue")
                                  .arg(group)
                                  .arg(QLatin1String(member)),
                              values);
    };
    table(2, "dlFrequency", f);
    table(2, "rssiMain", m0);
    table(2, "rssiDiv", d0);
    WriteDefault(model, QStringLiteral("gainModeP0"), g0);
    table(3, "dlFrequency", f);
    table(3, "rssiMain", m1);
    table(3, "rssiDiv", d1);
    WriteDefault(model, QStringLiteral("gainModeP1"), g1);
    for (const char* member :
         {"adviseDlPower", "path0MainRfGain", "path0DivRfGain", "path0MainGainIdx", "path0DivGainIdx",
          "path0MainDigtalGain", "path0DivDigtalGain", "path1MainRfGain", "path1DivRfGain", "path1MainGainIdx",
          "path1DivGainIdx", "path1MainDigtalGain", "path1DivDigtalGain"}) {
        const QJsonValue used =
            GetJsonValueByPath(model, QStringLiteral("cmdIf.response.group1.memberValue.") + QLatin1String(member));
        WriteDefault(model, QLatin1String(member), used);
    }
}
