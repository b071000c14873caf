#pragma once
// The IMEI writer's window: one table row per SIM of the target with its IMEI (spaced in groups
// of four) and check digit, Import/Export of INI files, Read and Write through the process-wide
// general core. The table is rebuilt from the target's IMEI record count at every show and
// refilled from the user settings file, which keeps the last IMEIs read or written.
//
// Every outcome goes to the status label; a Write refuses any filled row whose IMEI is not 14
// digits with no check digit or its correct one, so nothing else reaches the IMEI item.
#include "common/QuilErrorCode.h"
#include "framework/binding/CMessageBoxMan.h"
#include "framework/gui/ProductSupportWidgets.h"

#include <QBrush>
#include <QFuture>
#include <QMainWindow>
#include <QVector>

class QFrame;
class QLabel;
class QStatusBar;
class QTableWidget;
class QTableWidgetItem;
class QToolButton;
class CImeiLineEditDelegate;

class CImeiForm : public QMainWindow {
    Q_OBJECT
public:
    // CheckDigitQueryFailed: the target could not compute the check digit, so nothing can be
    // shown or judged for the row.
    enum ParseResult { Correct = 0, ImeiFormatIncorrect = 1, ChecksumIncorrect = 2, CheckDigitQueryFailed = 3 };

    static constexpr int kMaxSimRows = 10;
    static constexpr int kImeiDigits = 14;
    static constexpr int kRowHeight = 30;
    static constexpr const char* kSection = "IMEI";

    explicit CImeiForm(QWidget* parent = nullptr);
    ~CImeiForm() override;

    // False with "Modem <n> doesn't support IMEI Writer" while a C2K modem is active.
    bool IsImeiSupported(QString& message);
    void Reset();
    // The host's: the table and the buttons follow them, except that a read or write under way
    // keeps them disabled until it ends.
    void DisableControls();
    void EnableControls();

    // The IMEI text rules.
    ParseResult ParseComposedImeiString(QString composed, QString& imei, QString& checksumInFile, QString& checksum);
    static bool IsValidImei(QString imei);
    void SetImeiCellText(int row, int column, QString imei);
    QString GetImeiCellText(int row, int column) const;
    // Asks whether wrong check digits of an import are to be replaced by computed ones.
    bool AskCorrectChecksum();

    // The INI exchange (section "IMEI", keys "IMEI", "IMEI2" ... "IMEI10"). ReadFromFile: 0 done
    // (also when the person kept wrong check digits), 1 a row's IMEI is malformed, 50 the file
    // does not load, 51 it has no "IMEI" section. WriteToFile: 0 done, 1 the file cannot be written.
    int ReadFromFile(QString path, bool showSuccess);
    int WriteToFile(QString path, bool showSuccess);

    // "IMEI" for row 0, "IMEI<n+1>" for row n.
    static QByteArray KeyOf(int row);
    // The shared user settings file the window keeps its table in.
    static QString UserSettingsFile();

    int SimCount() const { return m_imeiNum; }
    bool IsJobRunning() const { return m_jobGate.IsRunning(); }

signals:
    void Signal_PluginSwitchMdDone();
    void Signal_PluginIsActivated(bool isActivated);
    void Signal_PluginIsBusy(bool isBusy);

public slots:
    void on_m_btnImport_clicked();
    void on_m_btnExport_clicked();
    void on_m_btnRead_clicked();
    void on_m_btnWrite_clicked();
    void Slot_DownloadToFlashDone(bool isAllSuccess, QVector<SEachItemOperationResult> itemResult);
    void Slot_UploadFromFlashDone(bool isAllSuccess, QVector<SEachItemOperationResult> itemResult);
    void Slot_ImeiDataCommitted(QWidget* editor);
    void Slot_OnItemEntered(QTableWidgetItem* item);
    void on_imeiTable_cellChanged(int row, int column);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void BuildWidgets();
    void InsertSimToTable(QString simLabel);
    void SetupTable();
    void SetRowBackground(int row, QBrush brush);
    void ReadImeiJob();
    void WriteImeiJob();
    // Columns 1 and 2 of every row emptied and drawn black.
    void ClearImeiCells();
    void SetCellColour(int row, int column, const QColor& colour);
    void SetCellText(int row, int column, const QString& text);
    QString CellText(int row, int column) const;
    bool HasAnyImei() const;
    void SetStatus(const QString& text);
    void SetErrorStatus(const QString& text);
    // The first filled row that may not be written (-1 when all may): an IMEI of other than 14
    // digits, or a check digit that is neither empty nor the computed one.
    int FirstUnwritableRow(bool* isQueryFailed);
    // The target's check digit of imei as text; false (and an empty text) when the query failed.
    static bool CheckDigitOf(const QString& imei, QString* digit);
    // Reports a check-digit query that failed for the row (1-based SIM number in the text).
    void ReportCheckDigitQueryFailed(int row);
    void ApplyControls(bool enabled);

    QToolButton* m_btnImport = nullptr;
    QToolButton* m_btnExport = nullptr;
    QToolButton* m_btnRead = nullptr;
    QToolButton* m_btnWrite = nullptr;
    QFrame* m_imeiFrame = nullptr;
    QTableWidget* m_imeiTable = nullptr;
    QStatusBar* m_statusBar = nullptr;
    CImeiLineEditDelegate* m_delegate = nullptr;

    int m_imeiNum = -1;
    CMessageBoxMan m_msgBoxMan;
    QLabel* m_statusLabel = nullptr;
    QFuture<void> m_future;
    ProductSupport::CJobGate m_jobGate{[this](bool enabled) { ApplyControls(enabled); }};
    // The last Write could not save the IMEIs to the user settings.
    bool m_settingsSaveFailed = false;
};
