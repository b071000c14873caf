// The workbench's flows: writing all modifications on the pool with counts, export and import of
// ".nvData" files (a round trip), and the plug-in as the host loads it.
#include "NvramWorkbenchTestFixture.h"
#include "interface/QuilPluginInterface.h"
#include "testsupport/QuilTestPaths.h"
#include "testsupport/QuilWidgetChecks.h"

#include <QFile>
#include <QJsonObject>
#include <QLineEdit>
#include <QPluginLoader>
#include <QSemaphore>
#include <QThreadPool>
#include <QToolButton>

namespace {

class NvramFlowTest : public CNvramWorkbenchTest {
protected:
    void ClickWrite()
    {
        Widget<QToolButton>("pushButtonWrite")->click();
        ASSERT_TRUE(Settle());
    }
    // Answers the next file dialog with path.
    void AnswerDialogs(const QString& path)
    {
        CFileDialogMan::SetDialogHook([path](const CFileDialogMan::SDialogRequest& request) {
            EXPECT_EQ(request.m_filter, "NVRAM Data File (*.nvData)|*.nvData");
            return path;
        });
    }
    void TearDown() override
    {
        CFileDialogMan::SetDialogHook({});
        CNvramWorkbenchTest::TearDown();
    }
};

TEST_F(NvramFlowTest, WriteAllRunsOnThePoolWithTheWindowLockedAndReportsTheCount)
{
    OpenForm();
    ClickWrite();
    ASSERT_EQ(m_boxes.size(), 1);
    EXPECT_EQ(m_boxes[0].m_mainMsg, "No record has been modified.");

    Choose("NVRAM_EF_SYS_STAT_LID", 0);
    RecTree()->topLevelItem(0)->setExpanded(true);
    Edit(FieldRow(0, "count"), "7");
    Choose("NVRAM_EF_SYS_STAT_LID", 2);
    RecTree()->topLevelItem(2)->setExpanded(true);
    Edit(FieldRow(2, "spare"), "9");
    QList<bool> lockedWhileWriting;
    QObject::connect(&m_form->Core(), &NvramWorkbenchCore::Signal_LockUI, m_form.get(), [&](bool lock) {
        if (lock)
            lockedWhileWriting << !Widget<QWidget>("centralwidget")->isEnabled();
    }, Qt::QueuedConnection);
    quilsim::ClearJournal();
    // The click returns before the target is written: the write is a job of its own. Every
    // thread of the pool is held meanwhile, so the job can only wait in the queue; a write made
    // by the click itself would already be in the journal.
    QThreadPool* pool = QThreadPool::globalInstance();
    const int threads = pool->maxThreadCount();
    QSemaphore holding;
    QSemaphore release;
    for (int i = 0; i < threads; ++i)
        pool->start([&] {
            holding.release();
            release.acquire();
        });
    ASSERT_TRUE(holding.tryAcquire(threads, 30000));
    Widget<QToolButton>("pushButtonWrite")->click();
    EXPECT_EQ(CountOf("QuilCore_NVRAM_Write_r"), 0);
    release.release(threads);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(lockedWhileWriting, QList<bool>{true});
    EXPECT_EQ(CountOf("QuilCore_NVRAM_Write_r"), 2);
    EXPECT_EQ(Status(), "2 modifications have been written.");
    EXPECT_EQ(FieldRow(0, "count")->foreground(1).color(), m_form->palette().color(QPalette::Text));
    EXPECT_NE(LidRow("NVRAM_EF_SYS_STAT_LID")->foreground(0).color(), QColor(255, 0, 0));

    Edit(FieldRow(0, "count"), "8");
    ClickWrite();
    EXPECT_EQ(Status(), "1 modification has been written.");

    Edit(FieldRow(0, "count"), "9");
    InjectFaults("QuilCore_NVRAM_Write_r=5");
    ClickWrite();
    EXPECT_EQ(Status(), "Failed to write all modifications.");
    EXPECT_EQ(LidRow("NVRAM_EF_SYS_STAT_LID")->foreground(0).color(), QColor(255, 0, 0));
    EXPECT_TRUE(Widget<QWidget>("centralwidget")->isEnabled());
}

TEST_F(NvramFlowTest, ExportedRecordsImportBackMarkedForWritingEvenWhenTheImportReadsThemFirst)
{
    OpenForm();
    Choose("TEST_PAIR_LID", 1);
    RecTree()->topLevelItem(1)->setExpanded(true);
    Edit(FieldRow(1, "first"), "123456");
    Edit(FieldRow(1, "second"), "-5");
    Widget<QToolButton>("pushButtonExport")->click();
    ASSERT_EQ(m_boxes.size(), 1);
    EXPECT_EQ(m_boxes[0].m_mainMsg, "No item has been selected. Please select at least one record to export.");

    Widget<QToolButton>("pushButtonSelect")->click();
    LidRow("TEST_PAIR_LID")->setCheckState(0, Qt::Checked);
    EXPECT_EQ(Widget<QToolButton>("pushButtonSelect")->text(), "&Select (2)");
    // Named without its suffix, the export gets it.
    const QString file = TempPath("pair.nvData");
    AnswerDialogs(TempPath("pair"));
    Widget<QToolButton>("pushButtonExport")->click();
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(Status().startsWith(file + " has been exported. ("));
    EXPECT_FALSE(QFile::exists(TempPath("pair")));
    const QString xml = ReadText(file);
    EXPECT_TRUE(xml.contains("<NVRamWorkbench Version=\"1.0\">"));
    EXPECT_TRUE(xml.contains("Name=\"first\" Type=\"uint32\" Size=\"4\" Val=\"123456\""));

    // A fresh window on the same phone: nothing read yet. The import reads each record and
    // then sets its fields; the marks it sets outlive the read's end.
    Settle();
    m_form.reset();
    m_boxes.clear();
    OpenForm();
    AnswerDialogs(file);
    Widget<QToolButton>("pushButtonImport")->click();
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(m_boxes.isEmpty());
    EXPECT_EQ(LidRow("TEST_PAIR_LID")->foreground(0).color(), QColor(255, 0, 0));
    EXPECT_EQ(Widget<QToolButton>("pushButtonSelect")->text(), "&Select (2)");
    Choose("TEST_PAIR_LID");
    RecTree()->topLevelItem(1)->setExpanded(true);
    EXPECT_EQ(FieldRow(1, "first")->text(1), "123456");
    EXPECT_EQ(FieldRow(1, "first")->foreground(1).color(), QColor(255, 0, 0));
    ClickWrite();
    EXPECT_EQ(Status(), "1 modification has been written.");

    // What was written is on the target: a third window reads it back.
    Settle();
    m_form.reset();
    OpenForm();
    Choose("TEST_PAIR_LID", 1);
    RecTree()->topLevelItem(1)->setExpanded(true);
    EXPECT_EQ(FieldRow(1, "first")->text(1), "123456");
    EXPECT_EQ(FieldRow(1, "second")->text(1), "-5");
}

TEST_F(NvramFlowTest, TheStressTestIsNotInABuildWithoutItsCode)
{
    OpenForm();
    EXPECT_TRUE(NvramWorkbenchForm::StressTestCode().isEmpty());
    Widget<QLineEdit>("lineEditSearch")->setText("TESTSTRESS");
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(m_boxes.isEmpty());
    EXPECT_TRUE(VisibleLids().isEmpty());  // an ordinary search that matches nothing
    EXPECT_EQ(CountOf("QuilCore_NVRAM_Write_r"), 0);
}

TEST_F(NvramFlowTest, ThePluginDescribesItselfTakesTheHostsParameterAndOpensTheDatabase)
{
    QPluginLoader loader(QString::fromUtf8(quiltest::PluginDir()) + "/NvramWorkbench.so");
    const QJsonObject own = loader.metaData().value("MetaData").toObject();
    EXPECT_EQ(loader.metaData().value("className").toString(), "NvramWorkbenchPluginInterface");
    EXPECT_EQ(own.value("type").toString(), "Product Support");
    EXPECT_EQ(own.value("name").toString(), "NVRAM Workbench");
    EXPECT_EQ(own.value("version").toString(), "0.1");
    auto* plugin = qobject_cast<QuilPluginInterface*>(loader.instance());
    ASSERT_NE(plugin, nullptr) << loader.errorString().toStdString();
    EXPECT_EQ(plugin->GetPluginName(), "NVRAM Workbench");
    int unsupported[2] = {0, 1};
    plugin->SendParam(unsupported);
    SPluginToolLaunchRequirement requirement = plugin->QueryLaunchRequirement();
    EXPECT_FALSE(requirement.isSupport);
    EXPECT_EQ(requirement.supportMessage, "Modem 2 doesn't support NVRAM Workbench");
    EXPECT_TRUE(requirement.isNeedDb);
    int supported[2] = {0, -1};
    plugin->SendParam(supported);
    EXPECT_TRUE(plugin->QueryLaunchRequirement().isSupport);
    delete loader.instance();
}

// The window's tool buttons show the icons the plug-in carries. Its own suite: only this plug-in
// is loaded in the process, so no other plug-in's icons stand in for missing ones.
TEST(NvramWorkbenchIconTest, EveryToolButtonOfTheWindowShowsItsIcon)
{
    EXPECT_EQ(quiltest::PluginToolButtonsWithoutIcon("NvramWorkbench.so"), QStringList());
}

}  // namespace
