// NVRAM XML export and import of the workbench core.
#include <cstring>
#include "nvram/NvramLogging.h"

#include <QBuffer>
#include <QDebug>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include "common/AtomicFileWrite.h"
#include "nvram/NvramWorkbenchCore.h"

namespace {

const QString kRoot = QStringLiteral("NVRamWorkbench");
const QString kLidElement = QStringLiteral("NVRamData");
const QString kRecordElement = QStringLiteral("Record");
const QString kFieldElement = QStringLiteral("Field");
const QString kVersionAttr = QStringLiteral("Version");
const QString kLidAttr = QStringLiteral("LID");
const QString kRecIdAttr = QStringLiteral("RecID");
const QString kNameAttr = QStringLiteral("Name");
const QString kTypeAttr = QStringLiteral("Type");
const QString kSizeAttr = QStringLiteral("Size");
const QString kValAttr = QStringLiteral("Val");
const QString kDtAttr = QStringLiteral("DT");

// A Field element's attributes, found in one pass: looked up by name, each would be a search
// of the list, and an import reads them for every field of every record.
struct SFieldAttributes {
    explicit SFieldAttributes(const QXmlStreamAttributes& attributes)
    {
        for (const QXmlStreamAttribute& attribute : attributes) {
            const QStringRef key = attribute.qualifiedName();
            // XML allows an attribute once per element (the reader refuses a second): the first
            // of a name is the one.
            if (key == kNameAttr)
                Take(&name, &hasName, attribute);
            else if (key == kTypeAttr)
                Take(&type, &hasType, attribute);
            else if (key == kSizeAttr)
                Take(&size, &hasSize, attribute);
            else if (key == kValAttr)
                Take(&value, &hasValue, attribute);
            else if (key == kDtAttr)
                Take(&dt, &hasDt, attribute);
        }
    }
    static void Take(QStringRef* to, bool* taken, const QXmlStreamAttribute& attribute)
    {
        if (!*taken)
            *to = attribute.value();
        *taken = true;
    }
    QStringRef name, type, size, value, dt;
    bool hasName = false, hasType = false, hasSize = false, hasValue = false, hasDt = false;
};

// The UTF-8 bytes of a value text: on the stack for the short ASCII texts fields hold.
class CUtf8Text {
public:
    explicit CUtf8Text(const QStringRef& text)
    {
        const int length = text.size();
        if (length < static_cast<int>(sizeof m_inline)) {
            const QChar* chars = text.unicode();
            int i = 0;
            for (; i < length && chars[i].unicode() < 0x80; ++i)
                m_inline[i] = static_cast<char>(chars[i].unicode());
            if (i == length) {
                m_inline[length] = '\0';
                m_text = m_inline;
                return;
            }
        }
        m_bytes = text.toUtf8();
        m_text = m_bytes.constData();
    }
    const char* Text() const { return m_text; }

private:
    char m_inline[256];
    QByteArray m_bytes;
    const char* m_text = nullptr;
};

// Records between two progress texts of an import.
constexpr int kImportProgressBlock = 64;

QString Seconds(const QElapsedTimer& clock)
{
    return QString::number(clock.elapsed() / 1000);
}

}  // namespace

// What the import keeps between elements.
struct NvramWorkbenchCore::SImportState {
    NvramTreeLid* lid = nullptr;
    int recIndex = -1;     // the current Record
    bool inLid = false;     // between <NVRamData> and </NVRamData>
    bool inRecord = false;  // between <Record> and </Record>
    QList<NvramFieldDesc*> expected;
    // Descriptors of earlier records, filled again for the next: an import of thousands of
    // records would otherwise allocate and free every field's descriptor once per record.
    QList<NvramFieldDesc*> spare;
    int taken = 0;     // Field elements of the current Record
    int position = 0;  // in expected
    int records = 0;   // Record elements so far, for the progress texts
    // The LID whose records all share `expected`: one without unions, whose every record has the
    // same fields. Null when the next record collects its own.
    NvramTreeLid* sharedLid = nullptr;
    QUIL_NVNODE root = nullptr;  // of the current Record, once asked

    ~SImportState()
    {
        qDeleteAll(expected);
        qDeleteAll(spare);
    }
    void ClearExpected()
    {
        spare.append(expected);
        expected.clear();
        sharedLid = nullptr;
    }
};

// --- Export --------------------------------------------------------------------------------

bool NvramWorkbenchCore::WriteRecordXml(QXmlStreamWriter& writer, NvramTreeLid* lid, int recIndex)
{
    writer.writeStartElement(kRecordElement);
    writer.writeAttribute(kRecIdAttr, QString::number(recIndex + 1));
    QList<NvramFieldDesc*> fields;
    CollectFields(&fields, lid, recIndex, true, nullptr, nullptr, QString());
    for (const NvramFieldDesc* field : fields) {
        writer.writeEmptyElement(kFieldElement);
        writer.writeAttribute(kNameAttr, field->m_name);
        writer.writeAttribute(kTypeAttr, field->m_type);
        writer.writeAttribute(kSizeAttr, field->m_size);
        writer.writeAttribute(kValAttr, field->m_value);
    }
    qDeleteAll(fields);
    writer.writeEndElement();
    return !writer.hasError();
}

bool NvramWorkbenchCore::ExportXml(QString path)
{
    emit Signal_LockUI(true);
    QElapsedTimer clock;
    clock.start();
    emit Signal_StatusText(QStringLiteral("Exporting ") + path + QStringLiteral("......"));

    // Composed in memory and put in place only when complete and on disk: a failed export
    // leaves the file that was there (or none), never a cut or empty one.
    // A folder of the path that is not there yet is made; the reason follows the failure.
    const QFileInfo target(path);
    QString folderError;
    if (path.isEmpty() || (target.exists() && !target.isFile()) || !QuilMakeFolderOf(path, &folderError)) {
        const QString reason = path.isEmpty() ? QString()
                               : !folderError.isEmpty() ? QStringLiteral(" ") + folderError
                                                        : QStringLiteral(" It is not a regular file.");
        emit Signal_StatusText(QStringLiteral("Failed to open ") + path + QStringLiteral(".") + reason);
        emit Signal_LockUI(false);
        return false;
    }
    QByteArray xml;
    if (!ExportXmlText(path, xml))
        return false;
    QString error;
    if (!QuilWriteFileAtomically(path, xml, &error)) {
        emit Signal_StatusText(QStringLiteral("Failed to write ") + path + QStringLiteral(". ") + error);
        emit Signal_LockUI(false);
        return false;
    }

    emit Signal_StatusText(path + QStringLiteral(" has been exported. (") + Seconds(clock) + QStringLiteral(" sec.)"));
    qCDebug(lcNvram) << "[user] Export NVRAM Done";
    emit Signal_LockUI(false);
    return true;
}

bool NvramWorkbenchCore::ExportXmlText(const QString& path, QByteArray& xml)
{
    xml.clear();
    QBuffer file(&xml);
    file.open(QIODevice::WriteOnly);
    auto fail = [&](const QString& text) {
        if (!text.isEmpty())
            emit Signal_StatusText(text);
        emit Signal_LockUI(false);
        return false;
    };

    QXmlStreamWriter writer(&file);
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(-1);  // one tab per level
    writer.writeStartDocument();
    writer.writeStartElement(kRoot);
    writer.writeAttribute(kVersionAttr, QStringLiteral("1.0"));
    for (NvramTreeCategory* category : m_lidTree) {
        for (NvramTreeLid* lid : category->m_lids) {
            bool opened = false;
            for (int i = 0; i < static_cast<int>(lid->m_records.size()); ++i) {
                if (!lid->m_records[static_cast<std::size_t>(i)]->m_isMarked)
                    continue;
                if (!opened) {
                    writer.writeStartElement(kLidElement);
                    writer.writeAttribute(kLidAttr, lid->m_name);
                    opened = true;
                }
                if (!lid->m_records[static_cast<std::size_t>(i)]->m_buffer) {
                    const int read = ReadLidRecord(lid, i, false);
                    if (read != 0 && read != kNothingToDo)
                        return fail(QStringLiteral("Failed to export ") + path + QStringLiteral("."));
                }
                QString text;
                MakeStatusText(&text, "Exporting", &lid->m_name, i, "......");
                emit Signal_StatusText(text);
                if (!WriteRecordXml(writer, lid, i))
                    return fail(QStringLiteral("Failed to write ") + path + QStringLiteral("."));
            }
            if (opened)
                writer.writeEndElement();
        }
    }
    writer.writeEndElement();
    writer.writeEndDocument();
    if (writer.hasError())
        return fail(QStringLiteral("Failed to write ") + path + QStringLiteral(". "));
    return true;
}

// --- Import --------------------------------------------------------------------------------

bool NvramWorkbenchCore::EndImport(const QString& text)
{
    emit Signal_StatusText(text);
    emit Signal_LockUI(false);
    emit Signal_ImportEnd();
    return false;
}

bool NvramWorkbenchCore::TrySelectAlternative(const QString& fileName, const NvramFieldDesc& expected,
                                              NvramTreeLid* lid, int recIndex)
{
    QString rest = fileName;
    QUIL_NVNODE parent = QuilCore_NvDb_GetRecordRoot(lid->m_lidHandle, recIndex);
    QUIL_NVNODE target = nullptr;
    QString kept;
    for (int index : expected.m_indexPath) {
        QUIL_NVNODE child = QuilCore_NvDb_GetChild(parent, index);
        if (child == nullptr)
            return false;
        const bool isArray =
            QuilCore_NvDb_GetChildCount(child) > 0 &&
            std::strncmp(QuilCore_NvDb_GetValueText(m_nvramDb, child, BufferOf(lid, recIndex)), "array [", 7) == 0;
        if (!isArray) {
            const QString name = QString::fromLatin1(QuilCore_NvDb_GetNodeName(child));
            if (rest.startsWith(name + QLatin1Char('.'))) {
                rest = rest.mid(name.size() + 1);
            } else {
                // The file names another member here: the node above may switch to it.
                kept = rest.left(rest.indexOf(QLatin1Char('.')));
                target = parent;
                break;
            }
        }
        parent = child;
    }
    if (target == nullptr || QuilCore_NvDb_GetChildCount(target) == 0 || QuilCore_NvDb_GetAlternativeCount(target) == 0)
        return false;
    // Without a record buffer: the switch changes the tree, not the record's bytes.
    return QuilCore_NvDb_SetValue(nullptr, nullptr, m_nvramDb, target, kept.toUtf8().constData()) != 0;
}

bool NvramWorkbenchCore::ImportXml(QString path)
{
    QFile file(path);
    // A directory, a pipe or a device is not an NVRAM file (and a pipe could block for ever).
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        emit Signal_LockUI(true);
        emit Signal_StatusText(QStringLiteral("Importing ") + path + QStringLiteral("......"));
        return EndImport(QStringLiteral("ERROR: failed to open ") + path + QStringLiteral("."));
    }
    return ImportXmlFrom(file, path);
}

bool NvramWorkbenchCore::ImportXmlFrom(QIODevice& file, const QString& path)
{
    emit Signal_LockUI(true);
    QElapsedTimer clock;
    clock.start();
    emit Signal_StatusText(QStringLiteral("Importing ") + path + QStringLiteral("......"));

    for (NvramTreeCategory* category : m_lidTree) {
        for (NvramTreeLid* lid : category->m_lids) {
            for (int i = 0; i < static_cast<int>(lid->m_records.size()); ++i)
                SetRecordMark(lid, i, false);
        }
    }

    QXmlStreamReader reader(&file);
    SImportState state;
    if (!ImportFrom(reader, state))
        return false;

    emit Signal_StatusText(path + QStringLiteral(" has been imported. (") + Seconds(clock) + QStringLiteral(" sec.)"));
    emit Signal_LockUI(false);
    emit Signal_ImportEnd();
    return true;
}

bool NvramWorkbenchCore::ImportFrom(QXmlStreamReader& reader, SImportState& state)
{
    auto lineError = [&](const char* ending) {
        return EndImport(QStringLiteral("ERROR (line") + QString::number(reader.lineNumber()) + QStringLiteral("): ") +
                         QLatin1String(ending));
    };
    auto tooFew = [&]() { return state.taken < state.expected.size(); };

    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::EndElement) {
            // A Record or Field belongs inside the element before it, never after its end.
            if (reader.name() == kLidElement)
                state.inLid = state.inRecord = false;
            else if (reader.name() == kRecordElement)
                state.inRecord = false;
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        const QStringRef element = reader.name();
        if (element == kLidElement) {
            if (tooFew())
                return lineError("too few fields.");
            state.ClearExpected();
            state.taken = 0;
            state.recIndex = -1;
            state.root = nullptr;
            state.inRecord = false;
            const QString name = reader.attributes().value(kLidAttr).toString();
            NvramTreeLid* found = nullptr;
            const int count = m_lidTree.size();
            const int start = (m_lastCategoryIndex >= 0 && m_lastCategoryIndex < count) ? m_lastCategoryIndex : 0;
            for (int step = 0; step < count && found == nullptr; ++step) {
                const int c = (start + step) % count;
                found = m_lidTree.at(c)->FindLidByName(name);
                if (found)
                    m_lastCategoryIndex = c;
            }
            if (found == nullptr)
                return lineError("incorrect LID.");
            state.lid = found;
            state.inLid = true;
            InitLid(found);
            if (found->m_lidHandle == nullptr)
                return lineError("incorrect LID.");
        } else if (element == kRecordElement) {
            if (tooFew())
                return lineError("too few fields.");
            const bool shared = state.lid != nullptr && state.lid == state.sharedLid;
            if (!shared)
                state.ClearExpected();
            state.taken = 0;
            if (state.lid == nullptr || !state.inLid)
                return lineError("Record outside NVRamData.");
            bool ok = false;
            const QStringRef recId = reader.attributes().value(kRecIdAttr);
            const int id = recId.toInt(&ok, 10);
            if (!ok || recId.startsWith(QLatin1Char('+')) || id < 1 || id > static_cast<int>(state.lid->m_records.size()))
                return lineError("RecID is invalid.");
            const int index = id - 1;
            state.recIndex = index;
            state.root = nullptr;
            if (IsStopping()) {
                QString text;
                const QByteArray prefix = "ERROR (line" + QByteArray::number(reader.lineNumber()) +
                                          "): the import was stopped before";
                MakeStatusText(&text, prefix.constData(), &state.lid->m_name, index, ".");
                return EndImport(text);
            }
            state.inRecord = true;
            SetRecordMark(state.lid, index, true);
            const int read = ReadLidRecord(state.lid, index, false);
            if (read != 0 && read != kNothingToDo) {
                QString text;
                const QByteArray prefix = "ERROR (line" + QByteArray::number(reader.lineNumber()) + "): failed to read";
                MakeStatusText(&text, prefix.constData(), &state.lid->m_name, index, ".");
                return EndImport(text);
            }
            // Progress a block of records at a time: a text and a signal for each record cost
            // as much as reading its fields.
            if (state.records++ % kImportProgressBlock == 0) {
                QString text;
                MakeStatusText(&text, "Importing", &state.lid->m_name, index, "......");
                emit Signal_StatusText(text);
            }
            if (!shared) {
                QList<int> indexPath;
                bool alternatives = false;
                CollectFieldsOf(&state.expected, state.lid, index, true, &indexPath, nullptr, QString(), false,
                                &state.spare, &alternatives);
                // Without a union every record of the LID has these very fields (names, types,
                // sizes and places), and the next record takes them as they are.
                if (!alternatives)
                    state.sharedLid = state.lid;
            }
            state.position = 0;
        } else if (element == kFieldElement) {
            if (state.recIndex < 0 || !state.inRecord)
                return lineError("Field outside Record.");
            ++state.taken;
            const SFieldAttributes attributes(reader.attributes());
            const QStringRef name = attributes.name;
            // Each switch must bring the expected name closer; one that changes nothing ends it.
            for (int switches = 0;; ++switches) {
                if (state.position >= state.expected.size())
                    return lineError("too many fields.");
                const NvramFieldDesc* expected = state.expected.at(state.position);
                if (name == expected->m_name)
                    break;
                const QString before = expected->m_name;
                state.sharedLid = nullptr;
                if (switches >= 16 || !TrySelectAlternative(name.toString(), *expected, state.lid, state.recIndex))
                    return lineError("Name does not match.");
                state.ClearExpected();
                QList<int> indexPath;
                CollectFieldsOf(&state.expected, state.lid, state.recIndex, true, &indexPath, nullptr, QString(), false,
                                &state.spare);
                if (state.position < state.expected.size() && state.expected.at(state.position)->m_name == before)
                    return lineError("Name does not match.");
            }
            const NvramFieldDesc* expected = state.expected.at(state.position);
            if (attributes.hasDt) {
                const QStringRef dt = attributes.dt;
                if (dt == QLatin1String("BIT")) {
                    if (expected->m_type != QLatin1String("bit field"))
                        return lineError("field type does not match.");
                } else {
                    bool ok = false;
                    const int bits = dt.mid(1).toInt(&ok, 10);
                    if (!ok || bits != 8 * expected->m_size.toInt())
                        return lineError("field size does not match.");
                }
            } else {
                if (attributes.type != expected->m_type)
                    return lineError("Type does not match.");
                if (attributes.size != expected->m_size)
                    return lineError("Size does not match.");
            }
            // The record's root once per record: asking the database for it takes its lock.
            if (state.root == nullptr)
                state.root = QuilCore_NvDb_GetRecordRoot(state.lid->m_lidHandle, state.recIndex);
            QUIL_NVNODE node = state.root;
            for (int i : expected->m_indexPath)
                node = QuilCore_NvDb_GetChild(node, i);
            bool changed = false;
            if (node == nullptr || !SetFieldValueText(CUtf8Text(attributes.value).Text(), node, state.lid,
                                                      state.recIndex, &changed, nullptr))
                return lineError("Val is invalid.");
            if (changed) {
                state.lid->m_isModified = true;
                QUIL_NVNODE mark = QuilCore_NvDb_GetRecordRoot(state.lid->m_lidHandle, state.recIndex);
                QuilCore_NvDb_SetModifiedMark(state.lid->m_lidHandle, state.recIndex, mark, 1);
                for (int i : expected->m_indexPath) {
                    mark = QuilCore_NvDb_GetChild(mark, i);
                    QuilCore_NvDb_SetModifiedMark(state.lid->m_lidHandle, state.recIndex, mark, 1);
                }
            }
            ++state.position;
        }
    }
    if (reader.hasError())
        return EndImport(QStringLiteral("ERROR (line") + QString::number(reader.lineNumber()) + QStringLiteral("): ") +
                         reader.errorString());
    if (tooFew())
        return lineError("too few fields.");
    return true;
}
