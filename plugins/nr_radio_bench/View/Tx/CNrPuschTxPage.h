#pragma once
// What the two NR PUSCH TX pages share: the PUSCH test started with the page's model and ended by
// the NR test stop, and the DL-frequency calculator. Calculate is offered by the sync type's last
// change (not while its text holds "No Sync"), and again whatever the sync type by
// EnableControls, a finished calculation and, on a page that calculates only while idle, a
// failed start or a stop; and only where the page's state allows it: never while the test starts
// or stops; while it runs only on a page that says so. While the calculation
// runs, Start and Stop are off; afterwards they follow the test's state again, so a running
// transmission keeps its Stop. The answer is the page's model with the DL frequency in plain
// decimal digits ("ERROR" and the integrity message when the target failed).
#include "framework/pages/CStartStopTestPage.h"

class CNrRadioBenchViewCtrl;

class CNrPuschTxPage : public CStartStopTestPage {
    Q_OBJECT
public:
    // The PUSCH test's declaration: "Pusch TX start..." and the rest, the window title and the
    // page name toward the core apart, the debug records of the slot word's handlers.
    static SDeclaration Declaration(const QString& title, const QString& pageName, const QString& slot);

    CNrPuschTxPage(QWidget* parent, const SDeclaration& declaration, QWidget* content, bool calculatesWhileRunning,
                   const QString& dlFreqDoneRecord);

    // The calculator (its button "m_btnCalculate").
    CPageOperation* Calculator() const { return m_calculate; }
    // Whether the sync-type text lets the page calculate.
    static bool IsSyncing(const QString& syncType) { return !syncType.contains(QLatin1String("No Sync")); }

    void EnableControls() override;

protected:
    void RequestStop() override;
    void HandleAnswer(const CPageOperation& operation, const SEachItemOperationResult& result) override;

private:
    CNrRadioBenchViewCtrl* NrController() const;

    CPageOperation* m_calculate = nullptr;
    bool m_offersAfterTest = false;
};
