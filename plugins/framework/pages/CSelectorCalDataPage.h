#pragma once
// The selector calibration-data page: a CCalDataPage (its exchange operations and its one
// selector exchange) whose selectors choose one table of a large item. The RX path-loss, TPC,
// APT, DPD and MIPI PA pages are built on it. Beyond the kind it declares:
// - a failed operation's error box is titled with its failed text, without the full stop;
// - Import or Export left without a file shows the warning "Please choose the Cal/Ini file..."
//   titled "Open file" or "Save file".
#include "framework/pages/CCalDataPage.h"

class CSelectorCalDataPage : public CCalDataPage {
    Q_OBJECT
public:
    CSelectorCalDataPage(QWidget* parent, const QString& title, const QString& pageName,
                         std::unique_ptr<CRadioBenchCore> controller, QWidget* content,
                         CRadioBenchCore::SCalDataFamily family, const QList<SButton>& buttons);
    ~CSelectorCalDataPage() override;

protected:
    void HandleNoFileChosen(EOperation operation, const SOperation& texts) override;
    // The failed text without its full stop ("Read data from target failed").
    QString ErrorBoxTitle(const SOperation& operation) const override;
};
