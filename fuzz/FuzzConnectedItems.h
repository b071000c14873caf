#pragma once
// What the fuzz targets of item files share: a simulated target of the given profile, connected
// once per process, and the round of one input: the bytes as a calibration file that every item
// reads, and a fresh file every item writes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "common/TIniFile.h"
#include "connection/CConnectionCtrl.h"
#include "connection/CConnectionDataModel.h"
#include "QuilSimControl.h"
#include "fuzz/FuzzJournalScope.h"
#include "fuzz/FuzzQuietLog.h"

class CFuzzConnectedItems {
public:
    CFuzzConnectedItems(const char* programName, const char* profile)
    {
        static int argc = 1;
        static char* argv[] = {const_cast<char*>(programName), nullptr};
        static QCoreApplication app(argc, argv);
        FuzzQuietLog();
        std::freopen("/dev/null", "w", stdout);
        qputenv("QUIL_CONFIG_DIR", m_dir.path().toUtf8());
        quilsim::Reset();
        if (!quilsim::LoadProfileText(profile))
            return;
        ConnectionSettings& settings = CConnectionDataModel::GetInstance()->GetConnectionSettings();
        settings.toolLogOption.toolLogStoredPath = m_dir.path();
        settings.targetLogOption.mdStoredFilePath = m_dir.path();
        settings.targetLogOption.apStoredFilePath = m_dir.path();
        m_connected = CConnectionCtrl::GetInstance()->Connect(settings) == 0;
    }

    // Calls readAndWrite(in, out) with the input as the read file and an empty file to write.
    template <typename ReadAndWrite>
    int Run(const std::uint8_t* data, std::size_t size, ReadAndWrite readAndWrite)
    {
        if (!m_connected)
            std::abort();
        const SFuzzJournalScope run;
        // The text is read where it lies and the written file is never saved: no disk per run.
        TIniFile in(L"in.ini");
        if (!in.LoadText(reinterpret_cast<const char*>(data), size))
            return 0;
        in.HoldSaves();
        TIniFile out(L"out.ini");
        out.LoadText("", 0);
        out.HoldSaves();
        readAndWrite(&in, &out);
        return 0;
    }

private:
    QTemporaryDir m_dir;
    bool m_connected = false;
};

template <typename Item>
void FuzzReadAndWrite(Item& item, TIniFile* in, TIniFile* out)
{
    item.ReadFromFile(in);
    item.WriteToFile(out);
}
