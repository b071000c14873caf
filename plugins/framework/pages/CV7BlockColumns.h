#pragma once
// The V7 APT and RX path-loss records hold their 64 points in blocks of 16, and a record holds
// the blocks its frequency list fills (the block of its first zero, all four where none is zero),
// which are all a Write sends. A page offers the columns of those blocks alone: the cells of the
// other columns of its point tables (the frequency list's own included) are disabled, and offered
// again as soon as the frequencies on screen fill their block. The list's first zero is offered,
// so a person lengthens the list there. The cells keep their values, which the page's requests
// carry as before.
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

class QTableWidget;
class QWidget;

class CV7BlockColumns : public QObject {
public:
    // The tables are the content's descendants of those names; `frequencies` is the frequency
    // list, its first row; it follows each change of the list's cells.
    CV7BlockColumns(QWidget* content, const QString& frequencies, const QStringList& pointTables);

    // The blocks the list on screen fills (1 to 4).
    int Blocks() const;
    // Offers the columns of those blocks, and no others.
    void Apply();

private:
    // A change of the list's cells: once the events of the change are served (a result fills
    // the list cell by cell), the columns follow the blocks if their count moved.
    void FollowList();
    QPointer<QTableWidget> m_frequencies;
    QVector<QPointer<QTableWidget>> m_tables;
    // The cells this keeper took away (table, row, column), and gives back; a cell another rule
    // disabled stays as that rule left it.
    QSet<qint64> m_disabled;
    bool m_isApplying = false;
    bool m_isFollowPending = false;
    int m_offeredBlocks = 0;
};
