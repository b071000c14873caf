#pragma once
// The debug page ("Debug"): reads and writes the C2K radio's BSI and MIPI registers and BPI data,
// starts the RF self-calibration (its item count shown; on V3 targets the target's debug report
// in an "Info" box), reads the self-calibration data into the core and exports it to a file, and
// dumps the RX, TX or TXK IQ samples into a file (written whole or not at all; a path in no
// folder or that is no regular file is refused). Which groups show follows the interface
// version and the target's capability. One operation at a time: every one keeps the twelve
// buttons off until it answers. A register write sends the data box's value, range-checked to
// its field by the core (refused with a message, never cut), and is logged as a user action.
#include "framework/pages/CRadioBenchPage.h"

class CC2kDebugDockWidget : public CRadioBenchPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CC2kDebugDockWidget(QWidget* parent = nullptr);
    ~CC2kDebugDockWidget() override;

protected:
    void HandleAnswer(const CPageOperation& operation, const SEachItemOperationResult& result) override;

private:
    CPageOperation* AddOperation(const char* button, const char* slot, const char* subject);
    void AddCommand(const char* button, const char* slot, const char* subject, int command, const char* write);
    void AddDump(const char* button, int kind);

    CPageOperation* m_startSelfCal = nullptr;
};
