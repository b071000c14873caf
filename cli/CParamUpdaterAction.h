#pragma once
// The console's calibration-data update of one modem step: write a calibration-data file to
// the target item by item across all categories, or read every item the target offers and
// save it to a file. Each flow runs a parameter-update core on the main thread's event loop,
// prints one progress line per item and the error lines, logs the failed items with their
// hints, and returns when the flow has ended.
#include <QObject>
#include <QStringList>
#include <QString>

#include "cores/CParamUpdaterCore.h"

class CParamUpdaterAction : public QObject {
    Q_OBJECT
public:
    explicit CParamUpdaterAction(QObject* parent = nullptr);
    ~CParamUpdaterAction() override;

    // True when every item of the file was loaded and written to the target.
    bool StartLoadAndDownloadCalData(QString filePath);
    // True when every item the target offers was read and the file was written. When an item
    // fails to be read, the file is not written at all.
    bool StartUploadAndSaveCalData(QString filePath);
    // Logs every item's outcome and adds the failed ones to the flow's error text.
    void CheckConsoleResult(SAllItemOpResult result);
    // "<category> [<item>] : <message>" of each item of the last flow that failed with a message.
    const QStringList& FailedItemLines() const { return m_failedItemLines; }
    // What the last restore brought to the target, for a run that was interrupted: "written:
    // <items>; cut off: <items>; not written: <items>" (the parts that have items), or
    // "nothing written" when no item reached the target.
    QString WriteSummary() const;


public slots:
    void Slot_GetAllSupportItemFromFileConsoleDone(SUpdateParameteOperationItem item);
    void Slot_LoadFromFileConsoleDone(SAllItemOpResult result);
    void Slot_DownloadToFlashConsoleDone(SAllItemOpResult result);
    void Slot_UpdateFormProgressAndStatus(int percentage, QString statusMsg, QString category,
                                          SEachItemOperationResult itemResult);
    void Slot_GetAllSupportItemDone(SUpdateParameteOperationItem item);
    void Slot_UploadFromFlashConsoleDone(SAllItemOpResult result);
    void Slot_SaveToFileConsoleDone(SAllItemOpResult result);

private:
    void BeginFlow();
    // Ends the flow with the failed queries when the item list was collected with any.
    bool RefuseAfterFailedQueries(const SUpdateParameteOperationItem& item);
    bool WaitForFlow();
    void DisconnectProgress();

    SUpdateParameteOperationItem m_opItem;
    SAllItemOpResult m_lastDownload;
    bool m_isDownloadDone = false;
    CParamUpdaterCore* m_core = nullptr;
    QString m_errorText;
    QStringList m_failedItemLines;
    bool m_isDone = false;
    bool m_isSuccess = false;
    QString m_loadFilePath;
    bool m_isReadPhase = false;
    bool m_isUploadSuccess = false;
    QString m_saveFilePath;

    // Length of the last progress line any flow printed, so the next one can blank it out.
    static int s_lastProgressLength;
};
