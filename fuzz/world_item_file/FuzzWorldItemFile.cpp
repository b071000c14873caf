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
#include "fuzz/FuzzJournalScope.h"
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

// The capability of the modem switched to decides the items' layouts from now on. A run on the
// modem of the run before keeps the capability it asked for then.
bool SwitchToModem(int modem)
{
    static int current = -1;
    if (modem == current)
        return true;
    const bool ok = QuilConn_SwitchModem(CConnectionCtrl::GetConnectionContext(), modem) == 0;
    CConnectionCtrl::ResetCapabilityCaches();
    CMmrfCapability::Reset();
    current = ok ? modem : -1;
    return ok;
}

template <typename Item>
void ReadAndWrite(Item& item, TIniFile* in, TIniFile* out)
{
    item.ReadFromFile(in);
    item.WriteToFile(out);
}

// Every third item slot of the core, starting at share: a run stays short, the input's size moves
// each seed through all of them.
void ReadAndWriteCore(CRatCore* core, int share, TIniFile* in, TIniFile* out)
{
    const QStringList names = core->GetItemSlotNames();
    for (int i = share; i < names.size(); i += 3) {
        const QString& name = names.at(i);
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
    const SFuzzJournalScope run;

    // The text is read where it lies and the written file is never saved: no disk per run. The
    // input's size picks one group of items, so each run is short; the mutations move every
    // seed through all groups.
    TIniFile in(L"in.ini");
    if (!in.LoadText(reinterpret_cast<const char*>(data), size))
        return 0;
    in.HoldSaves();
    TIniFile out(L"out.ini");
    out.LoadText("", 0);
    out.HoldSaves();
    switch (size % 7) {
    case 0:
        if (!SwitchToModem(0))
            std::abort();
        ReadAndWrite(imei, &in, &out);
        ReadAndWrite(barcode, &in, &out);
        ReadAndWrite(gpsCoClock, &in, &out);
        ReadAndWrite(multiRatTadc, &in, &out);
        ReadAndWrite(mmrfAfc, &in, &out);
        ReadAndWrite(gsmDcxoLpm, &in, &out);
        ReadAndWrite(multiRatSelfCal, &in, &out);
        break;
    case 1:
    case 2:
    case 3:
    case 4:
    case 5: {
        if (!SwitchToModem(0))
            std::abort();
        CRatCore* const cores[] = {CGsmCore::GetInstance(), CTdscdmaCore::GetInstance(), CWcdmaCore::GetInstance(),
                                   CLteCore::GetInstance(), CNrCore::GetInstance()};
        ReadAndWriteCore(cores[size % 7 - 1], int(size / 7 % 3), &in, &out);
        break;
    }
    default:
        if (!SwitchToModem(1))
            std::abort();
        ReadAndWriteCore(CC2kCore::GetInstance(), int(size / 7 % 3), &in, &out);
        break;
    }
    return 0;
}
