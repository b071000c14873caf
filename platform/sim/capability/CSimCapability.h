#pragma once
// The RF capability the simulated target reports, per RAT, built from the profile's
// [Capability.<RAT>] sections (the README) for the active modem. Every builder returns false
// with *problem naming the section and key when a profile value cannot be read; the records
// are then left zeroed.
#include <cstdint>

#include <QString>

#include "sim/base/CSimProfile.h"
#include "QuilCoreCapability.h"

class CSimCapability {
public:
    // RAT names as the profile's Rats key spells them.
    static bool HasRat(const SSimModem& modem, const char* rat);
    // The RAT mask of a modem (bit 0 GSM, 1 TD-SCDMA, 2 C2K, 3 WCDMA, 4 and 5 LTE, 6 NR).
    static std::uint32_t RatMask(const SSimModem& modem);

    // GSM
    static bool BuildGsmEx3(const CSimProfile& profile, const SSimModem& modem, QUIL_GsmMsCapabilityEx3* record,
                            QString* problem);
    static bool BuildGsmEx2(const CSimProfile& profile, const SSimModem& modem, QUIL_GsmMsCapabilityEx2* record,
                            QString* problem);
    static bool BuildGsmTx(const CSimProfile& profile, const SSimModem& modem, QUIL_GsmTxCapability* record,
                           QString* problem);
    static bool GsmRfId(const CSimProfile& profile, std::uint32_t* rfId, QString* problem);
    static bool GsmApcPacked(const CSimProfile& profile, bool* packed, QString* problem);

    // WCDMA
    static bool BuildWcdma(const CSimProfile& profile, QUIL_WcdmaCapability* record, QString* problem);
    static bool BuildWcdmaEx(const CSimProfile& profile, QUIL_WcdmaCapabilityEx* record, QString* problem);
    static bool WcdmaRfId(const CSimProfile& profile, std::uint32_t* rfId, QString* problem);

    // Multi-RAT
    static bool BuildMmrf(const CSimProfile& profile, const SSimModem& modem, QUIL_MmrfCapability* record,
                          QString* problem);

    // LTE
    static bool BuildLte(const CSimProfile& profile, QUIL_LteCapability* record, QString* problem);
    static bool BuildLteCaBandInfo(const CSimProfile& profile, QUIL_LteCaBandInfo* record, QString* problem);
    static bool BuildLteBandInfoV2(const CSimProfile& profile, QUIL_LteBandInfoV2* record, QString* problem);
    static bool BuildLteBandInfoV3(const CSimProfile& profile, QUIL_LteBandInfoV3* record, QString* problem);
    static bool BuildLteBandInfoV4(const CSimProfile& profile, QUIL_LteBandInfoV4* record, QString* problem);
    static bool BuildLteEtRoutes(const CSimProfile& profile, QUIL_LteEtRouteCapability* record, QString* problem);
    static bool BuildLteDpdRoutes(const CSimProfile& profile, QUIL_LteDpdRouteCapability* record, QString* problem);
    static bool BuildLteMipiPa(const CSimProfile& profile, QUIL_LteMipiPaCapability* record, QString* problem);
    // ratSelector 0 LTE, 1 NR.
    static bool BuildRxGainInfoV7(const CSimProfile& profile, int ratSelector, QUIL_RxGainInfoV7* record,
                                  QString* problem);

    // NR
    static bool BuildNr(const CSimProfile& profile, QUIL_NrCapability* record, QString* problem);

    // TD-SCDMA
    static bool TdscdmaFlags(const CSimProfile& profile, std::uint32_t* optionFlags, std::uint32_t* bandFlags,
                             QString* problem);
    static bool BuildTdscdmaRf(const CSimProfile& profile, QUIL_TdsRfCapability* record, QString* problem);
    static bool TdscdmaChipIds(const CSimProfile& profile, std::uint16_t* chipId, std::uint16_t* rfChipId,
                               QString* problem);

    // C2K
    static bool C2kStructVersion(const CSimProfile& profile, int* version, QString* problem);
    static bool BuildC2kV1(const CSimProfile& profile, QUIL_C2kCapabilityV1* record, QString* problem);
    static bool BuildC2k(const CSimProfile& profile, QUIL_C2kCapability* record, QString* problem);
};
