#pragma once
// The NVRAM work of a modem step: build the NVRAM tree of the loaded database, import an NVRAM
// XML file, write the records it changed, read the records it named and export them. Each
// operation runs one workbench operation on the main thread and passes the workbench's status
// texts on: those carrying "ERROR" to the console, all of them to the tool log.
//
// What a step's init or import left broken is never used: the write, read and export of a step
// whose tree could not be built, or whose import failed, are refused, so a half-imported tree
// never reaches the target and an export never replaces a good earlier file with an empty one.
#include <QObject>
#include <QString>

#include "nvram/NvramWorkbenchCore.h"

class CNVRAMAction : public QObject {
    Q_OBJECT
public:
    // The NVRAM records the last write brought to the target (also when it failed on the way).
    int WrittenCount() const { return m_writtenCount; }
    // The records the last write had to bring (the records marked modified when it began).
    int ToWriteCount() const { return m_toWriteCount; }
    explicit CNVRAMAction(QObject* parent = nullptr);

    // The database status of the loaded modem database (0: none).
    void SetDbStatus(int status) { m_dbStatus = status; }
    int DbStatus() const { return m_dbStatus; }

    bool InitNvram();
    bool ImportNvramFile(const QString& filePath);
    bool WriteStart();
    bool ReadStart();
    bool ExportNvramFile(const QString& filePath);

    // Whether the write, read and export may run: this step's tree was built and no import into
    // it failed.
    bool IsTreeUsable() const { return m_isTreeReady && !m_isImportFailed; }
    bool CanWrite() const { return IsTreeUsable(); }

public slots:
    void Slot_ShowMessage(QString message);

private:
    // Runs one workbench operation with the status texts passed on.
    template <typename Operation>
    bool RunWithMessages(Operation operation);

    int m_dbStatus = 0;
    int m_writtenCount = 0;  // records the last write brought to the target
    int m_toWriteCount = 0;
    bool m_result = false;
    QString m_lastMessage;  // the last status text of the running operation
    NvramWorkbenchCore m_workbenchCore;
    bool m_isTreeReady = false;     // set by a successful InitNvram
    bool m_isImportFailed = false;  // since the last InitNvram
};
