#include "Controller/CNrDataModelResponseBuilder.h"

#include <QJsonArray>
#include <QMap>

#include "Controller/NrLogging.h"
#include "framework/JsonModelPath.h"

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
    const int count = report.count < QUIL_NR_MIX_RX_REPORTS ? report.count : QUIL_NR_MIX_RX_REPORTS;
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
