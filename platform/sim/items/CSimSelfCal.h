#pragma once
// The self-calibration LIDs the simulated handset lists per RAT for the two command generations
// of QuilCoreSelfCal.h, from the profile's [Capability.MMRF] keys SelfCalLid and SelfCalLidV2
// (README), and the data it keeps for them: "selfcal/md<m>/v1_rat<r>_<name>" and
// "selfcal/md<m>/v2_rat<r>_<id>". A LID never written reads as a byte pattern derived from its
// identity and the handset's name.
#include <cstdint>

#include <QByteArray>
#include <QString>
#include <QVector>

class CSimProfile;
class CSimTarget;

class CSimSelfCal {
public:
    struct SLid {
        int rat = 0;          // RAT index 0..5
        int id = 0;           // second generation: the LID id (0..255)
        QByteArray name;      // 1..63 bytes
        int size = 0;         // bytes
        int readSize = -1;    // first generation: the size a read reports (-1: size)
    };
    struct SSettings {
        QVector<SLid> v1;
        QVector<SLid> v2;
        int namesCount = -1;  // count the names replies report; -1: the LIDs' count
    };

    static bool ReadSettings(const CSimProfile& profile, SSettings* settings, QString* problem);
    // The LIDs of the RAT whose mask is given, in list order; false for a mask that is not a
    // single RAT bit 0..5.
    static bool LidsOf(const QVector<SLid>& all, std::uint16_t ratMask, QVector<SLid>* lids);

    static QByteArray Load(CSimTarget& target, const QString& name, int size);
    static bool Store(CSimTarget& target, const QString& name, const QByteArray& data);
    static QString V1Name(const SLid& lid);
    static QString V2Name(const SLid& lid);
};
