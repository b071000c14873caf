/*
 * Lays out a fixed set of folders below one temporary directory, and writes, reads and finds files
 * there. The constructor and the getters use the same name constants, so the folders made are the
 * folders reported. Relative names are resolved through Path, while the static helpers take a path
 * as it is and need no object.
 */
#include "testsupport/CTestFolders.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

const char kConfigFolder[] = "configs";
const char kStateFolder[] = "state";
const char kLogFolder[] = "logs";
const char kToolLogName[] = "QUIL_TOOL.log";

}  // namespace

CTestFolders::CTestFolders()
{
    // Without a root no folders are made; the owner learns of it through IsValid().
    if (!m_root.isValid())
        return;
    QDir root(m_root.path());
    for (const char* folder : {kConfigFolder, kStateFolder, kLogFolder})
        root.mkpath(QLatin1String(folder));
}

bool CTestFolders::IsValid() const
{
    return m_root.isValid();
}

QString CTestFolders::Path(const QString& relative) const
{
    return relative.isEmpty() ? m_root.path() : m_root.path() + QLatin1Char('/') + relative;
}

QString CTestFolders::ConfigDir() const
{
    return Path(QLatin1String(kConfigFolder));
}

QString CTestFolders::StateDir() const
{
    return Path(QLatin1String(kStateFolder));
}

QString CTestFolders::LogDir() const
{
    return Path(QLatin1String(kLogFolder));
}

QString CTestFolders::WriteFile(const QString& relative, const QByteArray& content) const
{
    return WriteFileAt(QFileInfo(relative).isAbsolute() ? relative : Path(relative), content);
}

QString CTestFolders::WriteFileAt(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    // A short write or an error (-1) differs from the size and fails the test. EXPECT lets the
    // function go on and return the path.
    EXPECT_EQ(file.write(content), content.size()) << path.toStdString();
    return path;
}

QByteArray CTestFolders::ReadFile(const QString& path)
{
    QFile file(path);
    // A missing file and an empty one give the same result, so a test that must tell them apart
    // checks for existence itself.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString CTestFolders::ToolLogFolder(const QString& root) const
{
    QDirIterator it(root.isEmpty() ? LogDir() : Path(root), {QLatin1String(kToolLogName)}, QDir::Files,
                    QDirIterator::Subdirectories);
    // The first match is taken and the iterator promises no order, so the answer is definite only
    // while a single log lies below the root.
    return it.hasNext() ? QFileInfo(it.next()).absolutePath() : QString();
}

QString CTestFolders::ToolLog(const QString& root) const
{
    const QString folder = ToolLogFolder(root);
    if (folder.isEmpty())
        return QString();
    return QString::fromLocal8Bit(ReadFile(folder + QLatin1Char('/') + QLatin1String(kToolLogName)));
}
