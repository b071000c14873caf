#pragma once
// Common ground of the RAT cores' tests: a simulated target per case, capability caches emptied
// between cases, test items plugged into a core's slots, operations run to their done signal,
// and small calibration-data files.
#include <map>
#include <memory>
#include <string>

#include <QStringList>

#include "CCoreSignalRecorder.h"
#include "CCoreTargetTest.h"
#include "CTestCalItem.h"
#include "common/TIniFile.h"

enum class ETestOperation { Upload, Download, Save, Load };

// A multi-RAT capability without the multi-RAT items that take over the RAT cores' items.
inline constexpr char kNoMultiRatItems[] = "[Capability.MMRF]\nTadc = none\nAfcVersion = none\nSelfCalV2Rats = none\n";

inline const char* OperationName(ETestOperation operation)
{
    switch (operation) {
    case ETestOperation::Upload:
        return "upload";
    case ETestOperation::Download:
        return "download";
    case ETestOperation::Save:
        return "save";
    default:
        return "load";
    }
}

constexpr ETestOperation kAllOperations[] = {ETestOperation::Upload, ETestOperation::Download, ETestOperation::Save,
                                             ETestOperation::Load};

inline const char kConnectionHint[] = "Please check the SW load stability or connection status of the target and tool.";
inline const char kToolVersionHint[] = "Please check the SW load stability or tool version.";

template <typename TCore>
class CRatCoreTest : public CCoreTargetTest {
protected:
    void TearDown() override
    {
        m_core->WaitForWorker();
        // Emptying the slots leaves the process-wide core as the next test expects it.
        m_core->InitAllItems();
        m_core->SetStop(false);
        CCoreTargetTest::TearDown();
    }

    // A fresh target with the profile (and faults), nothing learnt from the one before.
    void Connect(const std::string& profile, const std::string& faults = std::string())
    {
        ConnectWithProfile(profile);
        if (!faults.empty())
            InjectFaults(faults);
        quilsim::ClearJournal();
        CTestCalItem::ClearJournal();
    }

    void PlugAll() { m_items = CTestCalItem::PlugInto(m_core); }

    // Runs one operation and waits for its done signal and the worker's end.
    void Run(ETestOperation operation, const QStringList& items, TIniFile* file = nullptr)
    {
        m_recorder.Clear();
        CTestCalItem::ClearJournal();
        switch (operation) {
        case ETestOperation::Upload:
            m_core->UploadFromFlashStart(items);
            break;
        case ETestOperation::Download:
            m_core->DownloadToFlashStart(items);
            break;
        case ETestOperation::Save:
            m_core->SaveToFileStart(file, items);
            break;
        case ETestOperation::Load:
            m_core->LoadFromFileStart(file, items);
            break;
        }
        ASSERT_TRUE(m_recorder.WaitForDone());
        m_core->WaitForWorker();
    }

    // The journal of the test items without the probes.
    static QStringList Ran()
    {
        QStringList ran;
        for (const QString& entry : CTestCalItem::Journal())
            if (!entry.endsWith(QLatin1String(" probe")))
                ran << entry;
        return ran;
    }

    // A loaded calibration-data file holding empty sections of these names.
    std::unique_ptr<TIniFile> FileWithSections(const QStringList& sections)
    {
        QByteArray text("");
        for (const QString& section : sections)
            text += QString::fromUtf8("[%1]\nValue = 1\n").arg(section).toUtf8();
        return LoadIni(QString::fromUtf8("cal-%1.ini").arg(++m_fileCount), text);
    }

    TCore* m_core = TCore::GetInstance();
    CCoreSignalRecorder m_recorder{m_core};
    std::map<QString, CTestCalItem*> m_items;
    int m_fileCount = 0;
};

// Codes of a result list, for one-line comparisons.
inline QVector<int> ResultCodes(const QVector<SEachItemOperationResult>& results)
{
    QVector<int> codes;
    for (const SEachItemOperationResult& result : results)
        codes.append(result.m_resultCode);
    return codes;
}
