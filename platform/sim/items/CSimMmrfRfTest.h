#pragma once
// What the simulated handset does for the multi-RAT RF test commands (QuilCoreMmrfTest.h):
// the temperature ADC measurement sums count readings per RF IC of the capability's TADC count;
// an RF MIPI register keeps what was written to it per port, USID and address (in the state
// folder); a TAS set is kept per RAT and the state queries answer the kept states with the bands
// of TasBands; the car-kit mapping queries answer CmrEntries with the names of CarKitNames.
// Which commands answer follows the multi-RAT capability the same profile builds: the older TAS
// commands where word 40 is valid, the V7 ones where word 148 is, the car-kit mapping query of
// the version word 120 names, the MIPI ports of word 116.
//
// The values come from the profile's [MmrfRfTest] section (platform/sim/README.md).
#include <cstdint>

#include <QByteArray>
#include <QString>

#include "sim/capability/SimRatCallFrame.h"
#include "QuilCoreMmrfTest.h"

class CSimMmrfRfTest {
public:
    static int TadcMeasure(SSimCallScope& s, const MMRfTestCmdGetRfTemp& req, MMRfTestResultGetRfTemp* result,
                           QString* detail, QString* problem);
    // The eight temperature points the TADC read reports.
    static bool TadcTemperatures(const CSimProfile& profile, std::int16_t points[8], QString* problem);
    static int MipiRead(SSimCallScope& s, const QByteArray& request, MMRfTestCmdMipiCtrlData* record,
                        QString* detail, QString* problem);
    static int MipiWrite(SSimCallScope& s, const MMRfTestCmdMipiCtrlData& record, QString* detail,
                         QString* problem);
    static int SetTas(SSimCallScope& s, const MMRfTestCmdSetTas& req, QString* detail, QString* problem);
    static int SetTasV7(SSimCallScope& s, const MMRfTestCmdSetTasV7& req, QString* detail, QString* problem);
    static int GetTasState(SSimCallScope& s, std::uint16_t ratMask, MMRfTestCmdGetTasStateCfgV5Cnf* cnf,
                           QString* detail, QString* problem);
    static int GetTasStateV7(SSimCallScope& s, std::uint16_t ratMask, MMRfTestResultGetTasStateCfgV7* cnf,
                             QString* detail, QString* problem);
    // v7: the V7 report (NR routes included) on a target of version 2, else the older one of
    // version 1.
    static int QueryCarKitMapping(SSimCallScope& s, bool v7, const MMRfTestCmdQueryCarKitMapping& req,
                                  MMRfTestCmdQueryCarKitMappingInfoCnfV7* report, QString* detail, QString* problem);
};
