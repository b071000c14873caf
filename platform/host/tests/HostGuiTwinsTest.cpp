// The product-support plug-ins opened in QuilHost under a real X server against the simulated
// target, each photographed once its init has ended (kept as screenshots/QuilHost-<name>.png).
#include "testsupport/CXvfb.h"
#include "testsupport/HostPluginRun.h"
#include "testsupport/CProgramRun.h"
#include "testsupport/QuilTestPaths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>

namespace {

const QString kProductShotDir = QDir::cleanPath(QString::fromUtf8(quiltest::BinDir()) + "/../screenshots");

QImage PhotographProductPlugin(const QString& name, const QString& type, const QString& stem)
{
    const CXvfb& xvfb = CXvfb::Shared();
    EXPECT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    if (!xvfb.Error().isEmpty())
        return QImage();
    CProgramRun run(QString::fromUtf8("QuilHost"));
    hostrun::UseDisplay(run, xvfb);
    // The suite reads only the host's own lines.
    hostrun::DropTheTrace(run);
    const QString shot = run.Path(stem + QString::fromUtf8(".png"));
    const int code = run.Run({QString::fromUtf8("--plugin-dir"), QString::fromUtf8(quiltest::PluginDir()),
                              QString::fromUtf8("--open"), name, QString::fromUtf8("--wait-init"),
                              QString::fromUtf8("--screenshot"), shot, QString::fromUtf8("--quit")});
    EXPECT_EQ(code, 0) << run.Output().toStdString() << run.ErrorOutput().toStdString();
    EXPECT_TRUE(run.Output().contains(QString::fromUtf8("Found \"%1\" (type %2, version 0.1)").arg(name, type)))
        << run.Output().toStdString();
    const QImage image(shot);
    if (code != 0 || image.isNull())
        return QImage();
    QDir().mkpath(kProductShotDir);
    const QString kept = kProductShotDir + QString::fromUtf8("/QuilHost-") + stem + QString::fromUtf8(".png");
    QFile::remove(kept);
    EXPECT_TRUE(QFile::copy(shot, kept));
    return image;
}

int PixelsOf(const QImage& image, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += (image.pixel(x, y) & 0xffffff) == (colour & 0xffffff);
    }
    return count;
}

TEST(QuilHostProductSupportTest, UnderXvfbParamUpdaterShowsTheItemsAndTheSupportedRatsInGreen)
{
    const QImage image =
        PhotographProductPlugin(QString::fromUtf8("ParamUpdater Tool"), QString::fromUtf8("RF"), QString::fromUtf8("ParamUpdater"));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(542, 672));
    // The default handset supports GSM, WCDMA and LTE: their indicator buttons are green.
    EXPECT_GT(PixelsOf(image, qRgb(85, 170, 127)), 3 * 60 * 15);
}

TEST(QuilHostProductSupportTest, UnderXvfbTheNvramWorkbenchListsTheLidsOfTheHandset)
{
    const QImage image = PhotographProductPlugin(QString::fromUtf8("NVRAM Workbench"), QString::fromUtf8("Product Support"),
                                                 QString::fromUtf8("NvramWorkbench"));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(771, 520));
    // Text in the LID tree: many dark pixels on the left half.
    int dark = 0;
    for (int y = 60; y < image.height() - 30; ++y) {
        for (int x = 0; x < image.width() / 2; ++x)
            dark += qGray(image.pixel(x, y)) < 80;
    }
    EXPECT_GT(dark, 2000);
}

}  // namespace
