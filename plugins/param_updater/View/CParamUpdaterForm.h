#pragma once
// The ParamUpdater window: one indicator button per RAT coloured by the target's support, a
// tri-state tree of every calibration-data item per category (from the target, or ticked from a
// calibration-data file), and the operations Read, Write, Import, Export and Stop with their
// progress, per-item results and failure summary. All target and file work goes through one
// CParamUpdaterCore, which answers by queued signals; every answering signal is connected just
// before its request and removed in its slot.
#include "cores/CParamUpdaterCore.h"
#include "framework/gui/CFileDialogMan.h"

#include <QMainWindow>
#include <QString>

class QAction;
class QMenu;
class QProgressBar;
class QPushButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

class CParamUpdaterForm : public QMainWindow {
    Q_OBJECT
public:
    // core: the window's core, owned by the window; null builds one over the process-wide cores.
    explicit CParamUpdaterForm(CParamUpdaterCore* core = nullptr);
    ~CParamUpdaterForm() override;

    // Empties the tree and resets the core; the next show asks the target again.
    void Reset();
    bool IsNeedDb();
    // The host's switches: only the operation buttons change.
    void DisableControls();
    void EnableControls();
    // The ticked items: per checked or partly checked category, its fully checked item rows.
    SUpdateParameteOperationItem GetSelectedItems() const;

    // A modal box through the shared message box: 1 information, 2 warning, 4 error.
    static void ShowMessageBox(const QString& title, const QString& text, const QString& informativeText, int type);

    // Style sheets of the RAT indicator buttons.
    static const char kRatGreyStyle[];
    static const char kRatSupportedStyle[];
    static const char kRatFailedStyle[];

signals:
    void Signal_PluginIsActivated(bool isActivated);
    void Signal_PluginIsBusy(bool isBusy);

public slots:
    void Slot_GetRatSupportInfoDone(SRatSupportInfo ratInfo);
    void Slot_GetAllSupportItemDone(SUpdateParameteOperationItem item);
    void on_m_btnGsm_clicked();
    void on_m_btnTdscdma_clicked();
    void on_m_btnWcdma_clicked();
    void on_m_btnLte_clicked();
    void on_m_btnC2k_clicked();
    void on_m_btnNr_clicked();
    void on_m_twCalDataItem_itemClicked(QTreeWidgetItem* item, int column);
    void Slot_TreeCustomContextMenuRequested(const QPoint& pos);
    void Slot_ExpandTreeTriggered(bool checked);
    void Slot_CollapseTreeTriggered(bool checked);
    void Slot_SelectTreeTriggered(bool checked);
    void Slot_UnselectTreeTriggered(bool checked);

    void on_m_btnUploadFromFlash_clicked();
    void on_m_btnDownloadToFlash_clicked();
    void on_m_btnLoadFromFile_clicked();
    void on_m_btnSaveToFile_clicked();
    void on_m_btnStop_clicked();
    void Slot_UpdateFormProgressAndStatus(int percentage, QString statusMsg, QString category,
                                          SEachItemOperationResult itemResult);
    void Slot_UploadFromFlashDone(SAllItemOpResult result);
    void Slot_DownloadToFlashDone(SAllItemOpResult result);
    void Slot_LoadFromFileDone(SAllItemOpResult result);
    void Slot_SaveToFileDone(SAllItemOpResult result);
    void Slot_ClearCalibrationFlagDone(QUIL_RESULT quilResult);
    void Slot_BackupToStorageDone(QUIL_RESULT quilResult);
    void Slot_GetAllSupportItemFromFileDone(SUpdateParameteOperationItem item);
    void Slot_StopAllOperationDone();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    enum class EOperation { Read, Write, Import, Export };

    void SetupUi();
    void SetupMenus();
    QPushButton* AddRatButton(const char* name, const char* text);
    QToolButton* AddOperationButton(const char* name, const char* text, const char* tip, const char* icon, int column);
    // Locked: the operation buttons, the tree and the menu bar are disabled. Stop is enabled only
    // while something it can end runs, so a stop never waits for a later operation.
    void Lock(bool lock);
    void StartOperation();
    void ConnectAllSignalAndSlot();
    void DisconnectAllSignalAndSlot();
    void StartDownload();
    void ClearResultColumn();
    void BuildTree(const SUpdateParameteOperationItem& item);
    void TickTreeFromFile(const SUpdateParameteOperationItem& item);
    // One line per RAT whose support query failed in the last probe; empty when none did.
    QString FailedRatQueries() const;
    // While the last probe has a failed query the target's items are unknown: the operation is
    // refused with a box naming the failed queries, and nothing reaches the target or a file.
    // The next probe (after a reset, when the window is shown again) lifts the refusal.
    bool RefuseAfterFailedProbe(EOperation operation);
    void ReportFailedRatQueries();
    void ShowRatTooltip(int category, QPushButton* button);
    void ShowItemFailure(QTreeWidgetItem* item, const SEachItemOperationResult& result);
    void ShowItemStopped(QTreeWidgetItem* item);
    void FinishOperation(EOperation operation, const SAllItemOpResult& result);
    void UpdateFormOperationResult(const SAllItemOpResult& result, QString& message);

    CParamUpdaterCore* m_core = nullptr;
    SRatSupportInfo m_ratSupportInfo;
    bool m_isUiInitialized = false;
    QString m_filePath;
    CFileDialogMan m_fileDialogMan;
    QAction* m_actClearCalFlag = nullptr;
    QAction* m_actBackupAfterWrite = nullptr;
    QAction* m_actCheckImeiChecksum = nullptr;
    QMenu* m_treeMenu = nullptr;
    bool m_isExpendForRootFlag = false;
    bool m_isRestoreRootExpand = false;
    // An operation Stop can end runs (a core operation, or the clear-flag step before one).
    bool m_isStoppable = false;
    // Stop was pressed for the running operation and its answer has not come yet.
    bool m_isStopPending = false;

    QPushButton* m_ratButtons[kCalItemCategoryCount] = {};  // by category; General has none
    QTreeWidget* m_twCalDataItem = nullptr;
    QToolButton* m_btnLoadFromFile = nullptr;
    QToolButton* m_btnSaveToFile = nullptr;
    QToolButton* m_btnUploadFromFlash = nullptr;
    QToolButton* m_btnDownloadToFlash = nullptr;
    QToolButton* m_btnStop = nullptr;
    QProgressBar* m_progressBar = nullptr;
};
