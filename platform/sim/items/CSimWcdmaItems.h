#pragma once
// What the simulated handset keeps for the WCDMA calibration-data items: the NVRAM LIDs of the
// WCDMA records (part of the built-in NVRAM database), and the band records the L1 commands
// carry (RX path loss per form, path and band; TPC band records; MIPI tables), stored per modem
// as "wcdma/md<m>/<name>" in the target state. A record never written reads as a pattern derived
// from its name, so a record copied to the wrong place shows.
//
// Profile section [WcdmaItems] (see README): ReplyBand, VpaVoltages.
#include <cstdint>

#include <QByteArray>
#include <QString>

#include "QuilCoreCapability.h"
#include "QuilCoreWcdma.h"

class CSimProfile;
class CSimTarget;

class CSimWcdmaItems {
public:
    static constexpr int kMaxBand = 19;

    // The [NvramLid ...] sections of the WCDMA LIDs, in the profile's format.
    static QByteArray LidText();
    // A fresh record of a LID as this handset holds it: the built-in default, with the crystal
    // cap ID within the largest one the handset reports (0 when it reports none) and the TPC
    // octave levels' DC-DC registers of its VPA voltages.
    // The largest crystal cap ID the WCDMA AFC pages take on this handset: its answer to the
    // maximum cap ID query, 0 when it has no such query.
    static std::int32_t PagesMaxCapId(const CSimProfile& profile);
    static QByteArray FreshLidRecord(const CSimProfile& profile, const QString& lid, const QByteArray& builtIn);

    // Deterministic bytes of a record never written.
    static QByteArray Pattern(const QString& name, int size);

    // A TPC band record never written: the pattern, with the band number, and plausible
    // octave-level values (phase words of a few degrees, PA modes 0 to 3), PA switch words
    // (0 to 1023) and DC-DC level indexes (0 to 31); any 16-bit word when wild, the profile's
    // OutOfRangeSeeds.
    static QByteArray TpcRecordPattern(const QString& name, int band, bool wild = false);
    // The PMU levels of a never-written octave-level table (at byte `at` of the record) hold
    // DC-DC registers of the profile's VPA voltages, the ones the TPC page offers.
    static void KeepOctLevelDcdc(const CSimProfile& profile, QByteArray* record, int at);
    // Its phase words in the form the handset's TPC keeps them: on a handset of sine and cosine
    // phases (feature PaPhaseSinCos, RF chip other than 11) each word becomes the pair of its angle
    // (11-bit sine and cosine x 512, sine in the upper half); otherwise they stay angle words.
    static void KeepOctLevelPhase(const CSimProfile& profile, QByteArray* record, int at);

    // A 16-bit loss or offset in 1/32 dB brought into the pages' -32 to 31.75 dB.
    static std::int16_t LossWithin(std::int16_t raw);

    // The VPA voltages of the profile ("microvolts:register" entries), 0.9 V to 3.4 V without.
    static bool VpaVoltages(const CSimProfile& profile, QUIL_WCDMA_VpaVoltageList* list, QString* problem);

    // Stored record of the active modem; the pattern when never written (or stored with another
    // size), whose path losses stay within the pages' limits unless the profile plants
    // out-of-range values; a receive path-loss record of pathLossBand then also holds that band's
    // DL channels as its points' max UARFCNs. The target's lock must be held.
    static QByteArray Load(CSimTarget& target, const QString& name, int size, int pathLossBand = 0);
    static bool Store(CSimTarget& target, const QString& name, const QByteArray& data);

    // The band number the profile makes every returned grouped record carry (-1: its own).
    static bool ReplyBand(const CSimProfile& profile, int* band, QString* problem);

    // The capability records the profile describes (the same the capability queries report).
    static bool Capability(const CSimProfile& profile, QUIL_WcdmaCapability* base, QUIL_WcdmaCapabilityEx* ext,
                           QString* problem);
    static bool IsPathBand(const QUIL_WcdmaCapability& cap, int path, int band);
    static bool IsExtBand(const QUIL_WcdmaCapabilityEx& ext, int band);

    // The max UARFCNs of a receive path-loss band record of any form (told by its size): the
    // band's DL channels, rising over the 15 points of each table.
    static void KeepPathLossChannels(QByteArray* data, int band);

private:
    static void KeepLossesInRange(QByteArray* data);
};
