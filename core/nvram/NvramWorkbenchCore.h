#pragma once
// The NVRAM tree of the connected target: every LID of the active modem's NVRAM database,
// sorted into categories, each with its records. Reads records from the target, changes field
// values through the database, marks what changed, writes the changed records back, and
// exports and imports the marked records as NVRAM XML files (root "NVRamWorkbench", Version
// "1.0", one "NVRamData" per LID, one "Record" per marked record, one "Field" per leaf field).
//
// Everything runs on the caller's thread and finishes before it returns; progress and errors
// are reported as status texts through Signal_StatusText, on that thread. No lock is taken.
#include <cstdint>

#include <QHash>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QVector>

#include "nvram/NvramFieldDesc.h"
#include "nvram/NvramTreeCategory.h"
#include "nvram/NvramTreeLid.h"
#include "QuilCoreNvram.h"

class QXmlStreamReader;
class QXmlStreamWriter;

class NvramWorkbenchCore : public QObject {
    Q_OBJECT
public:
    // Answer of a record read or write that had nothing to do: read before, or nothing to write.
    static constexpr int kNothingToDo = 30;

    explicit NvramWorkbenchCore(QObject* parent = nullptr);
    ~NvramWorkbenchCore() override;
    NvramWorkbenchCore(const NvramWorkbenchCore&) = delete;
    NvramWorkbenchCore& operator=(const NvramWorkbenchCore&) = delete;

    // Clears the tree, releases the previous database and opens the one of dbStatus (the status
    // the modem database load gave); true when a handle was obtained.
    bool OpenNvramDb(int dbStatus);
    // Rebuilds the tree from the open database; null when none is open or it is not valid.
    QList<NvramTreeCategory*>* InitLidTree();
    QList<NvramTreeCategory*>* LidTree() { return &m_lidTree; }
    // Opens the LID in the database and creates its record entries, once.
    void InitLid(NvramTreeLid* lid);
    // Reads one record from the target; kNothingToDo when it was read before and force is false.
    int ReadLidRecord(NvramTreeLid* lid, int recIndex, bool force);
    // Reads (forced) every record, or only the marked records of the LIDs opened so far.
    bool ReadAllLidRecords(bool onlyMarked);
    // Sets one field of a record's buffer from text (the record's buffer when it has one).
    // *changed (may be null): accepted and the node's value text differs from before. extra
    // (may be null) receives 1 when the node's subtree changed (an alternative switch).
    bool SetFieldValue(const QString& value, QUIL_NVNODE node, NvramTreeLid* lid, int recIndex, bool* changed,
                       unsigned char* extra);
    // Writes every record whose root carries the modified mark; *count = records written.
    bool WriteModifiedLids(int* count);
    // Writes one record from its buffer; kNothingToDo when it has none.
    int WriteLidRecord(NvramTreeLid* lid, int recIndex);
    // Appends the record's leaf fields (node null: the record's root). The caller owns them.
    void CollectFields(QList<NvramFieldDesc*>* out, NvramTreeLid* lid, int recIndex, bool isTop,
                       QList<int>* indexPath, QUIL_NVNODE node, QString prefix);

    // Writes the marked records to path (written in full or not at all).
    bool ExportXml(QString path);
    // Reads path into the record buffers, checking every element against the database. Nothing
    // reaches the target: a later WriteModifiedLids writes what the import changed.
    bool ImportXml(QString path);
    static bool ExportToFile(NvramWorkbenchCore* core, QString path) { return core->ExportXml(path); }
    static bool ImportFromFile(NvramWorkbenchCore* core, QString path) { return core->ImportXml(path); }

    void ClearLidList(QList<NvramTreeCategory*>* list);
    void RemoveEmptyCategories(QList<NvramTreeCategory*>* list);
    void MakeStatusText(QString* out, const char* prefix, QString* lidName, int recIndex, const char* suffix);
    void ClearModifiedMarks(NvramTreeLid* lid, int recIndex, QUIL_NVNODE node);

    // Marks or unmarks a record for the next export and marked-only read.
    void SetRecordMark(NvramTreeLid* lid, int recIndex, bool marked);
    // The LID of that name in any category; null when the tree has none.
    NvramTreeLid* FindLid(const QString& name);
    // Records marked in the whole process.
    static int MarkedRecordCount();

signals:
    void Signal_UpdateLidTreeModifiedColor();
    void Signal_StatusText(QString txt);
    void Signal_LockUI(bool lock);
    void Signal_LockButtons(bool lock);
    void Signal_ReadNvramEnd(NvramTreeLid* pLid, int recIndex);
    void Signal_ImportEnd();
    void Signal_StressTestEnd();
    void Signal_AskYesNoMsg(QString txt);
    void Signal_YesNoMsgResult();

public slots:
    void Slot_YesNoMsgResult(bool isYes);

private:
    struct SImportState;

    bool ImportFrom(QXmlStreamReader& reader, SImportState& state);
    // CollectFields; withValues false leaves m_value empty (the import checks names, types and
    // sizes only, and sets the values itself).
    void CollectFieldsOf(QList<NvramFieldDesc*>* out, NvramTreeLid* lid, int recIndex, bool isTop,
                         QList<int>* indexPath, QUIL_NVNODE node, QString prefix, bool withValues);
    bool TrySelectAlternative(const QString& fileName, const NvramFieldDesc& expected, NvramTreeLid* lid,
                              int recIndex);
    bool EndImport(const QString& text);
    bool WriteRecordXml(QXmlStreamWriter& writer, NvramTreeLid* lid, int recIndex);
    QUIL_NVNODE NodeAt(NvramTreeLid* lid, int recIndex, const QList<int>& indexPath);
    std::uint8_t* BufferOf(NvramTreeLid* lid, int recIndex) const;
    // The database's fixed texts (names, type texts) live as long as their LID handle: they are
    // converted once per tree.
    const QString& CachedText(const char* text);
    const QString& SizeText(int size);
    void ClearTextCache();

    QUIL_NVDB m_nvramDb = nullptr;
    QList<NvramTreeCategory*> m_lidTree;
    std::int32_t m_lastCategoryIndex = 0;
    bool m_isYes = false;
    QList<NvramTreeLid*> m_stressTestLids;  // the workbench window's stress test; unused here
    QMutex m_mutex;                         // the workbench window's; not taken here

    QHash<const char*, QString> m_textCache;
    QVector<QString> m_sizeTexts;
};
