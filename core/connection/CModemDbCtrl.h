#pragma once
#include <QString>

class CConnectionCtrl;
class CConnectionDataModel;

// Loads the modem database of the active modem image, fetches it from the target, tracks
// which images have a database loaded and tells whether it matches the target's software.
// Used on the main thread only.
class CModemDbCtrl {
public:
    static constexpr int kMaxModems = 10;
    static constexpr int kMaxImages = 10;
    static constexpr int kPathCapacity = 260;  // wide characters, terminator included

    CModemDbCtrl();
    virtual ~CModemDbCtrl();

    bool IsGetTargetDbSupported() const;
    // The same question with the query's result: 0 when answered (*supported then says it).
    int QueryGetTargetDbSupported(bool* supported) const;
    // pathOut: kPathCapacity wide characters. On 0 it holds the path of the database file the
    // target stored in this run's log folder. Non-zero: the target cannot hand it over, the
    // folder path does not fit, the call failed, or the file is not inside the folder.
    int GetDbFileFromTarget(wchar_t* pathOut);
    // True when the database was taken (also when it does not match the target's software).
    bool LoadDbFromFile(const wchar_t* path);
    bool LoadDbFromFile(const QString& path);
    // The status value of the active modem image's database, 0 when none is loaded.
    int GetActiveMdDbStatus() const;
    static void ResetDbStatus();
    // False with *message set when the database does not match the target's software.
    bool GetSWVersionFromDB(QString* message);

    bool IsDbConsistent() const { return m_isDbConsistent; }

protected:
    // The active modem and image as the connection manager reports them; they index the
    // status table, which checks them, whatever they are.
    virtual int ActiveModemIndex() const;
    virtual int ActiveImageIndex() const;

private:
    static bool IsInTable(int modem, int image);

    QString m_reserved;
    bool m_isDbConsistent = false;
    CConnectionCtrl* m_connectionCtrl;      // process singleton, not owned
    CConnectionDataModel* m_dataModel;      // process singleton, not owned

    static int s_dbStatus[kMaxModems][kMaxImages];
};
