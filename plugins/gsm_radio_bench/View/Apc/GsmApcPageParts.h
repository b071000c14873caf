#pragma once
// What the GSM power-control and ramp pages share: their four transfers on "m_btnUpload",
// "m_btnDownload", "m_btnLoad" and "m_btnSave" (each failure's box titled with its failed text),
// and the shift buttons of their ramp tables: "<<" moves a row one step to the left (its last
// cell kept), ">>" one step to the right (its first cell kept), through the cells as an edit
// would.
#include <QString>

#include "framework/pages/CCalDataPage.h"

#include <initializer_list>

class QTableWidget;
class QWidget;

namespace gsm_pages {

QList<CCalDataPage::SButton> ApcTransferButtons();

struct SShiftButton {
    const char* name;
    int row;
    bool left;
};

void ShiftTableRow(QTableWidget* table, int row, bool left);
// Connects each button of the form (found by name; a missing one is left out) to its row's shift.
void ConnectShiftButtons(QWidget* content, QTableWidget* table, std::initializer_list<SShiftButton> buttons);

}  // namespace gsm_pages
