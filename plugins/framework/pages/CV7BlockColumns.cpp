#include "framework/pages/CV7BlockColumns.h"

#include <cstdint>

#include <QAbstractItemModel>
#include <QTableWidget>

#include "framework/binding/WidgetBinderTable.h"
#include "items/multirat/V7Values.h"

namespace {

// A cell of the keeper's tables, as one number: a Read's fill runs over every cell of them.
qint64 CellKey(int table, int row, int column)
{
    return (qint64(table) << 42) | (qint64(row) << 21) | qint64(column);
}

}  // namespace

CV7BlockColumns::CV7BlockColumns(QWidget* content, const QString& frequencies, const QStringList& pointTables)
    : QObject(content)
{
    m_frequencies = content->findChild<QTableWidget*>(frequencies);
    for (const QString& name : pointTables)
        if (auto* table = content->findChild<QTableWidget*>(name))
            m_tables << table;
    if (m_frequencies != nullptr) {
        m_tables << m_frequencies;
        connect(m_frequencies->model(), &QAbstractItemModel::dataChanged, this, [this] {
            if (m_isApplying || m_isFollowPending)
                return;
            m_isFollowPending = true;
            QMetaObject::invokeMethod(this, &CV7BlockColumns::FollowList, Qt::QueuedConnection);
        });
    }
}

int CV7BlockColumns::Blocks() const
{
    std::uint32_t frequencies[v7_values::kFrequencies] = {};
    if (m_frequencies != nullptr) {
        for (int c = 0; c < v7_values::kFrequencies && c < m_frequencies->columnCount(); ++c) {
            // What a request carries of the cell: a frequency held beyond the cell's limits counts.
            QString text;
            if (!binding::ReadCellRequestText(m_frequencies, 0, c, QStringLiteral("range"), &text))
                text = binding::TableCellText(m_frequencies, 0, c);
            frequencies[c] = text.toUInt();
        }
    }
    // The page's merge sends this many, scanning the list from its first point.
    return v7_values::BlockCountOfFrequencies(frequencies, 0);
}

void CV7BlockColumns::FollowList()
{
    m_isFollowPending = false;
    if (Blocks() != m_offeredBlocks)
        Apply();
}

void CV7BlockColumns::Apply()
{
    if (m_isApplying || m_frequencies == nullptr)
        return;
    m_isApplying = true;
    m_offeredBlocks = Blocks();
    const int offered = m_offeredBlocks * v7_values::kBlockPoints;
    for (int t = 0; t < m_tables.size(); ++t) {
        QTableWidget* table = m_tables.at(t);
        if (table == nullptr)
            continue;
        // The table's views and listeners hear of its cells once, not cell by cell.
        const binding::CTableFill fill(table);
        for (int r = 0; r < table->rowCount(); ++r) {
            for (int c = 0; c < table->columnCount(); ++c) {
                const qint64 key = CellKey(t, r, c);
                if (c >= offered) {
                    if (!m_disabled.contains(key) && binding::IsTableCellEnabled(table, r, c) &&
                        binding::SetTableCellEnabled(table, r, c, false))
                        m_disabled.insert(key);
                } else if (m_disabled.remove(key)) {
                    binding::SetTableCellEnabled(table, r, c, true);
                }
            }
        }
    }
    m_isApplying = false;
}
