// GP Radio Bench opened in QuilHost under a real X server against the simulated target, driven
// as a new user would: a command type chosen, a request value typed into its tree, the request
// sent, the confirm read, the transaction exported and the structure copied. The pictures
// before and after the send are kept as screenshots/QuilHost-GpRadioBench-Before.png and -After.png.
#include "testsupport/CXvfb.h"
#include "testsupport/HostPluginRun.h"
#include "testsupport/CProgramRun.h"
#include "testsupport/QuilTestPaths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>

namespace {

// One run of the program carries the whole scenario as command-line steps. The test then judges it
// from outside, by exit code, printed output and the files left behind.
TEST(QuilHostGpRadioBenchTest, UnderXvfbARequestValueTravelsToTheConfirmAndIntoTheTransactionFile)
{
    // The display is shared, so its start-up error is checked here before anything is launched on
    // it.
    const CXvfb& xvfb = CXvfb::Shared();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    CProgramRun run(QString::fromUtf8("QuilHost"));
    hostrun::UseDisplay(run, xvfb);
    // The suite reads only the host's own lines.
    hostrun::DropTheTrace(run);
    const QString before = run.Path(QString::fromUtf8("before.png"));
    const QString after = run.Path(QString::fromUtf8("after.png"));
    const QString transaction = run.Path(QString::fromUtf8("abc-get.bin"));
    // The order of the steps matters. The first shot comes before any input and the second after
    // the confirm has been checked. The answer-file step stands before the export because the file
    // dialog takes its answer while the menu step is still running. Channel 36 is 0x24, the third
    // byte of the expected clipboard text 01 00 24 00.
    const int code = run.Run({QString::fromUtf8("--plugin-dir"), QString::fromUtf8(quiltest::PluginDir()),
                              QString::fromUtf8("--open"), QString::fromUtf8("GP Radio Bench"),
                              QString::fromUtf8("--step"), QString::fromUtf8("shot ") + before,
                              QString::fromUtf8("--step"), QString::fromUtf8("choose cmdTypeComboBox ABC_GET"),
                              QString::fromUtf8("--step"), QString::fromUtf8("edit-tree reqTree abc_get_req_param_struct/channel 36"),
                              QString::fromUtf8("--step"), QString::fromUtf8("edit-tree reqTree abc_get_req_param_struct/mode MODE_B"),
                              QString::fromUtf8("--step"), QString::fromUtf8("click pushButton"),
                              QString::fromUtf8("--step"), QString::fromUtf8("expect-tree cnfTree abc_get_cnf_param_struct/channel 36"),
                              QString::fromUtf8("--step"), QString::fromUtf8("expect-tree cnfTree abc_get_cnf_param_struct/mode MODE_B"),
                              QString::fromUtf8("--step"), QString::fromUtf8("shot ") + after,
                              QString::fromUtf8("--step"), QString::fromUtf8("answer-file ") + transaction,
                              QString::fromUtf8("--step"), QString::fromUtf8("menu cnfTree Export transaction"),
                              QString::fromUtf8("--step"), QString::fromUtf8("menu reqTree Copy to clipboard"),
                              QString::fromUtf8("--step"), QString::fromUtf8("expect-clipboard 010024000000000000000000"),
                              QString::fromUtf8("--quit")});
    // Everything below reads what the run wrote, so a failed run stops the test here and shows
    // both output streams.
    ASSERT_EQ(code, 0) << run.Output().toStdString() << run.ErrorOutput().toStdString();
    EXPECT_TRUE(run.Output().contains(QString::fromUtf8("Found \"GP Radio Bench\" (type RF, version 0.1)")));

    QFile file(transaction);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The size is twice 131072, so the confirm's slot starts exactly halfway. A wrong size ends
    // the test, since mid() past the end would only give a shorter array.
    ASSERT_EQ(bytes.size(), 262144);
    // The request's slot starts at 0. Its byte 0 is not compared; bytes 1 to 3 hold the channel as
    // 24 00 after a 00.
    EXPECT_EQ(bytes.mid(1, 3), QByteArray::fromHex("002400"));
    EXPECT_EQ(bytes.mid(131072, 4), QByteArray::fromHex("01002400"));  // the confirm's slot

    const QString kept = QDir::cleanPath(QString::fromUtf8(quiltest::BinDir()) + "/../screenshots");
    QDir().mkpath(kept);
    // std::pair deduces const char* for both names, so literals of different lengths still give
    // one element type for the list.
    for (const auto& [shot, name] : {std::pair{before, "Before"}, std::pair{after, "After"}}) {
        const QImage image(shot);
        // The image is null when the shot is missing or cannot be decoded.
        ASSERT_FALSE(image.isNull()) << shot.toStdString();
        EXPECT_EQ(image.size(), QSize(750, 820));
        const QString target = kept + QString::fromUtf8("/QuilHost-GpRadioBench-") + QLatin1String(name) + QString::fromUtf8(".png");
        // QFile::copy does not overwrite, so a picture kept from an earlier run has to go first.
        // On a first run there is nothing to remove, and the result is ignored.
        QFile::remove(target);
        EXPECT_TRUE(QFile::copy(shot, target));
    }
}

}  // namespace
