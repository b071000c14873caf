// Feeds arbitrary bytes to the NVRAM workbench core as an NVRAM XML file: imports it into the
// tree of the default target's NVRAM database (a connected simulated target with its
// modem database loaded). When the import is accepted, the tree's export must import again:
// every text the database writes has to read back.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include <QCoreApplication>
#include <QBuffer>
#include <QByteArray>

#include "connection/CConnectionCtrl.h"
#include "connection/CConnectionDataModel.h"
#include "connection/CModemDbCtrl.h"
#include "nvram/NvramWorkbenchCore.h"
#include "QuilSimControl.h"
#include "fuzz/FuzzJournalScope.h"
#include "nvram/NvramTreeCategory.h"
#include "nvram/NvramTreeLid.h"

namespace {

void Quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

struct SWorld {
    SWorld()
    {
        char pattern[] = "/tmp/fuzz_nvram_xml.XXXXXX";
        if (!mkdtemp(pattern))
            return;
        m_dir = pattern;
        static int argc = 1;
        static char name[] = "fuzz_nvram_xml";
        static char* argv[] = {name, nullptr};
        if (QCoreApplication::instance() == nullptr)
            m_app = std::make_unique<QCoreApplication>(argc, argv);
        qInstallMessageHandler(Quiet);
        qputenv("QUIL_CONFIG_DIR", QByteArray::fromStdString(m_dir + "/configs"));
        for (const char* variable : {"QUIL_SIM_PROFILE", "QUIL_SIM_STATE", "QUIL_SIM_FAULTS"})
            qunsetenv(variable);
        quilsim::Reset();  // the default profile

        CConnectionDataModel* model = CConnectionDataModel::GetInstance();
        model->SetConnectionSettings(ConnectionSettings{});
        ConnectionSettings& settings = model->GetConnectionSettings();
        settings.toolLogOption.toolLogStoredPath = QString::fromStdString(m_dir);
        settings.targetLogOption.mdStoredFilePath = QString::fromStdString(m_dir);
        settings.targetLogOption.apStoredFilePath = QString::fromStdString(m_dir);
        if (CConnectionCtrl::GetInstance()->Connect(model->GetConnectionSettings()) != 0)
            return;
        CModemDbCtrl dbCtrl;
        wchar_t path[CModemDbCtrl::kPathCapacity] = {};
        if (dbCtrl.GetDbFileFromTarget(path) != 0 || !dbCtrl.LoadDbFromFile(path))
            return;
        m_core = std::make_unique<NvramWorkbenchCore>();
        m_ready = m_core->OpenNvramDb(dbCtrl.GetActiveMdDbStatus());
    }
    ~SWorld()
    {
        m_core.reset();
        std::error_code ec;
        if (!m_dir.empty())
            std::filesystem::remove_all(m_dir, ec);
    }

    std::unique_ptr<QCoreApplication> m_app;
    std::string m_dir;
    std::unique_ptr<NvramWorkbenchCore> m_core;
    bool m_ready = false;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static SWorld world;
    if (!world.m_ready)
        return 0;
    // The file's text is read where it lies and the export stays in memory: no disk per run.
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<int>(size));
    QBuffer input(&bytes);
    input.open(QIODevice::ReadOnly | QIODevice::Text);

    const SFuzzJournalScope run;
    NvramWorkbenchCore& core = *world.m_core;
    // An input whose size is a multiple of 16 gets a fresh tree that goes when it is done, with
    // the LIDs the import opened in it, before the notes of the calls that closes. The others
    // share one tree: sorting the database's LIDs into their categories was two thirds of an
    // input's time. A LID one of them names stays open for the next (its handle holds the texts
    // the tree keeps of it); what an input marks is unmarked when it is done.
    static bool shared = false;
    const bool fresh = size % 16 == 0;
    if (fresh || !shared) {
        shared = false;
        if (core.InitLidTree() == nullptr)
            return 0;
        shared = !fresh;
    }
    struct SDone {
        NvramWorkbenchCore& core;
        bool fresh;
        ~SDone()
        {
            if (fresh) {
                core.ResetLidTree();
                return;
            }
            for (NvramTreeCategory* category : *core.LidTree())
                for (NvramTreeLid* lid : category->m_lids)
                    for (int i = 0; i < static_cast<int>(lid->m_records.size()); ++i)
                        if (lid->m_records[std::size_t(i)]->m_isMarked)
                            core.SetRecordMark(lid, i, false);
        }
    } done{core, fresh};
    if (!core.ImportXmlFrom(input, QStringLiteral("input.xml")))
        return 0;
    QByteArray exported;
    QBuffer again(&exported);
    if (!core.ExportXmlText(QStringLiteral("export.xml"), exported) || !again.open(QIODevice::ReadOnly | QIODevice::Text)
        || !core.ImportXmlFrom(again, QStringLiteral("export.xml"))) {
        std::fprintf(stderr, "an accepted file's export does not import again\n");
        std::abort();
    }
    return 0;
}
