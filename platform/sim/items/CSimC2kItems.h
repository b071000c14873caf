#pragma once
// What the simulated handset does for the C2K calibration-data records: which band classes,
// data ids and sizes it takes (decided by the same [Capability.C2K] description that builds the
// capability records, so the two never disagree), the POC size and DPD reply behaviour of the
// profile, and the records it keeps per modem.
//
// Records persist through the target state as "c2k/md<m>/<name>". A record never written reads
// as a fresh pattern derived from its identity (the handset's name, band class, data id, path or
// air interface):
// every field the calibration files carry gets a value its file form keeps exactly (reals in
// steps of 1/32, PA modes 0 to 2, ...), reserved bytes stay zero, so a copy in the wrong place
// shows and a file round trip gives the same bytes back.
#include <cstdint>

#include <QByteArray>
#include <QString>
#include <QVector>

class CSimProfile;
class CSimTarget;

class CSimC2kItems {
public:
    static constexpr int kDefaultPocSize = 64;
    static constexpr int kConfirmAsRequested = -1;

    // The profile's C2K description as the data commands need it.
    struct SSettings {
        int structVersion = 1;
        unsigned rfId = 0;
        std::uint32_t bandMask = 0;
        std::uint32_t diversityMask = 0;
        std::uint32_t dpdProfileMask = 0;
        int diversityPaths = 2;           // device paths 1..n of the diversity path
        bool dpdCalFlag = false;          // the target keeps the DPD calibration flag
        QVector<int> pocSizes;            // answer of the n-th size query (the last repeats)
        int dpdReadStatus = 1;
        int dpdWriteStatus = 1;
        int dpdConfirmCount = kConfirmAsRequested;
    };

    // False with problem (naming the key) for an unreadable value.
    static bool ReadSettings(const CSimProfile& profile, SSettings* settings, QString* problem);

    static bool IsBand(std::uint32_t mask, int bandClass)
    {
        return bandClass >= 0 && bandClass < 16 && (mask >> bandClass & 1u) != 0;
    }

    // The size a data block of dataId must have on this target (0: no such data id), and whether
    // the band class may carry it (QuilCoreResult: 0, 2 wrong size or id, 4 band not supported).
    static int CheckBlock(const SSettings& settings, int bandClass, int dataId, int size, QString* why);
    // POC bytes the n-th size query (1-based) answers.
    static int PocSize(const SSettings& settings, int queryNumber);

    // A stored record of the active modem, or its fresh pattern. kind names the record family
    // ("bc0_id16", "pl_v1_bc1_p2", ...); the pattern depends on kind and the layout given.
    enum class ELayout {
        Block,      // a data block: the layout follows from the data id
        AfcV1,
        PathLossV1,
        TpcV1,
        TpcDcDcV1,
        Dpd,
        DpdCalFlag,
    };
    static QByteArray Load(CSimTarget& target, const QString& name, ELayout layout, int dataId, int size);
    static bool Store(CSimTarget& target, const QString& name, const QByteArray& data);
    static QString BlockName(int bandClass, int dataId);

    // The fresh pattern of a record; seed names the handset and the record ("Phone/bc0_id16").
    // Its values stay within the pages' limits unless wild (the profile's OutOfRangeSeeds).
    static QByteArray FreshRecord(const QString& seed, ELayout layout, int dataId, int size, bool wild = false);

private:
    static QString RecordPath(CSimTarget& target, const QString& name);
};
