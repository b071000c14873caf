// The README's front door follows the build: every plug-in the build makes has its row in the
// program table, the folder of its README is in the folder list, every folder the list names is
// there, and "Not built yet" names no plug-in the build makes.
#include "CPluginCatalog.h"
#include "testsupport/QuilTestPaths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

QString ReadReadme()
{
    QFile file(QString::fromUtf8(quiltest::SourceDir()) + QString::fromUtf8("/README.md"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The lines of the README's section with this heading, up to the next heading of its level.
QStringList Section(const QString& readme, const QString& heading)
{
    QStringList lines;
    bool inside = false;
    for (const QString& line : readme.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("## ")))
            inside = line == QString::fromUtf8("## ") + heading;
        else if (inside)
            lines << line;
    }
    return lines;
}

struct SBuiltPlugin {
    QString target;  // the library's name: NrRadioBench
    QString name;    // its description's: NR Radio Bench
};

QList<SBuiltPlugin> BuiltPlugins()
{
    CPluginCatalog catalog;
    catalog.Scan(QString::fromUtf8(quiltest::PluginDir()));
    QList<SBuiltPlugin> plugins;
    for (int i = 0; i < catalog.Count(); ++i) {
        QString target = QFileInfo(catalog.At(i).file).completeBaseName();
        if (target.startsWith(QLatin1String("lib")))
            target.remove(0, 3);
        plugins << SBuiltPlugin{target, catalog.At(i).name};
    }
    return plugins;
}

// The program table's rows: the first cell, and the whole row.
QStringList ProgramRows(const QString& readme)
{
    QStringList rows;
    for (const QString& line : Section(readme, QString::fromUtf8("Programs")))
        if (line.startsWith(QLatin1String("| ")) && !line.startsWith(QLatin1String("| program |")))
            rows << line;
    return rows;
}

// The plug-in folders the folder list names ("`plugins/<name>/`: ... `a`, `b`, `c`.").
QStringList ListedPluginFolders(const QString& readme)
{
    for (const QString& line : Section(readme, QString::fromUtf8("Folders"))) {
        if (!line.startsWith(QLatin1String("- `plugins/<name>/`")))
            continue;
        QStringList folders;
        QRegularExpressionMatchIterator names =
            QRegularExpression(QString::fromUtf8("`([a-z0-9_]+)`")).globalMatch(line.section(QLatin1Char(':'), 1));
        while (names.hasNext())
            folders << names.next().captured(1);
        return folders;
    }
    return {};
}

TEST(HostReadmeTest, EveryPluginOfTheBuildHasItsRowAndItsFolderInTheReadme)
{
    const QString readme = ReadReadme();
    ASSERT_FALSE(readme.isEmpty());
    const QList<SBuiltPlugin> plugins = BuiltPlugins();
    ASSERT_GT(plugins.size(), 10);
    const QStringList rows = ProgramRows(readme);
    const QStringList folders = ListedPluginFolders(readme);
    ASSERT_FALSE(folders.isEmpty()) << "no plug-in folder list in README.md";
    for (const SBuiltPlugin& plugin : plugins) {
        // The row names the library in its first cell: "NR Radio Bench (`NrRadioBench`)" or "`ParamUpdater`".
        QString row;
        for (const QString& candidate : rows)
            if (candidate.section(QLatin1Char('|'), 1, 1).contains(QLatin1Char('`') + plugin.target + QLatin1Char('`')))
                row = candidate;
        ASSERT_FALSE(row.isEmpty()) << "README.md has no program row for " << plugin.target.toStdString() << " ("
                                    << plugin.name.toStdString() << ")";
        // Its README's folder, when it is a plug-in folder, is in the folder list.
        const QRegularExpressionMatch link =
            QRegularExpression(QString::fromUtf8("\\]\\(plugins/([a-z0-9_]+)/README\\.md")).match(row);
        if (link.hasMatch())
            EXPECT_TRUE(folders.contains(link.captured(1)))
                << plugin.target.toStdString() << ": the folder list misses " << link.captured(1).toStdString();
    }
    // Every folder the list names is a plug-in's, with its README.
    for (const QString& folder : folders)
        EXPECT_TRUE(QFile::exists(QString::fromUtf8(quiltest::SourceDir()) + QString::fromUtf8("/plugins/") + folder +
                                  QString::fromUtf8("/README.md")))
            << folder.toStdString();
}

TEST(HostReadmeTest, NotBuiltYetNamesNoPluginTheBuildMakes)
{
    const QString readme = ReadReadme();
    ASSERT_FALSE(readme.isEmpty());
    const QString notBuilt = Section(readme, QString::fromUtf8("Not built yet")).join(QLatin1Char('\n'));
    // A count of plug-ins "built" that is not the build's says the rest are missing.
    EXPECT_FALSE(notBuilt.contains(QLatin1String("GUI plug-ins other than"))) << notBuilt.toStdString();
    for (const SBuiltPlugin& plugin : BuiltPlugins()) {
        EXPECT_FALSE(notBuilt.contains(plugin.name)) << plugin.name.toStdString();
        EXPECT_FALSE(notBuilt.contains(plugin.target)) << plugin.target.toStdString();
    }
}

}  // namespace
