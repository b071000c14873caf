#pragma once
// The runner's item tree: the calibration and the testing items of every RAT the target offers,
// side by side, each grouped under its root with the root's mode, the items' settings and their
// options; above them the tester and its two flags. Every change the person makes is stored at
// once in the user settings file, and the panel comes back in that state. The same settings
// format serves the Export and Import buttons and the built-in defaults that Reset applies.
#include "calibration/CalibrationRecords.h"
#include "framework/gui/CalibrationWindowParts.h"

#include <QFrame>
#include <QIcon>
#include <QList>

#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TIniFile;

// The whole selection of the panel, as the window hands it on in the run request.
struct SItemSelectionInfo {
    QVector<SEachRootInfoFromUI> m_calRoots;
    QVector<SEachRootInfoFromUI> m_testRoots;
    QString m_tester;
    QString m_spareText;  // the panel leaves it empty
    bool m_isTesterReset = false;
    bool m_isTwoPort = false;
    bool m_spareFlag = false;  // the panel never sets it
};

class CRadioCalRunnerItemSelection : public QFrame {
    Q_OBJECT
public:
    explicit CRadioCalRunnerItemSelection(QWidget* parent = nullptr);
    ~CRadioCalRunnerItemSelection() override;

    // Builds both trees from the offer and applies the stored settings, all at once.
    void InitItemSelection(SCalTestInfo info);
    // The same in pieces of a few milliseconds each, one event-loop turn apart, so that the
    // window keeps answering while a large offer is built; Signal_InitItemSelectionDone follows
    // the last piece. A reset or a new init drops the pieces still to come.
    void InitItemSelectionInSlices(SCalTestInfo info);
    bool IsInitPending() const { return !m_initSlices.isEmpty(); }
    void ResetItemSelection();
    void SetTreeEnabled(bool enable);
    SItemSelectionInfo GetUIAllSetting();
    bool IsReadOnlyMode() const { return m_isReadOnlyMode; }

    // The settings group in a file: stored whole, or applied over the built-in defaults (and
    // then stored in the user settings file). The status texts go out as Signal_StatusUpdate.
    void TreeSettingsExportToFile(const QString& path);
    void TreeSettingsImportFromFile(const QString& path);
    // Applies the built-in defaults alone. They are read from the plug-in's resources in
    // memory: nothing is written or removed anywhere.
    void ImportTreeDefaultSettings();

    static const char kSettingsGroup[];     // "RadioCalRunnerSettings"
    static const char kOptionNodeText[];    // "Option"
    static const char kDefaultsResource[];  // ":/DefaultCalibrationAndTestingSettings.txt"

signals:
    void Signal_StatusUpdate(QString status);
    void Signal_InitItemSelectionDone();

public slots:
    void on_treeCalItem_itemClicked(QTreeWidgetItem* item, int column);
    void on_treeTestItem_itemClicked(QTreeWidgetItem* item, int column);
    void Slot_ExpandTreeTriggered(bool checked);
    void Slot_CollapseTreeTriggered(bool checked);
    void Slot_TreeCustomContextMenuRequested(const QPoint& pos);
    void Slot_SelectTreeTriggered(bool checked);
    void Slot_UnselectTreeTriggered(bool checked);
    void CobomBoxcurrentTextChanged(const QString& text);
    // Stores the panel's state in the user settings file; the window calls it when it hides
    // or closes.
    void CheckBoxClicked();
    void on_btnReset_clicked();
    void on_btnImport_clicked();
    void on_btnExport_clicked();

private:
    // Option nodes carry no marker but their text; a combo box in column 1 is found by its class.
    static bool IsOptionNode(const QTreeWidgetItem* node);
    static QComboBox* ComboOf(QTreeWidget* tree, QTreeWidgetItem* node);
    // A text that is not among the choices leaves the choice as it was.
    static void ChooseText(QComboBox* combo, const QString& text);

    void SetupUi();
    QTreeWidget* NewTree(const char* name, const QString& header);
    QComboBox* NewCombo(QTreeWidget* tree, QTreeWidgetItem* node, const QStringList& choices);
    // The pieces of an init: clearing, each root of each tree, the stored settings.
    void PlanInit(const SCalTestInfo& info);
    void RunNextInitSlices(int generation);
    void PlanTree(QTreeWidget* tree, const QVector<SAllItemByRoot>& roots);
    void PlanRoot(QTreeWidget* tree, const SAllItemByRoot& root);
    QTreeWidgetItem* AddRootNode(QTreeWidget* tree, const SAllItemByRoot& root);
    void AddItemNode(QTreeWidget* tree, QTreeWidgetItem* rootNode, const SCalItemNodeInfo& item);
    void BuildOptionItem(const SOptionNodeInfo& option, QTreeWidget* tree, QTreeWidgetItem* addToThis);
    QTreeWidgetItem* FindParentItem(QTreeWidgetItem* node, QStringList path) const;
    QVector<SEachRootInfoFromUI> GetAllTreeItem(QTreeWidget* tree) const;
    void GetAllOptionListByChildNode(QTreeWidget* tree, QTreeWidgetItem* node, const QStringList& path,
                                     QVector<SOptionNodeInfoFromUI>& out) const;
    void SetAllTreeCheckState(QTreeWidget* tree, bool checked);
    void SetTreeExpanded(QTreeWidget* tree, bool expanded);
    void SetItemEnabled(QTreeWidget* tree, QTreeWidgetItem* node, bool enable);
    void UpdateSelectHint();
    // What a click in column 0 of the calibration tree does (also applied by the imports).
    void ApplyClickRules(QTreeWidgetItem* node);
    void UpdateOptionSummary(QTreeWidgetItem* optionNode);
    void StoreUserSettings();
    QTreeWidget* FocusedTree() const;

    bool ImportFrom(TIniFile* file, const QString& path, bool isDefaults);
    void ExportTreeToFile(QTreeWidget* tree, const QString& name, TIniFile* file);
    void ExportItemToFile(QTreeWidget* tree, QTreeWidgetItem* node, const QString& path, TIniFile* file);
    void ImportTreeFromFile(QTreeWidget* tree, const QString& name, TIniFile* file);
    void ImportItemFromFile(QTreeWidget* tree, QTreeWidgetItem* node, const QString& path, TIniFile* file);
    void TesterSettingsExportToFile(TIniFile* file);
    void TesterSettingsImportFromFile(TIniFile* file);

    calwindow::SCheckTreeMenu m_treeMenu{this};
    bool m_isReadOnlyMode = false;
    bool m_isImporting = false;
    bool m_isRebuilding = false;
    QList<std::function<void()>> m_initSlices;
    int m_initGeneration = 0;
    QTreeWidgetItem* m_rootInBuild = nullptr;  // the root the pieces of a sliced init fill
    bool m_isTurnOver = false;                 // a piece asks that the window get its turn now

    QLabel* m_lblSelectHint = nullptr;
    QToolButton* m_btnReset = nullptr;
    QToolButton* m_btnImport = nullptr;
    QToolButton* m_btnExport = nullptr;
    QComboBox* m_cbTester = nullptr;
    QCheckBox* m_chbTesterReset = nullptr;
    QCheckBox* m_chb2Port = nullptr;
    QTreeWidget* m_treeCalItem = nullptr;
    QTreeWidget* m_treeTestItem = nullptr;
};
