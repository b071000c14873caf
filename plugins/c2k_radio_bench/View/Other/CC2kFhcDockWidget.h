#pragma once
// The FHC page ("FHC"): the parameters of one FHC run for one band class and RF mode (a PA
// control level and eight columns of PA settings, the TX and RX channel lists, step and retune
// lengths, the RX/TX delay and the RX power table), read from the target's or a file's TPC
// item, and the run itself, whose RSSI and power-detector tables the page then shows. A band or
// RF-mode change hands the shown PA settings to the TPC item held by the core and shows the new
// selection's. The page writes nothing back to the target or a file. While a transfer or the run
// is under way the whole page is off, selectors included.
//
// The TPC item keeps no coupler loss of this page (the TPC page's are its own), and the run takes
// the losses the page shows: so the page keeps the losses a person types, and those it showed at
// each band and RF mode it handed the item, which it shows again there, until its Read or Import
// puts the handset's or the file's in the item.
#include <QHash>

#include "framework/pages/CSelectorCalDataPage.h"

class CC2kFhcDockWidget : public CSelectorCalDataPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CC2kFhcDockWidget(QWidget* parent = nullptr);
    ~CC2kFhcDockWidget() override;

protected:
    QJsonObject KeptValues() override;
    QJsonObject ExchangedAnswer(const std::string& handed, const std::string& request, QJsonObject answer) override;

private:
    // The coupler losses handed at each band and RF mode ("<band>/<rfMode>").
    QHash<QString, QJsonObject> m_handedLosses;
};
