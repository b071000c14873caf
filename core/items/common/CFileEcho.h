#pragma once
// What an item keeps of a file it loaded, told by its own Export of what it then holds (the
// echo): a text the item holds as another number (a word wrapped to the other sign, one held at
// the record's end) comes back a whole unit or more away from the file's, or with the other sign;
// a text finer than the record's step comes back rounded to it, which is the value it stands for.
// A page's Import and the console's restore judge a load by this one rule: a file with such a
// text is refused, each such text named by its key and what it would be held as, and nothing of
// the file is written.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

#include <string>

class TIniFile;

class CFileEcho {
public:
    // A key of a file as "[SECTION] KEY" names it in a refusal, with the entry of a list ("item
    // N", 1 first) where the key holds several.
    static QString KeyName(const QByteArray& section, const QByteArray& key, int entry, int entries);
    // The sections and keys of the file at `path`, in its order (none when it cannot be read).
    static QVector<QPair<QByteArray, QByteArray>> FileKeys(const QString& path);
    // A file's keys as FileKeys reads them, with where each run of keys under one section name
    // starts: a restore reads its file's keys once, for all its items, and judges each item's
    // echo only on the runs of the sections the echo holds.
    struct SFileKeys {
        QVector<QPair<QByteArray, QByteArray>> keys;
        QVector<int> runStarts;  // in the file's order; a run ends where the next starts
        bool isRead = false;     // set once the keys are those of the file
    };
    static SFileKeys IndexedKeys(QVector<QPair<QByteArray, QByteArray>> keys);
    // A key's list text's entries, each without its blanks.
    static QList<QByteArray> Entries(const std::string& text);

    // Why each text of `file` (read from `path`) is one its item holds as another number, as
    // "[SECTION] KEY item N: "TEXT" is outside what its box takes (it would be held as HELD)", in
    // the file's order; keys `echo` (the item's Export after the load) does not write are not the
    // item's and are left alone. Empty when the item holds every text as the number it says.
    static QStringList Refusals(const QString& path, TIniFile* file, TIniFile* echo);
    // The same judgement on the file's keys as FileKeys read them: a restore reads its file's keys
    // once and judges each item's echo on them. A section the echo lacks is passed over whole.
    static QStringList Refusals(const QVector<QPair<QByteArray, QByteArray>>& keys, TIniFile* file, TIniFile* echo);
    static QStringList Refusals(const SFileKeys& keys, TIniFile* file, TIniFile* echo);
    // The one refusal of a load: "The file "PATH" cannot be read: REASON; REASON; nothing was
    // imported." Up to kNamedReasons reasons are named, the count of the others after them.
    static QString RefusalText(const QString& path, const QStringList& reasons);
    static constexpr int kNamedReasons = 12;

private:
    // Judges one key of the file against the echo, adding a reason for each entry held as
    // another number.
    static void JudgeKey(const QPair<QByteArray, QByteArray>& key, TIniFile* file, TIniFile* echo, QStringList* reasons);
};
