#pragma once
// The GP Radio Bench window: the person picks a command category and type of the message
// database, sees the four structures of the type as trees (request parameters, request PDU,
// confirm parameters, confirm PDU), edits the request values in place, sends the request and
// reads the confirm. A context menu on every tree switches the number format, expands and
// collapses, copies and pastes a structure as hexadecimal text, exports and imports the
// transaction (".bin") and resets a structure. GUI thread only.
#include <QColor>
#include <QList>
#include <QMainWindow>
#include <QPoint>
#include <QString>

#include <cstdint>

#include "Controller/CGpRadioBenchCore.h"
#include "framework/binding/CMessageBoxMan.h"

class QMenu;
class QTreeWidget;
class QTreeWidgetItem;

namespace Ui {
class CGpRadioBenchForm;
}

class CGpRadioBenchForm : public QMainWindow {
    Q_OBJECT
public:
    explicit CGpRadioBenchForm(QWidget* parent = nullptr);
    ~CGpRadioBenchForm() override;

    void SetDbAddr(std::uint32_t addr);
    void SetUnsupportedModemIndex(int index) { m_unsupportedModemIndex = index; }
    bool QueryLaunchSupport(QString& reason) const;
    // Releases the four structures and the tree menu; the lists and trees stay.
    void Reset();
    // Only sending is blocked; the lists, trees and menus stay usable.
    void DisableControls();
    void EnableControls();

    bool ConstructTree(QTreeWidget* tree, S_ROOT_NODE& node);
    void BuildChildItems(QTreeWidgetItem* item, S_ROOT_NODE& node, QUIL_MSGFIELD field);
    void UpdateItemValues(QTreeWidgetItem* item, S_ROOT_NODE& node, QUIL_MSGFIELD field);

    // The structures, for the plug-in's tests.
    S_ROOT_NODE& Node(unsigned char kind);

signals:
    void Signal_PluginIsActivated(bool isActivated);
    void Signal_PluginIsBusy(bool isBusy);

private slots:
    void on_cmdCatComboBox_currentIndexChanged(QString cmdCat);
    void on_cmdTypeComboBox_currentIndexChanged(QString cmdType);
    void on_reqTree_itemClicked(QTreeWidgetItem* item, int column);
    void on_reqPduTree_itemClicked(QTreeWidgetItem* item, int column);
    void on_pushButton_clicked();
    void Slot_EditingLineEditFinished();
    void Slot_EditingComboBoxHidden();
    void Slot_EditingComboBoxFinished(const QString& text);
    void OnReqTreeMenu(QPoint pos);
    void OnReqPduTreeMenu(QPoint pos);
    void OnCnfTreeMenu(QPoint pos);
    void OnCnfPduTreeMenu(QPoint pos);
    void SetupTreeMenu(QPoint pos);
    void CopyToClipboard();
    void PasteFromClipboard();
    void ExportToFile();
    void ImportFromFile();
    void ToHex();
    void ToDec();
    void ToChar();
    void ExpandAll();
    void CollapseAll();
    void ResetStruct();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void InitDb();
    void WarnNoCategory();
    void BeginEdit(QTreeWidgetItem* item, int column, QTreeWidget* tree, S_ROOT_NODE* node);
    void ShowEnumComboBox(QTreeWidgetItem* item);
    void ApplyEditedValue(const QString& text);
    // What a chosen item of the drop-down list does, run after the list's notification returned.
    void TakeChosenItem(const QString& text);
    void MarkParentsModified(QTreeWidgetItem* item);
    // Takes the open editor out of its cell. The editor may be the one whose notification is
    // running, so it goes once that notification has returned.
    void CloseEditor();
    void SetFormat(char format);
    static void SetExpandedBelow(QTreeWidgetItem* item, bool expanded);

    Ui::CGpRadioBenchForm* ui;
    CGpRadioBenchCore m_core;
    std::uint32_t m_dbAddr = 0;
    bool m_isDbInited = false;
    S_ROOT_NODE m_reqParamNode;
    S_ROOT_NODE m_reqPduNode;
    S_ROOT_NODE m_cnfParamNode;
    S_ROOT_NODE m_cnfPduNode;
    QMenu* m_treeMenu = nullptr;
    QColor m_modifiedColor{255, 0, 0, 255};
    QColor m_normalColor;
    QWidget* m_reqPduPage = nullptr;
    QWidget* m_cnfPduPage = nullptr;
    QWidget* m_editor = nullptr;
    QTreeWidgetItem* m_editorItem = nullptr;
    CMessageBoxMan m_msgBox;
    int m_unsupportedModemIndex = -1;
    QTreeWidget* m_menuTree = nullptr;
    S_ROOT_NODE* m_menuNode = nullptr;
    unsigned char m_menuStructIndex = 0;
    QTreeWidget* m_editTree = nullptr;
    S_ROOT_NODE* m_editNode = nullptr;
    QTreeWidgetItem* m_editItem = nullptr;
    QList<int> m_editPath;
    QUIL_MSGFIELD m_editField = nullptr;
    // Counts the edits begun and the trees rebuilt: deferred work belongs to one edit only.
    unsigned m_editSerial = 0;
};
