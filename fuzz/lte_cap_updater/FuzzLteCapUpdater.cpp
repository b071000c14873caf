// Runs every page update of LTE generations V0 to V5 against a simulated target whose
// capability records the input patches at will (the LTE RF capability, the CA band information,
// the band information of the chosen version and the multi-RAT capability): counts, indexes,
// positions and route numbers out of range must never reach outside a record or a table.
//
// Input: byte 0 picks the band information version (0, 2, 3, 4) and CA; then patches of
// {record (1 byte), offset (2 bytes, big-endian), length (1 byte), bytes}.
//
// The target is connected once; every input changes its profile on the live connection (the
// modem stays the same) and the capability caches are emptied, so the pages ask the target
// again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>

#include "Controller/CLteBenchCore.h"
#include "Controller/CLteDataModelCapUpdater.h"
#include "Controller/CLteDataModelTables.h"
#include "capability/CLteCapability.h"
#include "capability/CMmrfCapability.h"
#include "fuzz/FuzzConnectedTarget.h"
#include "QuilSimControl.h"

namespace {

constexpr std::size_t kMaxInputSize = 4096;
const int kVersions[] = {0, 2, 3, 4};
const char* const kRecordKeys[] = {"Bytes", "CaBandInfoBytes", "BandInfoBytes", "MMRF"};
const int kRecordSizes[] = {276, 5064, 13312, 196};

QString Hex(const std::uint8_t* data, int size)
{
    QString text;
    for (int i = 0; i < size; ++i)
        text += QString::asprintf(i == 0 ? "%02x" : " %02x", data[i]);
    return text;
}

// The profile of one input: routes and bands of every version, then the patches.
std::string ProfileOf(const std::uint8_t* data, std::size_t size)
{
    const int version = kVersions[data[0] & 3];
    QString lte = QStringLiteral("BandInfoVersion = %1\nBands = 1, 3, 7, 29, 41\n").arg(version);
    if (data[0] & 4)
        lte += QStringLiteral("CaVersion = 1\nFeatures = CaFourGroups, Offset132, Offset136\nCaRxSettingType = 2\n"
                              "CaRxSetting = 3: 3 0 1 1, 2 1 1 2\nCaCombo = 1A-3B: 1 1 1 1: 2 1 1 2\n"
                              "CaEntry = 0: 7: 1: S7, 7C-7C\nCaEntry = 3: 7: 2: 3A-7A\n");
    lte += QStringLiteral("PrimaryRoutes = 1:10, 3:30, 3:31, 41:410\nSecondaryRoutes = 3:33, 41:500\n"
                          "TxCaRoutes = 1:1:1, 3:3:15, 7:7:6:2\n");
    QString mmrf;
    std::size_t at = 1;
    // A patch the band information of the version cannot hold is left out.
    const int bandInfoSizes[] = {0, 40744, 13312, 0};
    while (at + 4 <= size) {
        const int record = data[at] & 3;
        const int offset = (data[at + 1] << 8) | data[at + 2];
        const int length = std::min<int>(data[at + 3], int(size - at - 4));
        const int recordSize = record == 2 ? bandInfoSizes[data[0] & 3] : kRecordSizes[record];
        if (length > 0 && offset + length <= recordSize) {
            const QString line = QStringLiteral("%1: %2\n").arg(offset).arg(Hex(data + at + 4, length));
            if (record == 3)
                mmrf += QStringLiteral("Bytes = ") + line;
            else
                lte += QLatin1String(kRecordKeys[record]) + QStringLiteral(" = ") + line;
        }
        at += 4 + std::size_t(std::max(length, 0));
    }
    return ("[Target]\nModems = 1\n[Modem0]\nServiceType = 1\nRats = LTE\n[Capability.LTE]\n" + lte +
            "[Capability.MMRF]\n" + mmrf)
        .toStdString();
}

const QMap<QString, QJsonObject>& Models()
{
    static const QMap<QString, QJsonObject> models = [] {
        QMap<QString, QJsonObject> out;
        for (const QString& name : QDir(QStringLiteral(QUIL_LTE_TEST_MODELS)).entryList({QStringLiteral("*.json")})) {
            QFile file(QStringLiteral(QUIL_LTE_TEST_MODELS "/") + name);
            if (file.open(QIODevice::ReadOnly))
                out.insert(name, QJsonDocument::fromJson(file.readAll()).object());
        }
        return out;
    }();
    return models;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static char name[] = "fuzz_lte_cap_updater";
    static SFuzzConnectedTarget world(name, [] {
        const std::uint8_t plain[] = {0};
        return quilsim::LoadProfileText(ProfileOf(plain, sizeof plain));
    });
    if (!world.connected)
        std::abort();
    if (size == 0 || size > kMaxInputSize)
        return 0;
    // The capability records the pages asked for and the journal of the target's calls go with
    // the run: a run that leaves nothing behind spares the fuzzer a leak check after it.
    struct SRunScope {
        SRunScope() { Drop(); }
        ~SRunScope() { Drop(); }
        static void Drop()
        {
            CLteCapability::Reset();
            CMmrfCapability::Reset();
            quilsim::ClearJournal();
        }
    } run;
    if (!quilsim::ReloadProfileText(ProfileOf(data, size)))
        return 0;
    CLteDataModelCapUpdater updater;
    // One page of one generation (the input's size picks both, so the mutations reach each) on
    // its own test model, and on an empty one: a run stays short.
    const char* const pages[] = {"AFC Control", "RSSI", "Continuous RX", "RSRP RSRQ RX", "Rx Pathloss",
                                 "Single Tone TX", "PUSCH TX", "PUCCH TX", "PRACH TX", "SRS TX",
                                 "DPD PA Profile", "TPC Profile", "Temperature ADC", "MIPI PA"};
    const int generations[] = {0, 1, 2, 3, 5};
    for (int generation : {generations[size % 5]}) {
        for (std::size_t p : {size / 5 % (sizeof pages / sizeof pages[0])}) {
            const QString name = QLatin1String(pages[p]);
            const int id = CLteBenchCore::TestPageId(name);
            const QString resource =
                CLteBenchCore::PageResourceName(name, static_cast<CLteBenchCore::EGeneration>(generation));
            QJsonObject model = Models().value(resource + QStringLiteral(".json"));
            CLteDataModelTables::Fit(generation, id, true, updater, model);
            QJsonObject empty;
            CLteDataModelTables::Fit(generation, id, false, updater, empty);
        }
    }
    return 0;
}
