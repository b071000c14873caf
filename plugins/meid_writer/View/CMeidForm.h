#pragma once
// The MEID writer's window: the C2K modem's MEID (editable) and ESN (shown only), Import and
// Export of the pair in INI files, Read and Write through the process-wide C2K core. Its four
// buttons are disabled from the start of a Read or Write until its done slot; a request while
// one runs (a shortcut) is refused.
#include "common/QuilErrorCode.h"
#include "framework/binding/CMessageBoxMan.h"
#include "framework/gui/ProductSupportWidgets.h"

#include <QFuture>
#include <QMainWindow>
#include <QVector>

class QLabel;
class QLineEdit;
class QStatusBar;
class QToolButton;

class CMeidForm : public QMainWindow {
    Q_OBJECT
public:
    static constexpr const char* kSection = "C2K MEID";

    explicit CMeidForm(QWidget* parent = nullptr);
    ~CMeidForm() override;

    // The C2K core's RAT support: true when supported, else false with its reason.
    bool IsMeidSupported(QString& reason);
    void Reset();
    // The host's: the buttons follow them, except that a read or write under way keeps them
    // disabled until it ends.
    void DisableControls();
    void EnableControls();

    // 14 or 15 characters, each 0-9, A-F or a-f.
    static bool IsValidMeid(QString text);
    // The INI exchange (section "C2K MEID", keys "MEID" and "ESN"): 0 done, -1 failed.
    int ReadFromFile(QString path);
    int WriteToFile(QString path);

    bool IsJobRunning() const { return m_jobGate.IsRunning(); }

signals:
    void Signal_PluginIsActivated(bool isActivated);
    void Signal_PluginIsBusy(bool isBusy);

public slots:
    void on_m_btnImport_clicked();
    void on_m_btnExport_clicked();
    void on_m_btnRead_clicked();
    void on_m_btnWrite_clicked();
    void Slot_DownloadToFlashDone(bool isAllSuccess, QVector<SEachItemOperationResult> itemResult);
    void Slot_UploadFromFlashDone(bool isAllSuccess, QVector<SEachItemOperationResult> itemResult);
    void Slot_MeidDataCommitted(QWidget* editor);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void BuildWidgets();
    void ReadMeidJob();
    void WriteMeidJob();
    void ApplyControls(bool enabled);
    void SetErrorStatus(const QString& text);

    QToolButton* m_btnImport = nullptr;
    QToolButton* m_btnExport = nullptr;
    QToolButton* m_btnRead = nullptr;
    QToolButton* m_btnWrite = nullptr;
    QLineEdit* m_meid = nullptr;
    QLabel* m_esn = nullptr;
    QStatusBar* m_statusBar = nullptr;

    CMessageBoxMan m_msgBoxMan;
    QLabel* m_statusLabel = nullptr;
    QFuture<void> m_future;
    ProductSupport::CJobGate m_jobGate{[this](bool enabled) { ApplyControls(enabled); }};
};
