#pragma once
// The lab tuning's file panel: the CFG and INI files, the result folder and the result file
// name of a tuning run. It remembers them in the group "BenchTunerFileSettings" of the user
// settings file after every change and folds its detail frame away on request.
#include "calibration/CalibrationRecords.h"
#include "framework/gui/CFileDialogMan.h"

#include <QFrame>

class QLineEdit;
class QPushButton;
class TIniFile;

class CBenchTunerFileConfig : public QFrame {
    Q_OBJECT
public:
    explicit CBenchTunerFileConfig(QWidget* parent = nullptr);
    ~CBenchTunerFileConfig() override;

    // The four texts with "/" separators.
    SFileInfoFromUI GetFileInfo() const;
    // Restores the four values without writing them back.
    void LoadFileSettings();
    void SetBrowseButtonsEnabled(bool enabled);
    void FileSettingsExportToFile();
    void FileSettingsImportFromFile();
    // The group's four keys written into a loaded settings file (the caller saves it), and read
    // from one.
    void FileSettingsExport(TIniFile* file);
    void FileSettingsImport(TIniFile& file);

    static const char kSettingsGroup[];  // "BenchTunerFileSettings"

signals:
    void Signal_frameHiddenChanged();

public slots:
    void on_btnExpandSetting_clicked();
    void on_btnCfgFile_clicked();
    void on_btnIniFile_clicked();
    void on_btnCalResultPath_clicked();
    void LineEditerTextChanged(const QString& text);

protected:
    void changeEvent(QEvent* event) override;

private:
    void SetupUi();
    // The INI field is wide enough for its hint in the font it is drawn with.
    void FitIniFileHint();
    void BrowseFile(QLineEdit* field, const QString& filter);

    CFileDialogMan m_fileDialog;
    QPushButton* m_btnExpandSetting = nullptr;
    QFrame* m_frameFileConfig = nullptr;
    QPushButton* m_btnCfgFile = nullptr;
    QPushButton* m_btnIniFile = nullptr;
    QPushButton* m_btnCalResultPath = nullptr;
    QLineEdit* m_edtCfgFile = nullptr;
    QLineEdit* m_edtIniFile = nullptr;
    QLineEdit* m_edtResultPath = nullptr;
    QLineEdit* m_edtResultNaming = nullptr;
    bool m_isFrameHidden = false;
    bool m_isImporting = false;
    bool m_isLoading = false;
};
