#pragma once
// The instrument library beside the simulated target: which testers it can drive and which
// radio access technologies each one calibrates and tests. The table comes from the profile's
// [Testers] section (see the README); without that section the library offers two testers that
// serve every RAT, and the custom tester at the last index.
#include <QString>
#include <QVector>

class CSimProfile;

class CSimInstrument {
public:
    static constexpr int kTesterCount = 17;  // indices 0 .. 16
    static constexpr int kRatCount = 6;      // GSM, WCDMA, TDSCDMA, LTE, C2K, NR
    static constexpr int kMaxNameBytes = 63;

    struct STester {
        QString name;                  // empty: no tester at this index
        bool cal[kRatCount] = {};      // calibrates RAT i
        bool test[kRatCount] = {};     // tests RAT i
    };

    // The tester table of the profile. False with error (naming the key) for a malformed value.
    static bool ReadTesters(const CSimProfile& profile, QVector<STester>* testers, QString* error);
    static QVector<STester> DefaultTesters();

    // RAT index of a RAT name ("GSM", "WCDMA", "TDSCDMA", "LTE", "C2K", "NR", any case); -1 if none.
    static int RatIndex(const QString& name);
    static QString RatName(int index);
};
