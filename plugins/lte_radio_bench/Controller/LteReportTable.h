#pragma once
// The report tables of the RSRP/RSRQ page models: response groups of "groupType" 2 whose rows
// are the entries of "instanceList" and whose cell of row r and member m is
// "<group>.memberProperty.<m>.<r>" = {"defaultValue": text}.
//
// A poll runs while the model may already hold thousands of rows, so the group is taken out of
// the model once, changed, and put back once: the cost of a poll is a few copies of the model,
// not one per cell.
#include <cstdint>

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QVector>

namespace LteReportTable {

// How the block error rate is shown: ratio fixed with 2 decimals, ratio in the general form with
// 6 digits, or percent without decimals. "NAN" when there are no blocks at all.
enum class EBlerForm { Fixed2, General6, Percent };

// A signal value in 1/128 dB, fixed with 2 decimals (256 gives "2.00").
QString SignalText(std::int16_t value);
// The four block cells in the order bad, good, total, BLER; the total is the 32-bit sum.
QStringList BlockCells(std::uint32_t good, std::uint32_t bad, EBlerForm form);

// Appends `rows` (each one text per member, in member order) to the table at `groupPath`
// ("cmdIf.response.group1"); the first new row is named after the listed row count plus one.
// A missing group writes nothing; a missing member loses only its cells.
void AppendRows(QJsonObject& model, const QString& groupPath, const QStringList& members,
                const QVector<QStringList>& rows);
// Removes every listed row and its cells of `members`, leaving an empty list.
void Clean(QJsonObject& model, const QString& groupPath, const QStringList& members);
// The number of rows the table at `groupPath` lists (0 when it has none).
int RowCount(const QJsonObject& model, const QString& groupPath);

}  // namespace LteReportTable
