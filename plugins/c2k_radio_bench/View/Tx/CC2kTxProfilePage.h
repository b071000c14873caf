#pragma once
// A transmit profile page of the C2K plug-in (TPC, DPD): one slice of its item at a time. Read,
// Write, Import and Export move the item; a selection change hands the slice on screen to the
// item and shows the new one. While a transfer runs the page's buttons and selectors are off.
// Each Reset button zeroes rows of the compensation tables on screen only (the channel and
// temperature rows kept); the zeros reach the item with the next selection change, Write or
// Export.
#include "framework/pages/CSelectorCalDataPage.h"

class CC2kTxProfilePage : public CSelectorCalDataPage {
    Q_OBJECT
public:
    // Rows a Reset zeroes: those of a table from `firstRow` on.
    struct SRows {
        QString table;
        int firstRow;
    };
    struct SReset {
        QString button;
        QList<SRows> rows;
    };
    // `title`: the page's and its warnings' title, also its name toward the core; `subject`: the
    // item as the warnings name it ("Upload <subject> from flash failed.").
    CC2kTxProfilePage(QWidget* parent, const QString& title, const QString& subject, CRadioBenchCore::SCalDataFamily family,
                      QWidget* content, const QList<SReset>& resets);

    // Zeroes the rows of the Reset button of that object name.
    void Reset(const QString& button);

private:
    QList<SReset> m_resets;
};

// A table of a transmit profile page by its group and member.
QString C2kProfileTable(int group, const char* member);
