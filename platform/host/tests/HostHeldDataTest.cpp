// What a page sends or writes is what the handset or a file gave it, on every page of every RF
// plug-in, in one window per plug-in:
// - after a Read of every page on one handset, another handset connected (with and without the
//   plug-in's reset) gets nothing from any page's Write: each is refused, and no call of the
//   Writes reaches the target;
// - after an Import of a file without the page's data, each page's Export either fails and makes
//   no file, or writes a whole file: never an empty file behind a success.
// In CI the family's first two handsets (the handsets whose name begins with the plug-in's first
// word, in name order; a family of one swaps to itself, a reconnect) and the family's first
// handset; with QUIL_ROUNDTRIP_FULL=1 every handset of the family, one after the other.
#include "testsupport/HeldStateChanges.h"
#include "testsupport/HostPluginRun.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

bool IsHeldDataFull()
{
    return qEnvironmentVariableIntValue("QUIL_ROUNDTRIP_FULL") != 0;
}

// The handsets of each RF plug-in's family, in name order: all of them in the full sweep, else
// the first `ciCount`.
QList<QPair<QString, QStringList>> FamilyHandsets(int ciCount)
{
    QList<QPair<QString, QStringList>> families;
    const QStringList profiles = hostrun::ExampleProfileNames();
    for (const QString& bench : hostrun::RadioBenches()) {
        const QString family = bench.section(QLatin1Char(' '), 0, 0).toLower();
        QStringList handsets;
        for (const QString& profile : profiles)
            if (profile.startsWith(family) && (IsHeldDataFull() || handsets.size() < ciCount))
                handsets << profile;
        if (!handsets.isEmpty())
            families.append({bench, handsets});
    }
    return families;
}

// The lines of the output that begin with `word` and a tab-separated page: page, status, boxes.
QList<QStringList> ToldLines(const QString& output, const QString& word)
{
    QList<QStringList> lines;
    for (const QString& line : output.split(QLatin1Char('\n')))
        if (line.startsWith(word + QLatin1Char(' ')))
            lines << line.mid(word.size() + 1).split(QLatin1Char('\t'));
    return lines;
}

TEST(HostHeldDataTest, AWriteAfterAnotherHandsetConnectedSendsNothing)
{
    const CXvfb& xvfb = CXvfb::Shared();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    for (const auto& [plugin, handsets] : FamilyHandsets(2)) {
        SCOPED_TRACE(plugin.toStdString());
        QStringList chain = handsets;
        if (chain.size() == 1)
            chain << chain.first();
        CProgramRun host(QString::fromUtf8("QuilHost"));
        const QString state = host.Path(QString::fromUtf8("state"));
        const QString journal = host.Path(QString::fromUtf8("calls.log"));
        hostrun::PrepareHost(host, chain.first().toUtf8().constData(), xvfb, state);
        host.SetEnv(QString::fromUtf8("QUIL_SIM_JOURNAL"), journal);
        hostrun::DropTheTrace(host);
        // Each handset read, then the next one connected: its Writes at once, and again once the
        // plug-in was reset.
        QStringList steps = {QString::fromUtf8("read-pages")};
        for (const QString& next : chain.mid(1)) {
            steps << QString::fromUtf8("journal-note swap to ") + next
                  << QString::fromUtf8("handset ") + hostrun::ExampleProfile(next)
                  << QString::fromUtf8("journal-note writes on ") + next << QString::fromUtf8("write-pages")
                  << QString::fromUtf8("journal-note reset") << QString::fromUtf8("reset")
                  << QString::fromUtf8("journal-note writes after reset on ") + next
                  << QString::fromUtf8("write-pages") << QString::fromUtf8("journal-note read")
                  << QString::fromUtf8("read-pages");
        }
        const quilsim::HeldState before = quilsim::ReadHeldState(host.Path(QString::fromUtf8("untouched")).toStdString());
        ASSERT_EQ(hostrun::RunPluginSteps(host, plugin, steps, QString()), 0)
            << host.Output().toStdString() << host.ErrorOutput().toStdString();
        const QList<QStringList> wrote = ToldLines(host.Output(), QString::fromUtf8("Wrote"));
        EXPECT_FALSE(wrote.isEmpty()) << host.Output().toStdString();
        for (const QStringList& line : wrote) {
            ASSERT_GE(line.size(), 3) << line.join(QLatin1Char('|')).toStdString();
            EXPECT_FALSE(line.at(1).contains(QLatin1String("successfully")))
                << line.at(0).toStdString() << ": " << line.at(1).toStdString();
            // Refused in the item's words, or in the page's own box for a Write not done.
            EXPECT_TRUE(line.at(2).contains(QLatin1String("Data is not valid now.")) ||
                        line.at(2).contains(QLatin1String("to flash failed.")))
                << line.at(0).toStdString() << ": " << line.at(2).toStdString();
        }
        // Between a writes mark and the next mark, the target hears only the question which
        // connection is live.
        QString span;
        for (const QString& call : hostrun::FileText(journal).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            if (call.startsWith(QLatin1String("# "))) {
                span = call.startsWith(QLatin1String("# writes")) ? call.mid(2) : QString();
                continue;
            }
            if (!span.isEmpty())
                EXPECT_TRUE(call.startsWith(QLatin1String("QuilConn_GetActiveContext ")))
                    << span.toStdString() << ": " << call.toStdString();
        }
        const QStringList changes = quiltest::HeldChanges(before, quilsim::ReadHeldState(state.toStdString()));
        EXPECT_TRUE(changes.isEmpty()) << changes.join(QString::fromUtf8("; ")).toStdString();
    }
}

TEST(HostHeldDataTest, AnExportAfterAFailedImportFailsWithoutAFileOrWritesAWholeOne)
{
    const CXvfb& xvfb = CXvfb::Shared();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    int exports = 0;
    for (const auto& [plugin, handsets] : FamilyHandsets(1)) {
        for (const QString& handset : handsets) {
            SCOPED_TRACE((plugin + QLatin1Char(' ') + handset).toStdString());
            CProgramRun host(QString::fromUtf8("QuilHost"));
            hostrun::PrepareHost(host, handset.toUtf8().constData(), xvfb, host.Path(QString::fromUtf8("state")));
            hostrun::DropTheTrace(host);
            const QString none =
                host.WriteFile(QString::fromUtf8("none.ini"), QString::fromUtf8("[No page has this]\nKey = 1\n"));
            const QString folder = host.Path(QString::fromUtf8("exported"));
            ASSERT_TRUE(QDir().mkpath(folder));
            ASSERT_EQ(hostrun::RunPluginSteps(host, plugin,
                                              {QString::fromUtf8("import-pages ") + none,
                                               QString::fromUtf8("export-pages ") + folder},
                                              QString()),
                      0)
                << host.Output().toStdString() << host.ErrorOutput().toStdString();
            for (const QStringList& line : ToldLines(host.Output(), QString::fromUtf8("Imported")))
                EXPECT_FALSE(line.value(1).contains(QLatin1String("successfully"))) << line.value(0).toStdString();
            const QList<QStringList> exported = ToldLines(host.Output(), QString::fromUtf8("Exported"));
            exports += exported.size();
            for (const QStringList& line : exported) {
                const QString file = folder + QLatin1Char('/') + line.value(0) + QString::fromUtf8(".ini");
                if (line.value(1).contains(QLatin1String("successfully"))) {
                    EXPECT_TRUE(hostrun::FileText(file).startsWith(QLatin1Char('[')))
                        << line.value(0).toStdString() << ": a success with the file \"" << hostrun::FileText(file).toStdString()
                        << "\"";
                } else {
                    EXPECT_FALSE(QFileInfo::exists(file))
                        << line.value(0).toStdString() << ": " << line.value(1).toStdString() << ", yet a file of "
                        << QFileInfo(file).size() << " bytes";
                }
            }
        }
    }
    EXPECT_GT(exports, 0);
}

}  // namespace
