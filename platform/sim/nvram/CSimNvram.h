#pragma once
// The NVRAM of the simulated handset: the database description (built-in LIDs plus the
// profile's), a record store per modem keyed by LID and record index that persists in the
// target's state, and the calibration-data integrity recording.
//
// Records live in the state as "nvram/md<modem>/<LID>/<record index>". A record never written
// reads as the LID's default content. A stored record whose size no longer matches the
// database (the profile changed) reads cut or zero-padded to the current size.
//
// Locking: every member needs CSimTarget::Lock() held.
#include <cstdint>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "sim/nvram/CSimNvramDatabase.h"
#include "QuilApp.h"

class CSimProfile;
class CSimTarget;

class CSimNvram {
public:
    static constexpr const char* kDatabaseSection = "nvramdatabase";
    static constexpr const char* kIntegritySection = "CalDataIntegrity";
    static constexpr const char* kNvramStateSection = "Nvram";

    static CSimNvram& Instance();

    // The database of the profile (rebuilt when the profile's NVRAM sections change; problems
    // are reported once per change on stderr).
    const CSimNvramDatabase& Database(const CSimProfile& profile);
    // Whether the database calls need a database loaded for the active modem and image.
    bool NeedsLoadedDatabase(const CSimProfile& profile);
    // QUIL_CORE_OK when the database calls may answer now, else QUIL_CORE_DB_NOT_LOADED.
    int CheckDatabaseAvailable(CSimTarget& target);

    // Record store. Results are QuilCoreResult codes; detail receives "key=value" pairs.
    int ReadRecord(CSimTarget& target, const QString& lid, int recordIndex, QByteArray* record, QString* detail);
    int WriteRecord(CSimTarget& target, const QString& lid, int recordIndex, const QByteArray& record,
                    QString* detail);
    static QString RecordName(int modem, const QString& lid, int recordIndex);

    // Integrity recording of the live connection. A start while recording or a stop without a
    // start fails with QUIL_CORE_ERROR. Stop reports how many records the session wrote.
    int StartRecording(CSimTarget& target, QuilContext context, bool extended, QString* detail);
    int StopRecording(CSimTarget& target, QuilContext context, bool extended, std::uint32_t* records,
                      QString* detail);
    bool IsRecording(const CSimTarget& target) const;

    // Multi-RAT post-download: counts the calls and reports the records written since the last.
    int PostDownload(CSimTarget& target, std::uint32_t* recordsSinceLast);

    // RF chip names by RAT ("GSM", "WCDMA", "LTE", "NR"): the profile's [RfChipNames] entry, else a
    // generated name; id 0 is "UNKNOWN". The text stays valid for the process's lifetime.
    const char* RfChipName(const CSimProfile& profile, const char* rat, std::uint32_t id);

private:
    CSimNvram() = default;
    static QString Fingerprint(const CSimProfile& profile);
    // The post-download count restarts with every connection.
    void FollowConnection(CSimTarget& target);

    QString m_fingerprint;
    std::uint64_t m_generation = 0;  // of the profile the fingerprint was taken from
    bool m_built = false;
    bool m_needsLoad = false;
    CSimNvramDatabase m_database;

    QuilContext m_recordingContext = nullptr;  // the connection whose session is open
    bool m_recordingExtended = false;
    int m_sessionRecords = 0;
    QStringList m_sessionLids;
    int m_recordsSincePostDownload = 0;
    QuilContext m_postDownloadContext = nullptr;  // the connection the count belongs to
};
