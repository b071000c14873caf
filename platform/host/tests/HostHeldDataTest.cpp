// What a page sends or writes is what the handset or a file gave it, on every page of every RF
// plug-in, in one window per plug-in:
// - after a Read of every page on one handset, another handset connected (with and without the
//   plug-in's reset) gets nothing from any page's Write: each is refused, and no call of the
//   Writes reaches the target;
// - after an Import of a file without the page's data, each page's Export either fails and makes
//   no file, or writes a whole file: never an empty file behind a success.
// In CI the family's first two handsets (the handsets whose name begins with the plug-in's first
// word, in name order; a family of one swaps to itself, a reconnect) and the family's first
// handset; with QUIL_ROUNDTRIP_FULL=1 every handset of the family, one after the other. The Import
// and Export on the family's first handset are the first steps of the window that then reads it
// and swaps (nothing was read yet: the handset is as fresh as in a window of its own); the other
// handsets of the full run each have a window of their own.
#include "testsupport/HeldStateChanges.h"
#include "testsupport/HostPluginRun.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <memory>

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

// The steps of an Export after a failed Import on a fresh handset: `none` imported on every page,
// then each page exported into `folder`.
QStringList ExportAfterFailedImportSteps(const QString& none, const QString& folder)
{
    return {QString::fromUtf8("import-pages ") + none, QString::fromUtf8("export-pages ") + folder};
}

// The file without any page's data and the folder of the Exports of a run.
QString NoPageData(const CProgramRun& host)
{
    return host.WriteFile(QString::fromUtf8("none.ini"), QString::fromUtf8("[No page has this]\nKey = 1\n"));
}

// One window of a plug-in on the family's first handset: the Import of a file without the pages'
// data and the Export after it, then every page read and each next handset connected (`chain`),
// its Writes tried at once and after the plug-in's reset. Each test judges its part.
struct SHeldDataWindow {
    std::shared_ptr<CProgramRun> host;
    int code = -1;
    QString exported;  // the folder of the Exports
    QString journal;   // the journal file
    QStringList changes;  // what the handset holds otherwise than a fresh one at the end
};

const SHeldDataWindow& HeldDataWindow(const QString& plugin, const QStringList& chain)
{
    static QMap<QString, SHeldDataWindow> kept;
    const QString key = plugin + QLatin1Char('|') + chain.join(QLatin1Char('|'));
    if (const auto known = kept.constFind(key); known != kept.constEnd())
        return *known;
    SHeldDataWindow window;
    window.host = std::make_shared<CProgramRun>(QString::fromUtf8("QuilHost"));
    CProgramRun& host = *window.host;
    const QString state = host.Path(QString::fromUtf8("state"));
    window.journal = host.Path(QString::fromUtf8("calls.log"));
    hostrun::PrepareHost(host, chain.first().toUtf8().constData(), CXvfb::Shared(), state);
    host.SetEnv(QString::fromUtf8("QUIL_SIM_JOURNAL"), window.journal);
    hostrun::DropTheTrace(host);
    window.exported = host.Path(QString::fromUtf8("exported"));
    QDir().mkpath(window.exported);
    QStringList steps = ExportAfterFailedImportSteps(NoPageData(host), window.exported);
    // Each handset read, then the next one connected: its Writes at once, and again once the
    // plug-in was reset.
    steps << QString::fromUtf8("read-pages");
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
    window.code = hostrun::RunPluginSteps(host, plugin, steps, QString());
    window.changes = quiltest::HeldChanges(before, quilsim::ReadHeldState(state.toStdString()));
    return *kept.insert(key, window);
}

// The handsets test one's window goes through: a family of one swaps to itself.
QStringList HeldDataChain(const QStringList& handsets)
{
    QStringList chain = handsets;
    if (chain.size() == 1)
        chain << chain.first();
    return chain;
}

TEST(HostHeldDataTest, AWriteAfterAnotherHandsetConnectedSendsNothing)
{
    const CXvfb& xvfb = CXvfb::Shared();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    for (const auto& [plugin, handsets] : FamilyHandsets(2)) {
        SCOPED_TRACE(plugin.toStdString());
        const SHeldDataWindow& window = HeldDataWindow(plugin, HeldDataChain(handsets));
        const CProgramRun& host = *window.host;
        ASSERT_EQ(window.code, 0) << host.Output().toStdString() << host.ErrorOutput().toStdString();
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
        for (const QString& call : hostrun::FileText(window.journal).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            if (call.startsWith(QLatin1String("# "))) {
                span = call.startsWith(QLatin1String("# writes")) ? call.mid(2) : QString();
                continue;
            }
            if (!span.isEmpty())
                EXPECT_TRUE(call.startsWith(QLatin1String("QuilConn_GetActiveContext ")))
                    << span.toStdString() << ": " << call.toStdString();
        }
        EXPECT_TRUE(window.changes.isEmpty()) << window.changes.join(QString::fromUtf8("; ")).toStdString();
    }
}

TEST(HostHeldDataTest, AnExportAfterAFailedImportFailsWithoutAFileOrWritesAWholeOne)
{
    const CXvfb& xvfb = CXvfb::Shared();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    int exports = 0;
    const QList<QPair<QString, QStringList>> chains = FamilyHandsets(2);
    for (const auto& [plugin, handsets] : FamilyHandsets(1)) {
        for (const QString& handset : handsets) {
            SCOPED_TRACE((plugin + QLatin1Char(' ') + handset).toStdString());
            // The family's first handset: the first steps of the window of the test above.
            const QString& bench = plugin;
            const auto chain = std::find_if(chains.begin(), chains.end(), [&bench](const auto& c) { return c.first == bench; });
            std::unique_ptr<CProgramRun> own;
            const CProgramRun* host = nullptr;
            QString folder;
            if (chain != chains.end() && chain->second.value(0) == handset) {
                const SHeldDataWindow& window = HeldDataWindow(plugin, HeldDataChain(chain->second));
                host = window.host.get();
                folder = window.exported;
                // Its part is whole once the window went on to the Reads after it.
                ASSERT_TRUE(window.code == 0 || host->Output().contains(QString::fromUtf8("\nRead ")))
                    << window.code << "\n" << host->Output().toStdString() << host->ErrorOutput().toStdString();
            } else {
                own = std::make_unique<CProgramRun>(QString::fromUtf8("QuilHost"));
                hostrun::PrepareHost(*own, handset.toUtf8().constData(), xvfb, own->Path(QString::fromUtf8("state")));
                hostrun::DropTheTrace(*own);
                folder = own->Path(QString::fromUtf8("exported"));
                ASSERT_TRUE(QDir().mkpath(folder));
                ASSERT_EQ(hostrun::RunPluginSteps(*own, plugin, ExportAfterFailedImportSteps(NoPageData(*own), folder), QString()), 0)
                    << own->Output().toStdString() << own->ErrorOutput().toStdString();
                host = own.get();
            }
            // The Import's and the Export's lines come before the window's first Read.
            const QString output = host->Output().left(int(host->Output().indexOf(QString::fromUtf8("\nRead "))));
            for (const QStringList& line : ToldLines(output, QString::fromUtf8("Imported")))
                EXPECT_FALSE(line.value(1).contains(QLatin1String("successfully"))) << line.value(0).toStdString();
            const QList<QStringList> exported = ToldLines(output, QString::fromUtf8("Exported"));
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
