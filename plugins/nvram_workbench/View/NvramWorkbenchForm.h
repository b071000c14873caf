#pragma once
// The NVRAM workbench window: the LID tree of the target's NVRAM database by category (search
// and All/Modified/Selected filters) on the left, the records of the chosen LID as a lazily
// built tree of structures and fields on the right, edited in place in decimal, hexadecimal or
// characters. Read (a queue that locks only the buttons), Write all modifications (a pool job
// with the window locked), Import and Export of ".nvData" files run in the window's own core.
#include "framework/gui/CFileDialogMan.h"
#include "framework/binding/CMessageBoxMan.h"
#include "nvram/NvramWorkbenchCore.h"

#include <QColor>
#include <QFuture>
#include <QFutureWatcher>
#include <QIcon>
#include <QList>
#include <QMainWindow>
#include <QMetaObject>
#include <QMutex>
#include <QStringList>

#include <functional>

class QAction;
class QFrame;
class QLineEdit;
class QMenu;
class QRadioButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

class NvramWorkbenchForm : public QMainWindow {
    Q_OBJECT
public:
    NvramWorkbenchForm();
    ~NvramWorkbenchForm() override;

    // The host's parameter: the database status for the core, the index of a modem without
    // NVRAM support (-1: none).
    void SetHostParam(int dbStatus, int unsupportedModemIndex);
    bool IsSupport(QString* reason) const;
    // Whether the modem database is still being opened (off the GUI thread): until it is, the
    // window shows with its controls off and reports itself busy.
    bool IsOpeningDb() const { return m_isOpeningDb; }
    // The host's Disable and Enable: controls the database keeps off stay off until it is open.
    void SetPluginEnabled(bool enabled);
    void Reset();
    NvramWorkbenchCore& Core() { return m_core; }
    // The access code of the stress test this build carries; empty when it carries none.
    static QString StressTestCode();

signals:
    void Signal_PluginIsActivated(bool isActivated);
    void Signal_PluginIsBusy(bool isBusy);
    void Signal_MsgBoxInteractionResult(bool result);

public slots:
    void on_pushButtonSelect_clicked();
    void on_pushButtonImport_clicked();
    void on_pushButtonExport_clicked();
    void on_pushButtonRead_clicked();
    void on_pushButtonWrite_clicked();
    void Slot_HiddenRadioButtonToggled(bool checked);
    void on_lineEditSearch_textChanged(const QString& text);
    void on_toolButtonSearch_clicked();
    void Slot_FormatRadioButtonToggled(bool checked);
    void Slot_LidTreeItemSelectionChanged();
    void Slot_RecTreeItemSelectionChanged();
    void Slot_RecTreeItemExpanded(QTreeWidgetItem* pItem);
    void Slot_RecTreeItemCollapsed(QTreeWidgetItem* pItem);
    void Slot_RecTreeItemClicked(QTreeWidgetItem* pItem, int column);
    void Slot_EditingLineEditFinished();
    void Slot_EditingComboBoxFinished(const QString& text);
    void Slot_LidTreeCustomContextMenuRequested(const QPoint& pos);
    void Slot_RecTreeCustomContextMenuRequested(const QPoint& pos);
    void Slot_ExpandTreeTriggered();
    void Slot_ExpandChildrenTriggered();
    void Slot_CollapseTreeTriggered();
    void Slot_CollapseChildrenTriggered();
    void Slot_SelectTreeTriggered();
    void Slot_SelectChildrenTriggered();
    void Slot_DeselectTreeTriggered();
    void Slot_DeselectChildrenTriggered();
    void on_lidTree_itemChanged(QTreeWidgetItem* item, int column);
    void on_recTree_itemChanged(QTreeWidgetItem* item, int column);
    void Slot_UpdateLidTreeModifiedColor();
    void Slot_StatusText(QString txt);
    void Slot_ShowYesNoMsgBox(QString txt);
    void Slot_MsgBoxInteractionResult(int result);
    void Slot_LockUI(bool lock);
    void Slot_LockButtons(bool lock);
    void Slot_ReadNvramEnd(NvramTreeLid* pLid, int recIdx);
    void Slot_ImportEnd();
    void Slot_WriteAllEnd(bool isOk, int count);
    void Slot_StressTestEnd();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void SetupUi();
    void SetupContextMenu();
    void MakeShowConnections(bool make);
    void FillLidTree();
    void StartOpeningDb(int dbStatus);
    void WaitForOpeningDb();
    void HandleDbOpened();
    void SizeLidColumns();
    bool MatchesSearch(QTreeWidgetItem* lidRow) const;
    void RunLidFilter();
    bool IsAnyRecordSelected(NvramTreeLid* lid) const;
    // Record tree (NvramWorkbenchFormRecords.cpp).
    void BuildRecordTree();
    bool BuildFieldRows(QTreeWidgetItem* row, QUIL_NVNODE field, int depth);
    void RefreshRow(QTreeWidgetItem* row, NvramTreeLid* lid, int recIndex, QUIL_NVNODE field);
    // The record index, child path and field of a record-tree row.
    bool ResolveRow(QTreeWidgetItem* row, int* recIndex, QList<int>* path, QUIL_NVNODE* field) const;
    void ApplyEditedValue(const QString& text);
    void CloseCellEditor();
    void RefreshCheckStates();
    void UpdateSelectButtonText();
    void SetRowColor(QTreeWidgetItem* row, const QColor& color);
    void ExpandAll(QTreeWidgetItem* row, bool expand);
    QTreeWidget* FocusedTree() const;
    // Flows (NvramWorkbenchFormFlows.cpp).
    void StartRecordRead(bool force);
    void RefreshAfterChange();
    void StartStressTest();
    void ConnectStressTest(bool make);

    struct SUi;
    SUi* m_ui = nullptr;
    int m_unsupportedModemIndex = -1;
    NvramWorkbenchCore m_core;
    CMessageBoxMan m_msgBox;
    CFileDialogMan m_fileDialogMan;
    QList<NvramTreeCategory*>* m_categories = nullptr;
    QStringList m_searchTerms;
    QMutex m_treeMutex;
    bool m_isBulkExpanding = false;
    bool m_isAutoExpanding = false;
    QTreeWidgetItem* m_curLidItem = nullptr;
    NvramTreeLid* m_curLid = nullptr;
    QTreeWidgetItem* m_curRecItem = nullptr;
    int m_curRecIndex = -1;
    QList<int> m_curPath;
    QUIL_NVNODE m_curField = nullptr;
    QWidget* m_cellEditor = nullptr;
    QTreeWidgetItem* m_editedItem = nullptr;
    QColor m_modifiedColor{255, 0, 0, 255};
    QColor m_normalColor;
    QMenu* m_contextMenu = nullptr;
    QAction* m_actions[8] = {};
    QList<QMetaObject::Connection> m_showConnections;
    QList<QMetaObject::Connection> m_stressConnections;
    // The window's own jobs on the pool (write-all, export, import, stress test).
    QList<QFuture<void>> m_jobs;
    // The database open the host's parameter started; the window's controls are off meanwhile.
    QFutureWatcher<bool> m_dbOpening;
    bool m_isOpeningDb = false;
    bool m_isPluginEnabled = true;
    void RunJob(std::function<void()> job);
};
