#pragma once
// The NVRAM tree of the connected target: every LID of the active modem's NVRAM database,
// sorted into categories, each with its records. Reads records from the target, changes field
// values through the database, marks what changed, writes the changed records back, and
// exports and imports the marked records as NVRAM XML files (root "NVRamWorkbench", Version
// "1.0", one "NVRamData" per LID, one "Record" per marked record, one "Field" per leaf field).
//
// Everything runs on the caller's thread and finishes before it returns; progress and errors
// are reported as status texts through Signal_StatusText, on that thread. The window's read
// queue is the exception: its requests are served by one pool job (QueueRecordRead).
#include <cstdint>
#include <functional>

#include <QHash>
#include <QList>
#include <QMutex>
#include <QWaitCondition>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

#include "nvram/NvramFieldDesc.h"
#include "nvram/NvramTreeCategory.h"
#include "nvram/NvramTreeLid.h"
#include "QuilCoreNvram.h"

class QByteArray;
class QIODevice;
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
    // Writes every record whose root carries the modified mark; *count = records written,
    // *toWrite (may be null) = records marked when it began.
    bool WriteModifiedLids(int* count, int* toWrite = nullptr);
    // A front end's stop, asked before each record a write, a read of all records or an import
    // takes from or brings to the target: once it answers true the operation ends there as a
    // failure, the records before it done. None by default.
    void SetStopCheck(std::function<bool()> isStopping) { m_isStopping = std::move(isStopping); }
    bool IsStopping() const { return m_isStopping && m_isStopping(); }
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
    // The export's text composed in memory (name, the file it is meant for, for the status texts);
    // false, with its status text, when a record cannot be read or written.
    bool ExportXmlText(const QString& name, QByteArray& xml);
    // The import over a device already open for reading; name is the file it came from.
    bool ImportXmlFrom(QIODevice& file, const QString& name);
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

    // --- What the workbench window adds (NvramWorkbenchCoreView.cpp). Field handles are the
    // database's nodes; a null LID or field gives an empty answer.
    NvramTreeCategory* FindCategory(const QString& name);
    NvramTreeLid* FindLid(const QString& categoryName, const QString& lidName);
    NvramTreeCategory* CategoryAt(int i) const;
    QUIL_NVNODE GetRecordRoot(NvramTreeLid* lid, int recIndex) const;
    static int GetChildCount(QUIL_NVNODE field);
    static QUIL_NVNODE GetChild(QUIL_NVNODE field, int i);
    static QString GetFieldName(QUIL_NVNODE field);
    QString GetFieldType(QUIL_NVNODE field) const;
    // The database carries no descriptions: always empty.
    static QString GetFieldDescription(QUIL_NVNODE field);
    static QString GetFieldOffset(QUIL_NVNODE field);
    // In the field's display format, with the record's buffer once it has been read.
    QString GetFieldValueText(QUIL_NVNODE field, NvramTreeLid* lid, int recIndex) const;
    // 'C': one of GetFieldOptions; 'E': free text; 'N': not editable.
    static char GetEditKind(QUIL_NVNODE field);
    static QStringList GetFieldOptions(QUIL_NVNODE field);
    bool IsFieldModified(NvramTreeLid* lid, int recIndex, QUIL_NVNODE field) const;
    // A leaf's own format; for a structure the common format of every leaf below, 'N' when
    // they differ.
    static char GetDisplayFormat(QUIL_NVNODE field);
    static void SetDisplayFormat(QUIL_NVNODE field, char format);
    // Sets a field from a text in its display format, as SetFieldValue does with canonical ones.
    bool SetFieldDisplayValue(const QString& text, QUIL_NVNODE field, NvramTreeLid* lid, int recIndex, bool* changed,
                              bool* enclosing);
    QUIL_NVNODE GetFieldByPath(NvramTreeLid* lid, int recIndex, const QList<int>& path, bool dropLast = false) const;
    // Marks the LID modified and the record root and every field along path.
    void MarkFieldModified(NvramTreeLid* lid, int recIndex, const QList<int>& path);
    // The LID is modified while any record root carries the mark.
    static void UpdateModifiedFlag(NvramTreeLid* lid);
    static int GetSelectedRecordCount() { return MarkedRecordCount(); }
    // Frees the tree (LIDs, records, their selection) and leaves it empty.
    void ResetLidTree();
    // Queues a record read (GUI thread): the request that finds no job serving the queue starts
    // one pool job, which serves every request in the order they were queued, up to the one
    // queued as it ends, while the buttons are locked. A read clears the record's modified marks before it returns, so marks set
    // afterwards (by an import) stay.
    void QueueRecordRead(NvramTreeLid* lid, int recIndex, bool force);
    // Blocks until the read queue's job has ended (an owner about to free the tree).
    void WaitForReadQueue();
    // Asks the window (Signal_AskYesNoMsg) whether to go on after a failed read or write and
    // blocks the calling worker until Slot_YesNoMsgResult answers. No ends the stress test.
    bool AskContinue(NvramTreeLid* lid, int recIndex, bool isRead);
    // Reads every record of every LID (forced) and writes each one it read back.
    void RunStressTest();
    // Writes every modified record (WriteModifiedLids) and reports by Signal_WriteAllEnd; run
    // as a pool job while the window is locked.
    void WriteAllModifications();

signals:
    void Signal_WriteAllEnd(bool isOk, int count);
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
    // SetFieldValue on a UTF-8 text.
    bool SetFieldValueText(const char* value, QUIL_NVNODE node, NvramTreeLid* lid, int recIndex, bool* changed,
                           unsigned char* extra);
    // CollectFields; withValues false leaves m_value empty (the import checks names, types and
    // sizes only, and sets the values itself). Descriptors are taken from spare (may be null)
    // before new ones are made; *alternatives (may be null) is set when a union was passed.
    void CollectFieldsOf(QList<NvramFieldDesc*>* out, NvramTreeLid* lid, int recIndex, bool isTop,
                         QList<int>* indexPath, QUIL_NVNODE node, QString prefix, bool withValues,
                         QList<NvramFieldDesc*>* spare = nullptr, bool* alternatives = nullptr);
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
    QMutex m_mutex;                         // guards m_pendingReads
    struct SReadRequest {
        NvramTreeLid* lid;
        int recIndex;
        bool force;
    };
    QList<SReadRequest> m_pendingReads;
    bool m_isServingReads = false;  // a job serves m_pendingReads; guarded by m_mutex
    QWaitCondition m_readsServed;
    void ServeReadQueue();

    std::function<bool()> m_isStopping;
    QHash<const char*, QString> m_textCache;
    QVector<QString> m_sizeTexts;
};
