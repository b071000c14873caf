// What the handset holds finer or otherwise than a file writes it comes back as it was through
// every way a file is laid over a Read: a Read then Write, an Export then Import on the same item
// and a restore of a back-up by another item (what the console's restore runs). The held states
// are planted as the handset is handed them, and judged by what it keeps.
#include <cstring>
#include <memory>

#include "items/c2k/CC2kTpc.h"
#include "items/general/CGpsCoClock.h"
#include "items/gsm/CGsmApcEpsk.h"
#include "items/gsm/CGsmApcGmsk.h"
#include "C2kItemsTestBase.h"
#include "CGsmItemsTestBase.h"
#include "QuilCoreC2k.h"
#include "QuilCoreItems.h"

using namespace gsm_items_test;

namespace {

constexpr int kSubbandsOffset = 548;
constexpr int kSubbandSize = 8;

// A phone with the GPS co-clock of the given multi-RAT generation.
std::string WithGpsCoClock(const char* version)
{
    return std::string(general_items_test::kPhoneProfile) + "[Capability.MMRF]\nGpsCoClockVersion = " + version + "\n";
}

// The L1 APC tables of both kinds, all four bands; with `plant`, first written back with every
// subband from the third on held as 0x7FFF.
QByteArray L1ApcTables(bool plant = false)
{
    const QuilContext context = CConnectionCtrl::GetConnectionContext();
    QUIL_GsmApcL1_ReadReq req{};
    std::memset(req.gmskFlags, 1, sizeof(req.gmskFlags));
    std::memset(req.epskFlags, 1, sizeof(req.epskFlags));
    auto cnf = std::make_unique<QUIL_GsmApcL1_ReadCnf>();
    std::memset(cnf.get(), 0, sizeof(*cnf));
    if (QUIL_Rf_GetApcData_r(context, 10000, &req, cnf.get()) != 0)
        return QByteArray();
    if (plant) {
        auto write = std::make_unique<QUIL_GsmApcL1_WriteReq>();
        std::memset(write.get(), 0, sizeof(*write));
        write->one = 1;
        std::memset(write->gmskFlags, 1, sizeof(write->gmskFlags));
        std::memset(write->epskFlags, 1, sizeof(write->epskFlags));
        std::memcpy(write->gmsk, cnf->gmsk, sizeof(write->gmsk));
        std::memcpy(write->epsk, cnf->epsk, sizeof(write->epsk));
        for (QUIL_GsmApcL1Band* half : {write->gmsk, write->epsk})
            for (int band = 0; band < QUIL_GSM_APC_L1_BANDS; ++band)
                for (int k = 2; k < QUIL_GSM_APC_SUBBANDS; ++k)
                    half[band].subbands[k].maxArfcn = 0x7FFF;
        if (QUIL_Rf_SetApcData_r(context, 10000, write.get()) != 0)
            return QByteArray();
        return L1ApcTables();
    }
    return QByteArray(reinterpret_cast<const char*>(cnf->gmsk), sizeof(cnf->gmsk) + sizeof(cnf->epsk));
}

// The co-clock words held finer than the file's six decimals (C0 x 2^28, C1 x 2^30, C2 and C3 x 2^31).
bool PlantCoClockWords(bool fourWords)
{
    const QuilContext context = CConnectionCtrl::GetConnectionContext();
    if (fourWords) {
        const QUIL_MMRF_GpsCoClockV3_Req req{0, 0, 0, 0, 3313, 13255, -7, 5};
        return QuilCore_MMRF_SetGpsCoClockV3(context, 10000, &req) == 0;
    }
    const QUIL_MMRF_GpsCoClock_Req req{0, 0, 3313, -13255};
    return QuilCore_MMRF_SetGpsCoClock(context, 10000, &req) == 0;
}

QByteArray CoClockWords(bool fourWords)
{
    const QuilContext context = CConnectionCtrl::GetConnectionContext();
    if (fourWords) {
        QUIL_MMRF_GpsCoClockV3_Cnf cnf{};
        return QuilCore_MMRF_GetGpsCoClockV3(context, 10000, &cnf) == 0
                   ? QByteArray(reinterpret_cast<const char*>(&cnf), sizeof(cnf))
                   : QByteArray();
    }
    QUIL_MMRF_GpsCoClock_Cnf cnf{};
    return QuilCore_MMRF_GetGpsCoClock(context, 10000, &cnf) == 0
               ? QByteArray(reinterpret_cast<const char*>(&cnf), sizeof(cnf))
               : QByteArray();
}

// A real held finer than the five decimals the C2K TPC files give: each entry its own.
double FinerThanTheFile(int i)
{
    return (i % 97) * 0.03125 - 1.5 + 0.0000012345 * (1 + i % 7);
}

// The compensation rows of every band class and air interface of the profile's layout (version
// 1 or older), each entry held finer than the file; the records as the handset keeps them.
constexpr int kC2kBandClasses[] = {0, 1, 10, 15};
template <typename Visit>
bool EachC2kCompensationRecord(bool older, Visit visit)
{
    const QuilContext context = CConnectionCtrl::GetConnectionContext();
    bool any = false;
    for (const int band : kC2kBandClasses) {
        if (older) {
            for (const int id : {QUIL_C2K_ID_EVDO_PA_GAIN_COMP, QUIL_C2K_ID_EVDO_PD_COMP, QUIL_C2K_ID_1X_PA_GAIN_COMP,
                                 QUIL_C2K_ID_1X_PD_COMP}) {
                QUIL_C2K_TpcCompRecord r{};
                if (QuilCore_C2K_GetCalData(context, 10000, band, id, &r, sizeof(r)) != 0)
                    continue;
                any = true;
                const QByteArray held(reinterpret_cast<const char*>(&r), sizeof(r));
                if (!visit(reinterpret_cast<double*>(r.comp), int(sizeof(r.comp) / sizeof(double)), held))
                    return false;
                if (QuilCore_C2K_SetCalData(context, 10000, band, id, &r, sizeof(r)) != 0)
                    return false;
            }
            continue;
        }
        for (int air = 0; air < 2; ++air) {
            auto r = std::make_unique<QUIL_C2K_TpcV1>();
            if (QuilCore_C2K_GetTpcV1(context, 10000, band, air, r.get()) != 0)
                continue;
            any = true;
            double* rows[] = {&r->paGainComp[0][0][0], &r->pdComp[0][0][0]};
            const int counts[] = {int(sizeof(r->paGainComp) / sizeof(double)), int(sizeof(r->pdComp) / sizeof(double))};
            for (int k = 0; k < 2; ++k)
                if (!visit(rows[k], counts[k], QByteArray(reinterpret_cast<const char*>(r.get()), sizeof(*r))))
                    return false;
            if (QuilCore_C2K_SetTpcV1(context, 10000, 1, band, air, r.get()) != 0)
                return false;
        }
    }
    return any;
}

bool PlantFinerCompensation(bool older)
{
    return EachC2kCompensationRecord(older, [](double* values, int count, const QByteArray&) {
        for (int i = 0; i < count; ++i)
            values[i] = FinerThanTheFile(i);
        return true;
    });
}

QByteArray CompensationRecords(bool older)
{
    QByteArray all;
    EachC2kCompensationRecord(older, [&all](double*, int, const QByteArray& record) {
        all += record;
        return true;
    });
    return all;
}

class HeldThroughFileTest : public CGsmItemsTestBase {
protected:
    // The ramp tables of one kind's four bands with every subband from the third on held as 0x7FFF
    // (no max ARFCN), the value the item shows as -1.
    static bool PlantRampTablesWithoutMaxArfcn(const char* kind)
    {
        for (const char* band : {"GSM850", "GSM900", "DCS1800", "PCS1900"}) {
            const std::string lid = std::string("NVRAM_EF_L1_") + kind + "RAMPTABLE_" + band + "_LID";
            QByteArray record = TargetRecord(lid.c_str());
            if (record.size() < kSubbandsOffset + QUIL_GSM_APC_SUBBANDS * kSubbandSize)
                return false;
            for (int k = 2; k < QUIL_GSM_APC_SUBBANDS; ++k) {
                record[kSubbandsOffset + k * kSubbandSize] = '\xff';
                record[kSubbandsOffset + k * kSubbandSize + 1] = '\x7f';
            }
            if (!PlantRecord(lid.c_str(), record))
                return false;
        }
        return true;
    }

    static QByteArray RampTables(const char* kind)
    {
        QByteArray all;
        for (const char* band : {"GSM850", "GSM900", "DCS1800", "PCS1900"})
            all += TargetRecord((std::string("NVRAM_EF_L1_") + kind + "RAMPTABLE_" + band + "_LID").c_str());
        return all;
    }
};

}  // namespace

// A max ARFCN the handset holds as 0x7FFF is shown and written to files as -1; it goes back as
// 0x7FFF, on every NVRAM form of both kinds and on the L1 form.
TEST_F(HeldThroughFileTest, AMaxArfcnHeldAs7fffStaysSo)
{
    const std::string forms[] = {GsmProfile("Features = ApcExtension, EPSK, TxPcl\n"), GsmProfile("Features = EPSK\n"),
                                 GsmProfile("Features = ApcExtension, ApcPacked, EPSK, TxPcl\n")};
    for (const std::string& profile : forms) {
        SCOPED_TRACE(profile);
        {
            SCOPED_TRACE("GMSK");
            ExpectHeldThroughEveryWay<CGsmApcGmsk>(profile, [] { return PlantRampTablesWithoutMaxArfcn(""); },
                                                   [] { return RampTables(""); });
        }
        {
            SCOPED_TRACE("EPSK");
            ExpectHeldThroughEveryWay<CGsmApcEpsk>(profile, [] { return PlantRampTablesWithoutMaxArfcn("EPSK_"); },
                                                   [] { return RampTables("EPSK_"); });
        }
    }
    // The L1 form.
    const std::string l1 = GsmProfile("Features = TxByL1, ApcPacked, ApcExtension, EPSK, TxPcl\n");
    ExpectHeldThroughEveryWay<CGsmApcGmsk>(l1, [] { return !L1ApcTables(true).isEmpty(); }, [] { return L1ApcTables(); });
    ExpectHeldThroughEveryWay<CGsmApcEpsk>(l1, [] { return !L1ApcTables(true).isEmpty(); }, [] { return L1ApcTables(); });
}

// GPS co-clock words finer than the file's six decimals, of either multi-RAT generation.
TEST_F(HeldThroughFileTest, CoClockWordsFinerThanTheFileStaySo)
{
    for (const bool fourWords : {true, false}) {
        SCOPED_TRACE(fourWords ? "four coefficients" : "two coefficients");
        ExpectHeldThroughEveryWay<CGpsCoClock>(WithGpsCoClock(fourWords ? "3" : "2"),
                                               [fourWords] { return PlantCoClockWords(fourWords); },
                                               [fourWords] { return CoClockWords(fourWords); });
    }
}

// C2K TPC compensation rows held finer than the file's five decimals, in both layouts.
TEST_F(HeldThroughFileTest, C2kCompensationRowsFinerThanTheFileStaySo)
{
    for (const bool older : {false, true}) {
        SCOPED_TRACE(older ? "older layout" : "version 1");
        ExpectHeldThroughEveryWay<CC2kTpc>(older ? c2k_items_test::kOlderProfile : c2k_items_test::kV1Profile,
                                           [older] { return PlantFinerCompensation(older); },
                                           [older] { return CompensationRecords(older); });
    }
}
