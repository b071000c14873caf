#pragma once
// The lab tuning's item panel: the tuning items the target supports as a check tree, one root
// per tuning category, with the items' options and settings below them; above it the tester,
// the power supply and the multiport switch. The person's choices are stored in the group
// "BenchTunerSettings" of the user settings file after every change and come back when the
// panel is rebuilt.
#include "Controller/BenchTunerRecords.h"
#include "framework/gui/CalibrationWindowParts.h"

#include <QFrame>
#include <QIcon>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QTreeWidget;
class QTreeWidgetItem;
class TIniFile;

// The panel's answer: what the person chose.
struct SBenchTunerItemSelectionInfo {
    QVector<SEachRootInfoFromUI> m_rootInfoList;
    QString m_tester;
    QString m_powerSupply;
    bool m_spareFlag1 = false;  // never set
    bool m_spareFlag2 = false;  // never set
    bool m_isMultiportTuning = false;
};

class CBenchTunerItemSelection : public QFrame {
    Q_OBJECT
public:
    explicit CBenchTunerItemSelection(QWidget* parent = nullptr);
    ~CBenchTunerItemSelection() override;

    void InitItemSelection(STuningInfo info);
    void ClearItemSelection();
    void SetControlsEnabled(bool enabled);
    void UpdateSelectHint();
    SBenchTunerItemSelectionInfo GetUIAllSetting();

    void TreeSettingsExportToFile(const QString& path);
    void TreeSettingsImportFromFile(const QString& path);
    // The group's keys written into a loaded settings file (the caller saves it), and read from
    // one.
    void TreeSettingsExport(TIniFile* file);
    void TreeSettingsImport(TIniFile& file);

    static const char kSettingsGroup[];   // "BenchTunerSettings"
    static const char kOptionNodeText[];  // "Option"

signals:
    void Signal_StatusUpdate(QString status);

public slots:
    void on_treeItem_itemClicked(QTreeWidgetItem* item, int column);
    void Slot_ExpandTreeTriggered(bool checked);
    void Slot_CollapseTreeTriggered(bool checked);
    void Slot_TreeCustomContextMenuRequested(const QPoint& pos);
    void Slot_SelectTreeTriggered(bool checked);
    void Slot_UnselectTreeTriggered(bool checked);
    void CobomBoxcurrentTextChanged(const QString& text);
    void CheckBoxClicked();

private:
    void SetupUi();
    void InitTree(QTreeWidget* tree, const QVector<SAllItemByRoot>& roots);
    void BuildOptionItem(const SOptionNodeInfo& option, QTreeWidget* tree, QTreeWidgetItem* parent);
    QComboBox* NewCombo(QTreeWidget* tree, QTreeWidgetItem* node, const QStringList& settings);
    QVector<SEachRootInfoFromUI> GetAllTreeItem(QTreeWidget* tree) const;
    void SetTreeExpanded(bool expanded);
    void SetAllRootCheckState(bool checked);

    void RootSettingsExportToFile(QTreeWidget* tree, const QString& name, TIniFile* file);
    void ChildSettingsExportToFile(QTreeWidget* tree, QTreeWidgetItem* node, const QString& prefix, TIniFile* file);
    void InstrumentSettingsExportToFile(TIniFile* file);
    void RootSettingsImportFromFile(QTreeWidget* tree, const QString& name, TIniFile* file);
    void ChildSettingsImportFromFile(QTreeWidget* tree, QTreeWidgetItem* node, const QString& prefix, TIniFile* file);
    void InstrumentSettingsImportFromFile(TIniFile* file);

    calwindow::SCheckTreeMenu m_treeMenu{this};
    bool m_isImporting = false;
    bool m_isRebuilding = false;

    QLabel* m_lblSelectHint = nullptr;
    QComboBox* m_cbTester = nullptr;
    QComboBox* m_cbPowerSupply = nullptr;
    QCheckBox* m_chbMultiportTuning = nullptr;
    QTreeWidget* m_treeItem = nullptr;
};
