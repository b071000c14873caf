#include "sim/base/CSimState.h"

#include <optional>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "sim/base/CSimFiles.h"
#include "sim/base/SimIni.h"
#include "QuilOwnFile.h"

#include <unistd.h>

namespace {
const char kStateFileName[] = "target-state.ini";
const char kRecordsFolder[] = "records";
const char kServedFolder[] = "served";
const char kFormatSection[] = "State";
const char kFormatKey[] = "Format";
}  // namespace

bool CSimState::Open(const QString& folder, QString* error)
{
    m_folder.clear();
    m_values.clear();
    m_memoryRecords.clear();
    m_lastError.clear();
    if (folder.isEmpty())
        return true;
    // What the folder holds becomes the handset's NVRAM and calibration: it is the user's own
    // that nobody else may write, reached through folders and links nobody else may change
    // (QuilOwnFile.h), made 0700 where missing, so its path keeps naming it for the run.
    quilfiles::SWalk walk;
    walk.make = true;
    std::string why;
    std::string above;
    const int fd = quilfiles::WalkToFolder(QFile::encodeName(folder).toStdString(), walk, &why, &above);
    if (fd < 0) {
        *error = QStringLiteral("state folder '%1' is refused: %2")
                     .arg(folder, QString::fromLocal8Bit(quilfiles::RefusalText(why, above).c_str()));
        return false;
    }
    ::close(fd);
    CSimFiles::FolderLock lock(folder);
    if (!ReadValues(CSimFiles::Join(folder, QString::fromLatin1(kStateFileName)), &m_values, error))
        return false;
    m_folder = folder;
    return true;
}

bool CSimState::ReadValues(const QString& path, Values* values, QString* error)
{
    values->clear();
    if (!QFile::exists(path))
        return true;
    if (!CSimFiles::IsRegularFile(path)) {
        *error = QStringLiteral("state file '%1' is not a regular file").arg(path);
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("state file '%1' cannot be read (%2)").arg(path, file.errorString());
        return false;
    }
    const QByteArray text = file.readAll();
    CSimpleIniCaseA ini(true, false, false);
    if (ini.LoadData(text.constData(), static_cast<size_t>(text.size())) < 0) {
        *error = QStringLiteral("state file '%1' is not readable INI text").arg(path);
        return false;
    }
    CSimpleIniCaseA::TNamesDepend sections;
    ini.GetAllSections(sections);
    for (const auto& section : sections) {
        CSimpleIniCaseA::TNamesDepend keys;
        ini.GetAllKeys(section.pItem, keys);
        for (const auto& key : keys) {
            const char* value = ini.GetValue(section.pItem, key.pItem, "");
            (*values)[QString::fromUtf8(section.pItem)][QString::fromUtf8(key.pItem)] = QString::fromUtf8(value);
        }
    }
    return true;
}

bool CSimState::Update(const std::function<void()>& change)
{
    // Another program may have changed the folder since this one last looked: the outermost
    // step makes its change to what the folder holds now, under its lock, so neither program
    // loses an update.
    std::optional<CSimFiles::FolderLock> lock;
    if (m_updateDepth == 0 && !m_folder.isEmpty()) {
        lock.emplace(m_folder);
        Values current;
        QString error;
        if (ReadValues(StateFilePath(), &current, &error))
            m_values = current;
    }
    ++m_updateDepth;
    change();
    --m_updateDepth;
    if (m_updateDepth > 0 || !m_dirty)
        return true;
    m_dirty = false;
    return WriteValues(nullptr);
}

bool CSimState::AddToIntValue(const QString& section, const QString& key, int delta)
{
    bool ok = true;
    const bool saved = Update([&] { ok = SetIntValue(section, key, IntValue(section, key, 0) + delta); });
    return ok && saved;
}

QString CSimState::Value(const QString& section, const QString& key, const QString& def) const
{
    const auto sectionIt = m_values.constFind(section);
    if (sectionIt == m_values.cend())
        return def;
    const auto keyIt = sectionIt->constFind(key);
    return keyIt == sectionIt->cend() ? def : *keyIt;
}

int CSimState::IntValue(const QString& section, const QString& key, int def) const
{
    bool ok = false;
    const int value = Value(section, key).toInt(&ok, 10);
    return ok ? value : def;
}

bool CSimState::Contains(const QString& section, const QString& key) const
{
    return m_values.value(section).contains(key);
}

QStringList CSimState::Keys(const QString& section) const
{
    return m_values.value(section).keys();
}

bool CSimState::SetValue(const QString& section, const QString& key, const QString& value)
{
    auto hasBreak = [](const QString& text) {
        return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
    };
    if (section.isEmpty() || key.isEmpty() || hasBreak(section) || hasBreak(key) || hasBreak(value) ||
        section.contains(QLatin1Char(']')) || key.contains(QLatin1Char('=')))
        return false;
    return Update([&] {
        QString& slot = m_values[section][key];
        if (slot == value && !value.isEmpty())
            return;
        slot = value;
        m_dirty = true;
    });
}

bool CSimState::SetIntValue(const QString& section, const QString& key, int value)
{
    return SetValue(section, key, QString::number(value));
}

void CSimState::Remove(const QString& section, const QString& key)
{
    Update([&] {
        auto it = m_values.find(section);
        if (it == m_values.end() || it->remove(key) == 0)
            return;
        if (it->isEmpty())
            m_values.erase(it);
        m_dirty = true;
    });
}

bool CSimState::IsValidRecordName(const QString& name)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_.\\-]+(/[A-Za-z0-9_.\\-]+)*$"));
    if (!pattern.match(name).hasMatch())
        return false;
    for (const QString& part : name.split(QLatin1Char('/'))) {
        if (part == QLatin1String(".") || part == QLatin1String(".."))
            return false;
    }
    return true;
}

bool CSimState::WriteRecord(const QString& name, const QByteArray& data, QString* error)
{
    if (!IsValidRecordName(name)) {
        if (error)
            *error = QStringLiteral("bad record name '%1'").arg(name);
        return false;
    }
    if (m_folder.isEmpty()) {
        m_memoryRecords[name] = data;
        return true;
    }
    const QString path = RecordPath(name);
    if (!CSimFiles::EnsurePrivateFolder(QFileInfo(path).absolutePath())) {
        if (error)
            *error = QStringLiteral("cannot create the folder of '%1'").arg(path);
        return false;
    }
    return CSimFiles::ReplaceFile(path, data, error);
}

bool CSimState::ReadRecord(const QString& name, QByteArray* data) const
{
    if (!IsValidRecordName(name))
        return false;
    if (m_folder.isEmpty()) {
        const auto it = m_memoryRecords.constFind(name);
        if (it == m_memoryRecords.cend())
            return false;
        *data = *it;
        return true;
    }
    const QString path = RecordPath(name);
    if (!CSimFiles::IsRegularFile(path))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    *data = file.readAll();
    return true;
}

bool CSimState::KeepsServed(const QString& name) const
{
    // One copy per size: a name some commands serve at one size and others at another (a route
    // of either type) has the starting data of each. A command that serves the record again
    // before it is written (one that puts the band into the reply) leaves its own.
    return !m_folder.isEmpty() && IsValidRecordName(name) && qEnvironmentVariableIsSet("QUIL_SIM_KEEP_SERVED") &&
           !CSimFiles::IsRegularFile(RecordPath(name));
}

void CSimState::KeepServed(const QString& name, const QByteArray& data) const
{
    if (!KeepsServed(name))
        return;
    const QString path = CSimFiles::Join(
        CSimFiles::Join(CSimFiles::Join(m_folder, QString::fromLatin1(kServedFolder)), QString::number(data.size())), name);
    if (!CSimFiles::EnsurePrivateFolder(QFileInfo(path).absolutePath()))
        return;
    CSimFiles::ReplaceFile(path, data, nullptr);
}

namespace {

// The files under folder by their paths relative to it (not the hidden temporaries of a write).
QMap<QString, QByteArray> FilesUnder(const QString& folder)
{
    QMap<QString, QByteArray> files;
    const QDir root(folder);
    QDirIterator it(root.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (it.fileName().startsWith(QLatin1Char('.')))
            continue;
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            files.insert(root.relativeFilePath(path), file.readAll());
    }
    return files;
}

}  // namespace

CSimState::SHeld CSimState::Held(const QString& folder)
{
    SHeld held;
    CSimFiles::FolderLock lock(folder);
    QString error;
    ReadValues(CSimFiles::Join(folder, QString::fromLatin1(kStateFileName)), &held.values, &error);
    held.records = FilesUnder(CSimFiles::Join(folder, QString::fromLatin1(kRecordsFolder)));
    const QMap<QString, QByteArray> served = FilesUnder(CSimFiles::Join(folder, QString::fromLatin1(kServedFolder)));
    for (auto it = served.cbegin(); it != served.cend(); ++it)
        held.served[it.key().section(QLatin1Char('/'), 1)] << it.value();
    return held;
}

QStringList CSimState::RecordNames() const
{
    if (m_folder.isEmpty())
        return m_memoryRecords.keys();
    QStringList names;
    const QDir root(CSimFiles::Join(m_folder, QString::fromLatin1(kRecordsFolder)));
    QDirIterator it(root.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        names << root.relativeFilePath(it.next());
    names.sort();
    return names;
}

bool CSimState::Save(QString* error)
{
    bool saved = true;
    Update([&] {
        m_dirty = false;
        saved = WriteValues(error);
    });
    return saved;
}

bool CSimState::WriteValues(QString* error)
{
    if (m_folder.isEmpty())
        return true;
    CSimpleIniCaseA ini(true, false, false);
    ini.SetValue(kFormatSection, kFormatKey, QByteArray::number(kFormatVersion).constData());
    for (auto section = m_values.cbegin(); section != m_values.cend(); ++section) {
        const QByteArray sectionName = section.key().toUtf8();
        for (auto key = section->cbegin(); key != section->cend(); ++key) {
            if (section.key() == QLatin1String(kFormatSection) && key.key() == QLatin1String(kFormatKey))
                continue;
            ini.SetValue(sectionName.constData(), key.key().toUtf8().constData(), key.value().toUtf8().constData());
        }
    }
    std::string text;
    if (ini.Save(text) < 0) {
        m_lastError = QStringLiteral("state cannot be serialised");
        if (error)
            *error = m_lastError;
        return false;
    }
    QString writeError;
    if (!CSimFiles::ReplaceFile(StateFilePath(), QByteArray::fromStdString(text), &writeError)) {
        m_lastError = QStringLiteral("state file '%1' cannot be written (%2)").arg(StateFilePath(), writeError);
        if (error)
            *error = m_lastError;
        return false;
    }
    return true;
}

QString CSimState::StateFilePath() const
{
    return CSimFiles::Join(m_folder, QString::fromLatin1(kStateFileName));
}

QString CSimState::RecordPath(const QString& name) const
{
    return CSimFiles::Join(CSimFiles::Join(m_folder, QString::fromLatin1(kRecordsFolder)), name);
}
