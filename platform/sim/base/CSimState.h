#pragma once
// What the simulated target remembers between runs: a store of section/key/value texts plus
// named binary records. With a state folder every change is written at once (atomically), made
// under a lock on the folder to the values the folder holds at that moment, so that programs
// sharing the folder lose none of each other's changes; without one the state lives in memory
// only.
//
// Layout of the folder: "target-state.ini" (the values, sections as given by their users) and
// "records/<name>" (one file per binary record, for data too large or too binary for the INI
// file, such as NVRAM records or calibration data).
#include <functional>

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

class CSimState {
public:
    static constexpr int kFormatVersion = 1;

    // Switches to folder (empty = memory only) and loads what it holds. The folder is created
    // when missing. False with error when it cannot be used; the state is then memory only.
    bool Open(const QString& folder, QString* error);
    QString Folder() const { return m_folder; }

    QString Value(const QString& section, const QString& key, const QString& def = QString()) const;
    int IntValue(const QString& section, const QString& key, int def) const;
    bool Contains(const QString& section, const QString& key) const;
    QStringList Keys(const QString& section) const;
    // Sets the value and saves. Values are single-line texts; false for a line break.
    bool SetValue(const QString& section, const QString& key, const QString& value);
    bool SetIntValue(const QString& section, const QString& key, int value);
    void Remove(const QString& section, const QString& key);
    // Runs change (reads and SetValue calls) as one step: with the folder locked, on the values
    // read afresh from the folder, saved once at the end. Steps may nest.
    bool Update(const std::function<void()>& change);
    // Adds delta to an integer value (0 when missing) as one step.
    bool AddToIntValue(const QString& section, const QString& key, int delta);

    // Binary records; names are relative paths of letters, digits and "._-/" without "..".
    bool WriteRecord(const QString& name, const QByteArray& data, QString* error = nullptr);
    bool ReadRecord(const QString& name, QByteArray* data) const;
    QStringList RecordNames() const;
    // A record the target serves from its starting data (never written, or written at another
    // size): with QUIL_SIM_KEEP_SERVED set and a state folder, that data is kept in
    // "served/<size>/<name>" until the record is written, so a test can tell what the handset
    // held before a record was first written (`Held`).
    void KeepServed(const QString& name, const QByteArray& data) const;
    // Whether KeepServed would keep data of the record now: a command that needs only the size of
    // a fresh record makes its data only then.
    bool KeepsServed(const QString& name) const;

    // What the handset of a state folder holds, read without opening it: its values, its written
    // records and the starting data it served of records (kept by KeepServed).
    struct SHeld {
        QMap<QString, QMap<QString, QString>> values;
        QMap<QString, QByteArray> records;
        QMap<QString, QList<QByteArray>> served;  // a name's data at each size it was served
    };
    static SHeld Held(const QString& folder);

    // Writes the values file (as one step, see Update); true when memory only.
    bool Save(QString* error = nullptr);
    QString LastError() const { return m_lastError; }

    static bool IsValidRecordName(const QString& name);

private:
    using Values = QMap<QString, QMap<QString, QString>>;
    static bool ReadValues(const QString& path, Values* values, QString* error);
    bool WriteValues(QString* error);
    QString StateFilePath() const;
    QString RecordPath(const QString& name) const;

    QString m_folder;
    Values m_values;
    int m_updateDepth = 0;
    bool m_dirty = false;
    QMap<QString, QByteArray> m_memoryRecords;
    QString m_lastError;
};
