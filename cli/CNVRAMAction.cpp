#include "cli/CNVRAMAction.h"
#include "cli/ConsoleLogging.h"

#include <QDebug>

#include "cli/CConsoleLine.h"
#include "common/CStopSignals.h"

CNVRAMAction::CNVRAMAction(QObject* parent) : QObject(parent)
{
    // Ctrl-C or SIGTERM ends an import, write or read at the next record: the flag is set in the
    // handler itself, so no record starts after the signal.
    m_workbenchCore.SetStopCheck([] { return CStopSignals::IsStopRequested(); });
}

template <typename Operation>
bool CNVRAMAction::RunWithMessages(Operation operation)
{
    connect(&m_workbenchCore, &NvramWorkbenchCore::Signal_StatusText, this, &CNVRAMAction::Slot_ShowMessage);
    m_result = operation();
    disconnect(&m_workbenchCore, &NvramWorkbenchCore::Signal_StatusText, this, &CNVRAMAction::Slot_ShowMessage);
    return m_result;
}

bool CNVRAMAction::InitNvram()
{
    m_isTreeReady = false;
    m_isImportFailed = false;
    m_workbenchCore.OpenNvramDb(m_dbStatus);  // the tree decides
    if (m_workbenchCore.InitLidTree() == nullptr) {
        CConsoleLine::Print(EConsoleLevel::Error, QStringLiteral("Execution Failure : Failed to initial NVRAM tree."));
        m_result = false;
        return false;
    }
    m_isTreeReady = true;
    m_result = true;
    return true;
}

bool CNVRAMAction::ImportNvramFile(const QString& filePath)
{
    if (!m_isTreeReady) {
        qCDebug(lcConsole) << "Import NVRAM refused: the NVRAM tree of this step was not built";
        m_isImportFailed = true;
        return m_result = false;
    }
    const bool ok = RunWithMessages([&] { return NvramWorkbenchCore::ImportFromFile(&m_workbenchCore, filePath); });
    if (!ok)
        m_isImportFailed = true;
    return ok;
}

bool CNVRAMAction::WriteStart()
{
    if (!CanWrite()) {
        qCDebug(lcConsole) << "Write NVRAM refused: the NVRAM init or import of this step failed";
        return m_result = false;
    }
    m_writtenCount = 0;
    m_toWriteCount = 0;
    return RunWithMessages([&] { return m_workbenchCore.WriteModifiedLids(&m_writtenCount, &m_toWriteCount); });
}

bool CNVRAMAction::ReadStart()
{
    if (!IsTreeUsable()) {
        qCDebug(lcConsole) << "Read all Nvram items failed";
        return m_result = false;
    }
    return RunWithMessages([&] {
        m_result = true;
        const bool ok = m_workbenchCore.ReadAllLidRecords(true);
        if (!ok)
            qCDebug(lcConsole) << "Read all Nvram items failed";
        return ok;
    });
}

bool CNVRAMAction::ExportNvramFile(const QString& filePath)
{
    if (!IsTreeUsable()) {
        // An export without this step's sound tree would write a file that describes nothing.
        qCDebug(lcConsole) << "Export NVRAM refused: the NVRAM init or import of this step failed";
        return m_result = false;
    }
    m_lastMessage.clear();
    if (RunWithMessages([&] { return NvramWorkbenchCore::ExportToFile(&m_workbenchCore, filePath); }))
        return true;
    // The export's last word names the file and why it failed.
    if (!m_lastMessage.isEmpty() && !m_lastMessage.contains(QLatin1String("ERROR")))
        CConsoleLine::Print(EConsoleLevel::Error, m_lastMessage);
    return false;
}

void CNVRAMAction::Slot_ShowMessage(QString message)
{
    m_lastMessage = message;
    if (message.contains(QLatin1String("ERROR")))
        CConsoleLine::Print(EConsoleLevel::Error, message);
    qCDebug(lcConsole).noquote() << message;
}
