// The console restore and a page's Import read a file by one rule: they change what the file
// carries and keep what the handset holds. The WCDMA TPC file leaves parts of each band's record
// out (the L1 record's PA gains and VGA DAC entries, the NVRAM record's compensations); the same
// file, with one value edited, written onto copies of one handset by the console and by the TPC
// page (Read, Import, Write) leaves both handsets holding the same records, and the edit arrives.
#include "testsupport/HeldStateChanges.h"
#include "testsupport/HostPluginRun.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

void RestoreImportCopyFolder(const QString& from, const QString& to)
{
    const QDir source(from);
    for (QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) {
        const QString path = it.next();
        const QString target = to + QLatin1Char('/') + source.relativeFilePath(path);
        QDir().mkpath(QFileInfo(target).path());
        QFile::copy(path, target);
    }
}

// The WCDMA TPC sections of a back-up, as a hand-made file (no marks), with the first band's
// Start1 set to 123.
QString RestoreImportTpcFile(const QString& backup)
{
    QStringList kept;
    bool isTpc = false;
    bool isEdited = false;
    for (const QString& line : hostrun::FileText(backup).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1Char('[')))
            isTpc = line.contains(QRegularExpression(QString::fromUtf8("^\\[WCDMA (DUMMY )?BAND\\d+ TPC\\]")));
        if (!isTpc)
            continue;
        if (!isEdited && line.section(QLatin1Char('='), 0, 0).trimmed() == QLatin1String("Start1")) {
            kept << QString::fromUtf8("Start1 = 123");
            isEdited = true;
            continue;
        }
        kept << line;
    }
    return isEdited ? kept.join(QLatin1Char('\n')) + QLatin1Char('\n') : QString();
}

// Handsets of each TPC record form: the L1 band record, the NVRAM TX DAC and octave-level records,
// and the grouped L1 records.
const char* const kRestoreImportHandsets[] = {"default", "wcdma-nvram", "wcdma-tpc-octlevel", "wcdma-interface3"};

TEST(HostRestoreImportTest, TheConsoleRestoreAndThePagesImportOfOneFileWriteTheSameRecords)
{
    const CXvfb& xvfb = CXvfb::Shared();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    for (const char* handset : kRestoreImportHandsets) {
        SCOPED_TRACE(handset);
        const QString profile = hostrun::ExampleProfile(handset);
        CProgramRun backUp;
        backUp.SetEnv(QString::fromUtf8("QUIL_SIM_KEEP_SERVED"), QString::fromUtf8("1"));
        ASSERT_EQ(hostrun::ConsoleBackup(backUp, profile, backUp.Path(QString::fromUtf8("state"))), 0)
            << backUp.Output().toStdString();
        const QString tpc = RestoreImportTpcFile(backUp.Path(QString::fromUtf8("out/backup.ini")));
        ASSERT_FALSE(tpc.isEmpty());
        const QString file = backUp.WriteFile(QString::fromUtf8("tpc.ini"), tpc);
        const quilsim::HeldState before = quilsim::ReadHeldState(backUp.Path(QString::fromUtf8("state")).toStdString());

        CProgramRun console;
        RestoreImportCopyFolder(backUp.Path(QString::fromUtf8("state")), console.Path(QString::fromUtf8("state")));
        console.SetEnv(QString::fromUtf8("QUIL_SIM_PROFILE"), profile);
        console.SetEnv(QString::fromUtf8("QUIL_SIM_STATE"), console.Path(QString::fromUtf8("state")));
        console.SetEnv(QString::fromUtf8("QUIL_SIM_KEEP_SERVED"), QString::fromUtf8("1"));
        const QString steps = console.WriteFile(
            QString::fromUtf8("restore.txt"),
            QString::fromUtf8("[Connection]\nPlatformType = Smart Phone\nComPortType = USB\nComPort = USB COM\n"
                              "[Log]\nToolLogPath = logs\n[Modem0Action1]\nDB = Load from target\n"
                              "CalibrationFilePath = ") + file + QLatin1Char('\n'));
        ASSERT_EQ(console.Run({QString::fromUtf8("-i"), steps}), 0) << console.Output().toStdString();

        CProgramRun host(QString::fromUtf8("QuilHost"));
        RestoreImportCopyFolder(backUp.Path(QString::fromUtf8("state")), host.Path(QString::fromUtf8("page-state")));
        hostrun::PrepareHost(host, handset, xvfb, host.Path(QString::fromUtf8("page-state")));
        host.SetEnv(QString::fromUtf8("QUIL_SIM_KEEP_SERVED"), QString::fromUtf8("1"));
        hostrun::DropTheTrace(host);
        const QStringList pageSteps = {
            QString::fromUtf8("list-pages"),
        };
        ASSERT_EQ(hostrun::RunPluginSteps(host, QString::fromUtf8("WCDMA Radio Bench"), pageSteps, QString()), 0)
            << host.Output().toStdString() << host.ErrorOutput().toStdString();
        const QRegularExpressionMatch page =
            QRegularExpression(QString::fromUtf8("^Page (CWcdmaTpcDockWidget\\w*) Read="), QRegularExpression::MultilineOption)
                .match(host.Output());
        ASSERT_TRUE(page.hasMatch()) << host.Output().toStdString();
        const QStringList importSteps = {
            QString::fromUtf8("page ") + page.captured(1),
            QString::fromUtf8("click m_btnUpload"),
            QString::fromUtf8("expect-status Read data from target successfully."),
            QString::fromUtf8("file ") + file,
            QString::fromUtf8("click m_btnLoad"),
            QString::fromUtf8("expect-status Import data from file successfully."),
            QString::fromUtf8("click m_btnDownload"),
            QString::fromUtf8("expect-status Write data to target successfully."),
        };
        ASSERT_EQ(hostrun::RunPluginSteps(host, QString::fromUtf8("WCDMA Radio Bench"), importSteps, QString()), 0)
            << host.Output().toStdString() << host.ErrorOutput().toStdString();

        const quilsim::HeldState restored = quilsim::ReadHeldState(console.Path(QString::fromUtf8("state")).toStdString());
        const quilsim::HeldState imported =
            quilsim::ReadHeldState(host.Path(QString::fromUtf8("page-state")).toStdString());
        // The edit arrived on both (only band 1's record changed, at Start1) ...
        for (const quilsim::HeldState* after : {&restored, &imported}) {
            const QStringList changes = quiltest::HeldChanges(before, *after);
            ASSERT_EQ(changes.size(), 1) << changes.join(QLatin1Char('\n')).toStdString();
            EXPECT_TRUE(changes.first().contains(QRegularExpression(QString::fromUtf8(": [12] bytes in "))))
                << changes.first().toStdString();
        }
        // ... and nothing else differs between them.
        const QStringList apart = quiltest::HeldChanges(imported, restored) + quiltest::HeldChanges(restored, imported);
        EXPECT_TRUE(apart.isEmpty()) << apart.join(QLatin1Char('\n')).toStdString();
    }
}

}  // namespace
