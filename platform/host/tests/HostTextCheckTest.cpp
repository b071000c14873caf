// The host's cut-text check: on small widgets whose texts fit or do not, and under a real X
// server on every page of the LTE Radio Bench for each generation's example handset and on the
// window of every other plug-in, where no text may be cut. The pages are photographed as they
// are checked.
#include "CHostTextCheck.h"
#include "testsupport/CXvfb.h"
#include "testsupport/HostPluginRun.h"
#include "testsupport/CProgramRun.h"
#include "testsupport/QuilTestPaths.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <functional>
#include <vector>

namespace {

// A widget of a fixed width holding the text; whether the check names it.
struct SFitCase {
    const char* what;
    std::function<QWidget*(const QString& text, int width)> make;
};

const SFitCase kFitCases[] = {
    {"label", [](const QString& text, int width) {
         auto* label = new QLabel(text);
         label->setFixedWidth(width);
         return label;
     }},
    {"push button", [](const QString& text, int width) {
         auto* button = new QPushButton(text);
         button->setFixedWidth(width);
         return button;
     }},
    {"tool button", [](const QString& text, int width) {
         auto* button = new QToolButton;
         button->setText(text);
         button->setToolButtonStyle(Qt::ToolButtonTextOnly);
         button->setFixedWidth(width);
         return button;
     }},
    {"group title", [](const QString& text, int width) {
         auto* box = new QGroupBox(text);
         box->setFixedWidth(width);
         return box;
     }},
    {"list", [](const QString& text, int width) {
         auto* combo = new QComboBox;
         combo->addItem(text);
         combo->setFixedWidth(width);
         return combo;
     }},
    {"spin box", [](const QString& text, int width) {
         auto* spin = new QDoubleSpinBox;
         spin->setRange(-1e9, 1e9);
         spin->setDecimals(5);
         spin->setValue(text.size() * 11111.11111);
         spin->setFixedWidth(width);
         return spin;
     }},
    {"table cell and header", [](const QString& text, int width) {
         auto* table = new QTableWidget(1, 1);
         table->setHorizontalHeaderItem(0, new QTableWidgetItem(text));
         table->setItem(0, 0, new QTableWidgetItem(text));
         table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
         table->setColumnWidth(0, width);
         table->setFixedSize(width + 120, 120);
         return table;
     }},
    {"tree item", [](const QString& text, int width) {
         auto* tree = new QTreeWidget;
         tree->setColumnCount(1);
         tree->setHeaderHidden(true);
         tree->addTopLevelItem(new QTreeWidgetItem(QStringList{text}));
         tree->setColumnWidth(0, width);
         tree->setFixedSize(width + 120, 120);
         return tree;
     }},
};

class HostTextCheckFitTest : public ::testing::TestWithParam<SFitCase> {};

TEST_P(HostTextCheckFitTest, NamesTheWidgetOnlyWhenItsTextIsCut)
{
    const QString text = QString::fromUtf8("UL Frequency(1KHz)");
    for (const auto& [width, isCut] : {std::make_pair(40, true), std::make_pair(400, false)}) {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(GetParam().make(text, width));
        layout->addStretch();
        window.resize(600, 300);
        window.show();
        QApplication::processEvents();
        const QStringList cut = CHostTextCheck::Check(&window);
        EXPECT_EQ(!cut.isEmpty(), isCut) << GetParam().what << " " << width << ": " << cut.join(QLatin1Char('\n')).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Widgets, HostTextCheckFitTest, ::testing::ValuesIn(kFitCases),
                         [](const ::testing::TestParamInfo<SFitCase>& info) {
                             std::string name = info.param.what;
                             for (char& c : name)
                                 if (c == ' ')
                                     c = '_';
                             return name;
                         });

// Hidden widgets and the trailing blanks of a caption are no cut text.
TEST(HostTextCheckTest, HiddenWidgetsAndTrailingBlanksAreNotCut)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* hidden = new QLabel(QString::fromUtf8("a text far too long for its width"));
    hidden->setFixedWidth(20);
    hidden->hide();
    auto* blanks = new QLabel(QString::fromUtf8("Total Route                    "));
    blanks->setFixedWidth(blanks->fontMetrics().horizontalAdvance(QString::fromUtf8("Total Route")) + 4);
    layout->addWidget(hidden);
    layout->addWidget(blanks);
    window.show();
    QApplication::processEvents();
    EXPECT_TRUE(CHostTextCheck::Check(&window).isEmpty()) << CHostTextCheck::Check(&window).join(QLatin1Char('\n')).toStdString();
}

// Siblings that paint over each other: each pair is named once, the later sibling as covering the
// earlier one, in the order they were made; a hidden sibling or one beside them covers nothing.
TEST(HostTextCheckTest, NamesEachCoveringSiblingOnceLaterOverEarlier)
{
    struct SSibling {
        const char* name;
        QRect geometry;
        bool shown;
    };
    const SSibling siblings[] = {
        {"first", QRect(10, 10, 200, 20), true},
        {"beside", QRect(10, 100, 200, 20), true},
        {"overFirst", QRect(100, 12, 150, 20), true},
        {"hiddenOverFirst", QRect(20, 10, 150, 20), false},
        {"overBoth", QRect(150, 5, 60, 30), true},
    };
    QWidget window;
    window.resize(400, 200);
    for (const SSibling& s : siblings) {
        // A framed label paints its whole rectangle, however long its text.
        auto* label = new QLabel(QString::fromUtf8("x"), &window);
        label->setObjectName(QLatin1String(s.name));
        label->setFrameShape(QFrame::Box);
        label->setGeometry(s.geometry);
        label->setVisible(s.shown);
    }
    window.show();
    QApplication::processEvents();
    QStringList covers;
    for (const QString& line : CHostTextCheck::Check(&window))
        if (line.contains(QLatin1String(" covers ")))
            covers << line;
    const QStringList expected = {
        QString::fromUtf8("overFirst (QLabel) covers first (QLabel) by 110x18 px"),
        QString::fromUtf8("overBoth (QLabel) covers first (QLabel) by 60x20 px"),
        QString::fromUtf8("overBoth (QLabel) covers overFirst (QLabel) by 60x20 px"),
    };
    EXPECT_EQ(covers, expected) << covers.join(QLatin1Char('\n')).toStdString();
}

// The pages check: each docked page and each tab is brought to the front and its cut texts named
// under the page's title; the pages are laid out but not painted on the way, and the window is
// left painted, with the page that was in front in front again.
TEST(HostTextCheckTest, ChecksEveryPageAndTabWithoutPaintingThemOnTheWay)
{
    QMainWindow window;
    window.setCentralWidget(new QWidget);
    const auto page = [&window](const QString& title, QWidget* content) {
        auto* dock = new QDockWidget(title, &window);
        dock->setObjectName(title);
        dock->setWidget(content);
        window.addDockWidget(Qt::LeftDockWidgetArea, dock);
        return dock;
    };
    const auto cutLabel = [](const char* name) {
        auto* label = new QLabel(QString::fromUtf8("a text far too long for its width"));
        label->setObjectName(QLatin1String(name));
        label->setFixedWidth(30);
        return label;
    };
    auto* tabs = new QTabWidget;
    tabs->addTab(new QLabel(QString::fromUtf8("fits")), QString::fromUtf8("One"));
    tabs->addTab(cutLabel("cutOnSecondTab"), QString::fromUtf8("Two"));
    QDockWidget* front = page(QString::fromUtf8("Front"), tabs);
    QDockWidget* behind = page(QString::fromUtf8("Behind"), cutLabel("cutBehind"));
    window.tabifyDockWidget(front, behind);
    front->raise();
    window.resize(500, 400);
    window.show();
    QApplication::processEvents();

    struct SPaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Paint)
                ++paints;
            return QObject::eventFilter(watched, event);
        }
    } counter;
    qApp->installEventFilter(&counter);
    const QStringList cut = CHostTextCheck::CheckPages(&window);
    const int paintsDuringTheCheck = counter.paints;
    QApplication::processEvents();
    qApp->removeEventFilter(&counter);

    const QString all = cut.join(QLatin1Char('\n'));
    EXPECT_TRUE(all.contains(QLatin1String("Front: cutOnSecondTab (QLabel)"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QLatin1String("Behind: cutBehind (QLabel)"))) << all.toStdString();
    EXPECT_EQ(paintsDuringTheCheck, 0);
    EXPECT_TRUE(window.updatesEnabled());
    EXPECT_GT(counter.paints, 0);
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_FALSE(tabs->visibleRegion().isEmpty());
}

struct SWindowCase {
    const char* name;    // of the test
    const char* plugin;  // as the catalog lists it
    const char* profile;  // example handset; empty: the built-in one
    bool visa = false;    // the plug-in drives instruments: the VISA runtime is there
};

class HostTextCheckRunTest : public ::testing::TestWithParam<SWindowCase> {};

TEST_P(HostTextCheckRunTest, NoTextIsCutOnAnyPage)
{
    const SWindowCase& c = GetParam();
    const CXvfb& xvfb = CXvfb::Shared();
    ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
    CProgramRun host(QString::fromUtf8("QuilHost"));
    if (*c.profile)
        host.SetEnv(QString::fromUtf8("QUIL_SIM_PROFILE"), hostrun::ExampleProfile(c.profile));
    if (c.visa)
        host.SetEnv(QString::fromUtf8("QUIL_VISA_LIBRARY"), QString::fromUtf8(quiltest::VisaDir()) + "/libvisa.so");
    hostrun::UseDisplay(host, xvfb);
    // This test reads only the host's own lines.
    hostrun::DropTheTrace(host);
    const QString shot = hostrun::ScreenshotDir() + QString::fromUtf8("/check-text-") + QLatin1String(c.name) +
                         QString::fromUtf8(".png");
    const int code = host.Run({QString::fromUtf8("--plugin-dir"), QString::fromUtf8(quiltest::PluginDir()),
                               QString::fromUtf8("--open"), QString::fromUtf8(c.plugin), QString::fromUtf8("--check-text"),
                               QString::fromUtf8("--screenshot"), shot, QString::fromUtf8("--quit")});
    EXPECT_EQ(code, 0) << host.Output().toStdString() << host.ErrorOutput().toStdString();
    EXPECT_TRUE(host.Output().contains(QString::fromUtf8("No text cut"))) << host.Output().toStdString();
}

std::vector<HostTextCheckRunTest::ParamType> WindowsOfHostTextCheckRunTest()
{
    return {
        SWindowCase{"lte_v0", "LTE Radio Bench", "lte-band"}, SWindowCase{"lte_v1", "LTE Radio Bench", "lte-ca"},
        SWindowCase{"lte_v2", "LTE Radio Bench", "lte-ca-v2"},
        SWindowCase{"lte_v3", "LTE Radio Bench", "lte-ca-v3"},
        SWindowCase{"lte_v5", "LTE Radio Bench", "lte-ca-v5"}, SWindowCase{"lte_v7", "LTE Radio Bench", "lte-v7"},
        SWindowCase{"lte_dpd_v2", "LTE Radio Bench", "lte-dpd-v2"},
        SWindowCase{"lte_dpd_v3", "LTE Radio Bench", "lte-dpd-v3"},
        SWindowCase{"lte_dpd_v5", "LTE Radio Bench", "lte-dpd-v5"},
        SWindowCase{"gp_radio_bench", "GP Radio Bench", ""}, SWindowCase{"bench_tuner", "Bench Tuner", "", true},
        SWindowCase{"imei_writer", "IMEI Writer", ""}, SWindowCase{"get_version", "Get Version", "c2k"},
        SWindowCase{"nvram_workbench", "NVRAM Workbench", ""},
        SWindowCase{"param_updater", "ParamUpdater Tool", ""},
        SWindowCase{"radio_cal_runner", "Radio Cal Runner", "", true},
        SWindowCase{"wcdma_radio_bench", "WCDMA Radio Bench", "wcdma-rf"},
        SWindowCase{"mm_radio_bench", "MM Radio Bench", "mmrf"},
        SWindowCase{"mm_radio_bench_older", "MM Radio Bench", "mmrf-older"},
        SWindowCase{"gsm_radio_bench", "GSM Radio Bench", "gsm-rf"},
        SWindowCase{"nr_radio_bench", "NR Radio Bench", "nr-v7"},
        SWindowCase{"c2k_radio_bench", "C2K Radio Bench", "c2k"},
        SWindowCase{"tdscdma_radio_bench", "TDSCDMA Radio Bench", "tdscdma-rf"}
    };
}

INSTANTIATE_TEST_SUITE_P(
    Windows, HostTextCheckRunTest,
    ::testing::ValuesIn(WindowsOfHostTextCheckRunTest()),
    [](const ::testing::TestParamInfo<SWindowCase>& info) { return std::string(info.param.name); });

}  // namespace
