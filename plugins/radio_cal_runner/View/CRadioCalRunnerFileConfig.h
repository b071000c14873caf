/*
 * Declares the panel as a frame that its owner drives through a few calls. InitFileConfig comes
 * first, because it sets up the modem rows and the m_mdCount on which GetFileInfo and
 * ShowDbWarning depend. GetFileInfo then supplies the fields for a run, SetControlsEnabled locks
 * them while it lasts, and Signal_frameHiddenChanged tells the owner that the panel was folded or
 * unfolded.
 */
#pragma once
// The runner's file panel: the calibration configuration, INI and result files, the result
// naming with its increments, the back-up switch and the database files. It remembers its
// fields in its group of the user settings file after every change the person makes.
#include "calibration/CalibrationRecords.h"
#include "framework/gui/CFileDialogMan.h"

#include <QFrame>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class CRadioCalRunnerFileConfig : public QFrame {
    Q_OBJECT
public:
    explicit CRadioCalRunnerFileConfig(QWidget* parent = nullptr);
    ~CRadioCalRunnerFileConfig() override;

    SFileInfoFromUI GetFileInfo() const;
    void InitFileConfig(SCalTestInfo info);
    void UpdateResultNaming(SRuntimeIterationInfo info);
    void SetControlsEnabled(bool enabled);
    void ShowDbWarning(bool show, bool secondModem);
    void FileSettingsExportToFile();

    static const char kSettingsGroup[];  // "RadioCalRunnerFileSettings"

signals:
    void Signal_frameHiddenChanged();

private slots:
    // The on_ slots are connected by hand in the constructor; a call to
    // QMetaObject::connectSlotsByName would connect those with matching object names a second
    // time.
    void on_btnExpandSetting_clicked();
    void on_btnCfgFile_clicked();
    void on_btnIniFile_clicked();
    void on_btnCalResultPath_clicked();
    void on_btnApDB_clicked();
    void on_cbMd1_activated(const QString& text);
    void on_cbMd2_activated(const QString& text);
    void LineEditerTextChanged(const QString&);
    void CobomBoxcurrentTextChanged(const QString& text);
    void CheckBoxClicked();

private:
    void SetupUi();
    void FileSettingsImportFromFile(bool isAutoLoadSupported);
    void InitMdDbComboBox(QComboBox* combo, QLineEdit* pathEdit, bool isAutoLoadSupported, const QString& mdName);
    void UpdateExpandIcon();
    void MdActivated(const QString& text, QLineEdit* pathEdit);
    void BrowseFile(QLineEdit* field, const QString& filter);
    void StoreIfSenderEnabled();

    CFileDialogMan m_fileDialog;
    // The widgets belong to Qt's parent tree, so these pointers are not deleted here; SetupUi
    // fills them before the constructor uses them.
    QPushButton* m_btnExpandSetting = nullptr;
    QFrame* m_frameFileConfig = nullptr;
    QPushButton* m_btnCfgFile = nullptr;
    QPushButton* m_btnIniFile = nullptr;
    QPushButton* m_btnCalResultPath = nullptr;
    QPushButton* m_btnApDB = nullptr;
    QLineEdit* m_edtCfgFile = nullptr;
    QLineEdit* m_edtIniFile = nullptr;
    QLineEdit* m_edtResultPath = nullptr;
    QLineEdit* m_edtResultNaming = nullptr;
    QLineEdit* m_edtApDbPath = nullptr;
    QLineEdit* m_edtMdPath1 = nullptr;
    QLineEdit* m_edtMdPath2 = nullptr;
    QCheckBox* m_cbBackUp = nullptr;
    QComboBox* m_cbSuccessInc = nullptr;
    QComboBox* m_cbFailedInc = nullptr;
    QComboBox* m_cbMd1 = nullptr;
    QComboBox* m_cbMd2 = nullptr;
    QLabel* m_lblDbWarning = nullptr;
    QLabel* m_lblDbWarning2 = nullptr;

    bool m_isFrameHidden = false;
    // Either this or m_isInitializing being true makes FileSettingsExportToFile and MdActivated
    // return at once.
    bool m_isImporting = false;
    bool m_isInitializing = false;
    // Modem rows in use, 0 to 2; it is 0 until InitFileConfig runs.
    int m_mdCount = 0;
};
