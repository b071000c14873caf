// Reads arbitrary bytes as a calibration-data file through every item of a connected world-mode
// handset (examples/profiles/world-mode.ini: GSM, WCDMA, TD-SCDMA, LTE and NR on modem 0, C2K on
// modem 1) and writes each item back: the general items and every item object the RAT cores
// carry, each on the modem whose capability decides its layout.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "capability/CMmrfCapability.h"
#include "common/TIniFile.h"
#include "connection/CConnectionCtrl.h"
#include "connection/CConnectionDataModel.h"
#include "cores/CC2kCore.h"
#include "cores/CGsmCore.h"
#include "cores/CLteCore.h"
#include "cores/CNrCore.h"
#include "cores/CTdscdmaCore.h"
#include "cores/CWcdmaCore.h"
#include "items/general/CBarcode.h"
#include "items/general/CGpsCoClock.h"
#include "items/general/CGsmDcxoLpm.h"
#include "items/general/CIMEI.h"
#include "items/general/CMmrfAfc.h"
#include "items/general/CMultiRatSelfCalV7.h"
#include "items/general/CMultiRatTadc.h"
#include "QuilApp.h"
#include "QuilSimControl.h"
#include "fuzz/FuzzConnectedTarget.h"
#include "testsupport/QuilTestPaths.h"

namespace {

struct SWorld : SFuzzConnectedTarget {
    SWorld() : SFuzzConnectedTarget(ProgramName(), [] { return quilsim::LoadProfile(ProfilePath()); }) {}

    static std::string ProfilePath()
    {
        return std::string(quiltest::SourceDir()) + "/examples/profiles/world-mode.ini";
    }

    static char* ProgramName()
    {
        static char name[] = "fuzz_world_item_file";
        return name;
    }
};

// The capability of the modem switched to decides the items' layouts from now on.
bool SwitchToModem(int modem)
{
    const bool ok = QuilConn_SwitchModem(CConnectionCtrl::GetConnectionContext(), modem) == 0;
    CConnectionCtrl::ResetCapabilityCaches();
    CMmrfCapability::Reset();
    return ok;
}

template <typename Item>
void ReadAndWrite(Item& item, TIniFile* in, TIniFile* out)
{
    item.ReadFromFile(in);
    item.WriteToFile(out);
}

void ReadAndWriteCore(CRatCore* core, TIniFile* in, TIniFile* out)
{
    for (const QString& name : core->GetItemSlotNames()) {
        CCoreItemSlot* slot = core->GetItemSlot(name);
        if (slot == nullptr || slot->IsEmpty())
            continue;
        slot->ReadFromFile(in);
        slot->WriteToFile(out);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static SWorld world;
    if (!world.connected)
        std::abort();
    // The items live as long as the cores would keep them: records from earlier inputs stay.
    static CIMEI imei;
    static CBarcode barcode;
    static CGpsCoClock gpsCoClock;
    static CMultiRatTadc multiRatTadc;
    static CMmrfAfc mmrfAfc;
    static CGsmDcxoLpm gsmDcxoLpm;
    static CMultiRatSelfCalV7 multiRatSelfCal;

    QString inPath;
    QString outPath;
    if (!world.WriteInput(data, size, &inPath, &outPath))
        return 0;
    TIniFile in(inPath.toStdWString().c_str());
    TIniFile out(outPath.toStdWString().c_str());
    if (!SwitchToModem(0))
        std::abort();
    ReadAndWrite(imei, &in, &out);
    ReadAndWrite(barcode, &in, &out);
    ReadAndWrite(gpsCoClock, &in, &out);
    ReadAndWrite(multiRatTadc, &in, &out);
    ReadAndWrite(mmrfAfc, &in, &out);
    ReadAndWrite(gsmDcxoLpm, &in, &out);
    ReadAndWrite(multiRatSelfCal, &in, &out);
    ReadAndWriteCore(CGsmCore::GetInstance(), &in, &out);
    ReadAndWriteCore(CTdscdmaCore::GetInstance(), &in, &out);
    ReadAndWriteCore(CWcdmaCore::GetInstance(), &in, &out);
    ReadAndWriteCore(CLteCore::GetInstance(), &in, &out);
    ReadAndWriteCore(CNrCore::GetInstance(), &in, &out);
    if (!SwitchToModem(1))
        std::abort();
    ReadAndWriteCore(CC2kCore::GetInstance(), &in, &out);
    return 0;
}
