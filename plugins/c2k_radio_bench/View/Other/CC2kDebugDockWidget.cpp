/*
 * Wires each button of the debug page to a page operation that starts a core call and reports its
 * answer. AddOperation makes the texts and failure box; AddCommand and AddDump build on it for
 * register commands and IQ dumps, while the self-calibration read and export are set up in the
 * constructor. Requests are packed from the page at the click. Operations that write a file ask
 * for its path in their check and use it in their request, through a string the two share.
 */
#include "View/Other/CC2kDebugDockWidget.h"

#include "Controller/C2kLogging.h"
#include "Controller/CC2kBenchCore.h"
#include "Controller/CC2kRadioBenchCore.h"
#include "framework/gui/CFileDialogMan.h"
#include "framework/operations/CPageOperation.h"
#include "framework/pages/PageForm.h"
#include "framework/pages/PageRegistry.h"
#include "ui_C2kDebugDockWidget.h"

namespace {

// The C2K core's "Self Cal": moved between the target, the core and a file; no page shows it.
CRadioBenchCore::SCalDataFamily C2kSelfCalFamily()
{
    // With no page showing this data, setData does nothing and getData returns an empty string.
    // The read and export below accordingly pass an empty page model.
    CRadioBenchCore::SCalDataFamily family;
    family.name = QStringLiteral("C2K Self Cal");
    family.core = []() -> IRfCoreCalDataOperation* { return CC2kBenchCore::GetInstance(); };
    family.items = [](IRfCoreCalDataOperation*) { return QStringList{CC2kBenchCore::CalItemName(6)}; };
    family.setData = [](IRfCoreCalDataOperation*, const std::string&) {};
    family.getData = [](IRfCoreCalDataOperation*, const std::string&) { return std::string(); };
    return family;
}

// Asks for the file of a save; a cancelled dialog warns and starts nothing.
bool C2kChooseSaveFile(CRadioBenchPage* page, CMessageBoxMan* box, const QString& filter, const QString& cancelText,
                       QString* path)
{
    // The string outlives a click, so the path of an earlier save would otherwise pass for a
    // choice when the dialog is cancelled.
    path->clear();
    CFileDialogMan dialog(page);
    dialog.GetSaveFileName(path, QString(), filter);
    if (!path->isEmpty())
        return true;
    box->ShowMsgBox(EMessageBoxType_Warning, QStringLiteral("Save file"), cancelText, QString(), QString(), -1);
    return false;
}

}  // namespace

CC2kDebugDockWidget::CC2kDebugDockWidget(QWidget* parent)
    : CRadioBenchPage(parent, QStringLiteral("Debug"), QStringLiteral("Debug"), std::make_unique<CC2kRadioBenchCore>(),
                      PageForm<Ui::C2kDebugForm>())
{
    SetControls(EControls::Buttons);
    resize(778, 557);
    // The number is the command handed to DebugTestStart, not a position: 5 is left out of the
    // sequence. A null last argument means the command is not a write.
    AddCommand("m_btnReadBsi", "Slot_DebugReadBsiDone", "Read BSI data", 0, nullptr);
    AddCommand("m_btnWriteBsi", "Slot_DebugWriteBsiDone", "Write BSI data", 1, "BSI");
    AddCommand("m_btnReadMipi", "Slot_DebugReadMipiDone", "Read MIPI data", 2, nullptr);
    AddCommand("m_btnWriteMipi", "Slot_DebugWriteMipiDone", "Write MIPI data", 3, "MIPI");
    AddCommand("m_btnStartSelfCal", "Slot_DebugStartSelfCalDone", "Start Self Cal", 4, nullptr);
    // Has to follow the Self Cal AddCommand directly, because it takes whichever operation was
    // added last. HandleAnswer recognises the self-calibration by this pointer.
    m_startSelfCal = Operations().last();
    AddCommand("m_btnReadBpi", "Slot_DebugReadBpiDone", "Read BPI data", 6, nullptr);
    AddCommand("m_btnWriteBpi", "Slot_DebugWriteBpiDone", "Write BPI data", 7, "BPI");

    CRadioBenchCore* controller = Controller();
    CPageOperation* read = AddOperation("m_btnReadSelfCal", "Slot_DebugReadSelfCalDone", "Read Self Cal data");
    read->SetRequest([controller](const CPageOperation::Done& answered) {
        qCDebug(lcC2kPages).noquote() << "on_m_btnReadSelfCal_clicked";
        // `answered` is captured by copy: the parameter is a reference, and the callback may run
        // after the request has returned. The data itself stays in the core, so an empty model is
        // answered.
        controller->UploadFromFlash(C2kSelfCalFamily(), std::string(), [answered](SEachItemOperationResult result, std::string) {
            qCDebug(lcC2kPages).noquote() << "Slot_DebugReadSelfCalDone";
            answered(result, std::string());
        });
    });
    CPageOperation* save = AddOperation("m_btnSaveSelfCal", "Slot_DebugSaveSelfCalDone", "Export Self Cal data");
    // Shared by the check, which fills in the path, and the request, which reads it. Shared
    // ownership keeps the string alive as long as either lambda exists, well past the end of the
    // constructor.
    auto file = std::make_shared<QString>();
    save->SetCheck([this, file] {
        qCDebug(lcC2kPages).noquote() << "on_m_btnSaveSelfCal_clicked";
        return C2kChooseSaveFile(this, &m_msgBox, QStringLiteral("Cal files(*.cal);;INI files(*.ini);;All files(*.*)"),
                                 QStringLiteral("Please choose the Cal/Ini file..."), file.get());
    });
    save->SetRequest([controller, file](const CPageOperation::Done& answered) {
        controller->SaveToFile(C2kSelfCalFamily(), *file, std::string(), [answered](SEachItemOperationResult result) {
            qCDebug(lcC2kPages).noquote() << "Slot_DebugSaveSelfCalDone";
            answered(result, std::string());
        });
    });
    AddDump("m_btnDumpRxIq", 0);
    AddDump("m_btnDumpTxIq", 1);
    AddDump("m_btnDumpTxkIq", 2);
    ApplyOperationButtons();
}

CC2kDebugDockWidget::~CC2kDebugDockWidget() = default;

// Builds an operation whose texts derive from `subject`: "Read BSI data" gives "Read BSI data
// successfully" and "Read BSI data failed". The latter also serves as the detail line of the error
// box. The caller still has to set the request, and a check where one is needed.
CPageOperation* CC2kDebugDockWidget::AddOperation(const char* button, const char* slot, const char* subject)
{
    SOperation texts;
    texts.buttonName = QLatin1String(button);
    texts.name = QLatin1String(slot);
    texts.doneText = QLatin1String(subject) + QStringLiteral(" successfully");
    texts.failedText = QLatin1String(subject) + QStringLiteral(" failed");
    auto* operation = new CPageOperation(this, texts);
    operation->SetFailureBox(CPageOperation::SBox{CPageOperation::EDialog::OwnBox, QStringLiteral("Failed"),
                                                  QStringLiteral("Please check the setting or SW stability."),
                                                  texts.failedText, EMessageBoxType_Error, true});
    return operation;
}

// Adds an operation that sends `command` with the page's current values. A non-null `write` names
// the register kind, declares the button as a sending one and turns on the user-action log before
// and after the command.
void CC2kDebugDockWidget::AddCommand(const char* button, const char* slot, const char* subject, int command,
                                     const char* write)
{
    CPageOperation* operation = AddOperation(button, slot, subject);
    if (write != nullptr)
        DeclareSendButton(QLatin1String(button));
    // For "m_btnReadBsi" this gives "on_m_btnReadBsi_clicked". The texts are made into QStrings
    // here so that the lambda owns copies and does not hold the caller's pointers.
    const QString start = QStringLiteral("on_") + QLatin1String(button) + QStringLiteral("_clicked");
    const QString done = QLatin1String(slot);
    const QString writes = write != nullptr ? QLatin1String(write) : QString();
    operation->SetRequest([this, command, start, done, writes](const CPageOperation::Done& answered) {
        qCDebug(lcC2kPages).noquote() << start;
        const std::string request = PackageMemberValue();
        if (!writes.isEmpty())
            qCInfo(lcC2kPages).noquote() << "[user]" << writes << "write:" << QString::fromStdString(request);
        auto* controller = static_cast<CC2kRadioBenchCore*>(Controller());
        // Connected before the start, so an answer emitted during DebugTestStart is not missed.
        // The commands all share this one signal; a lasting connection would also deliver the
        // answers of later commands to this one.
        ConnectOnce(controller, &CC2kRadioBenchCore::Signal_DebugTestDone, this,
                    [answered, done, writes](SEachItemOperationResult result, std::string model) {
                        qCDebug(lcC2kPages).noquote() << done;
                        if (!writes.isEmpty())
                            qCInfo(lcC2kPages).noquote() << "[user]" << writes << "write:"
                                                         << (result.m_resultCode == 0 ? "done" : "failed") << result.m_message;
                        answered(result, model);
                    });
        controller->DebugTestStart(command, request);
    });
}

// The three dumps share their texts, slot name and log lines and differ just in the button and in
// `kind`, which DumpIqStart receives.
void CC2kDebugDockWidget::AddDump(const char* button, int kind)
{
    CPageOperation* operation = AddOperation(button, "Slot_DumpIqDone", "Dump IQ data to file");
    // The dump's settings reach the handset as its request.
    DeclareSendButton(QLatin1String(button));
    // Made anew for each call, so every dump button has its own path.
    auto file = std::make_shared<QString>();
    operation->SetCheck([this, file] {
        qCDebug(lcC2kPages).noquote() << "on_m_btnDumpIq_clicked";
        return C2kChooseSaveFile(this, &m_msgBox, QStringLiteral("Dump files(*.dmp);;All files(*.*)"),
                                 QStringLiteral("Please choose the dump file..."), file.get());
    });
    operation->SetRequest([this, file, kind](const CPageOperation::Done& answered) {
        auto* controller = static_cast<CC2kRadioBenchCore*>(Controller());
        // As with the register commands, the connection has to be in place before the dump starts.
        ConnectOnce(controller, &CC2kRadioBenchCore::Signal_DumpIqDone, this, [answered](SEachItemOperationResult result) {
            qCDebug(lcC2kPages).noquote() << "Slot_DumpIqDone";
            answered(result, std::string());
        });
        controller->DumpIqStart(*file, PackageMemberValue(), kind);
    });
}

// Adds an extra box for one case: a successful self-calibration whose item name is "V3", with the
// message as the report. The operation is matched by address, so other operations, failures and
// other item names pass through without it.
void CC2kDebugDockWidget::HandleAnswer(const CPageOperation& operation, const SEachItemOperationResult& result)
{
    // On V3 targets the self-calibration answers with the target's debug report.
    if (&operation == m_startSelfCal && result.m_resultCode == 0 && result.m_itemName == QLatin1String("V3"))
        m_msgBox.ShowMsgBox(EMessageBoxType_Info, QStringLiteral("Info"), QStringLiteral("Start Self Cal successfully"),
                            result.m_message, QString(), -1);
}

QUIL_DECLARE_PAGE(CC2kRadioBenchForm, CC2kDebugDockWidget)
