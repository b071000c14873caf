// The two page kinds on small fixture pages of their own: a test page (Start, Stop, busy state,
// the answer or the error box, the stop on a tab change) and a calibration-data page (Read,
// Write, Import, Export with their status texts), over the test radio bench's core.
#include "ShellFixtures.h"

#include "framework/pages/CCalDataPage.h"
#include "framework/operations/CPageOperation.h"
#include "framework/gui/CFileDialogMan.h"
#include "framework/pages/CSweepTestPage.h"
#include "framework/pages/CTestPage.h"
#include "framework/model/JsonModelPath.h"
#include "framework/plugin/HostConnection.h"
#include "testsupport/CTestFolders.h"
#include "testsupport/CTmpfsVolume.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPaintEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// A form of named widgets, one under the other.
QWidget* Form(const std::vector<std::pair<QString, QWidget*>>& widgets)
{
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    for (const auto& [name, widget] : widgets) {
        widget->setObjectName(name);
        layout->addWidget(widget);
    }
    return content;
}

std::unique_ptr<CRadioBenchCore> Controller()
{
    return std::make_unique<CRadioBenchCore>(CTestRadioBenchCore::GetInstance());
}

const QString kPower = QString::fromUtf8("cmdIf_request_group1_memberProperty_power");
const QString kRssi = QString::fromUtf8("cmdIf_response_group1_memberProperty_rssi");
const QString kValue = QString::fromUtf8("calDataIf_config_group1_memberProperty_value");

class PageKindsTest : public CShellTest {
protected:
    // Shows the page and waits until it reports init done.
    bool ShowAndWaitInit(CRadioBenchPage& page)
    {
        QSignalSpy initDone(&page, &CAutoBindingDataModelDockWidget::Signal_InitDone);
        page.show();
        return initDone.wait(5000);
    }

    std::unique_ptr<CTestPage> MakeTestPage(bool stopOnTabChange)
    {
        auto page = std::make_unique<CTestPage>(
            nullptr, QString::fromUtf8("Fixture RX"), QString::fromLatin1(CTestRadioBenchCore::kRxPageName),
            Controller(),
            Form({{kPower, new QDoubleSpinBox},
                  {kRssi, new QLabel},
                  {QString::fromUtf8("btnRun"), new QPushButton},
                  {QString::fromUtf8("btnStop"), new QPushButton}}),
            CRadioBenchPage::Operation(QString::fromUtf8("btnRun"), QString::fromUtf8("Run"), QString::fromUtf8("Run RX test")),
            stopOnTabChange);
        EXPECT_TRUE(ShowAndWaitInit(*page));
        return page;
    }

    std::unique_ptr<CCalDataPage> MakeCalPage(CRadioBenchCore::SCalDataFamily family = CTestRadioBenchCore::ItemFamily())
    {
        using EOperation = CCalDataPage::EOperation;
        auto operation = [](const char* button, const char* name, const char* subject) {
            CRadioBenchPage::SOperation texts =
                CRadioBenchPage::Operation(QLatin1String(button), QLatin1String(name), QLatin1String(subject));
            texts.fileCaption = QLatin1String(name);
            texts.fileFilter = QString::fromUtf8("INI files (*.ini)");
            return texts;
        };
        auto page = std::make_unique<CCalDataPage>(
            nullptr, QString::fromUtf8("Fixture Cal"), QString::fromLatin1(CTestRadioBenchCore::kCalPageName),
            Controller(),
            Form({{kValue, new QSpinBox},
                  {QString::fromUtf8("btnRead"), new QPushButton},
                  {QString::fromUtf8("btnWrite"), new QPushButton},
                  {QString::fromUtf8("btnImport"), new QPushButton},
                  {QString::fromUtf8("btnExport"), new QPushButton}}),
            std::move(family),
            QList<CCalDataPage::SButton>{{EOperation::Read, operation("btnRead", "Read", "Read test item from target")},
             {EOperation::Write, operation("btnWrite", "Write", "Write test item to target")},
             {EOperation::Import, operation("btnImport", "Import", "Import test item from file")},
             {EOperation::Export, operation("btnExport", "Export", "Export test item to file")}});
        EXPECT_TRUE(ShowAndWaitInit(*page));
        return page;
    }

    // Clicks the page's button and waits until the page is no longer busy; the busy states and
    // status texts the page gave meanwhile.
    struct SClick {
        QList<bool> busy;
        QStringList status;
        bool wasBusy = false;
    };
    SClick Click(CRadioBenchPage& page, const char* button)
    {
        SClick click;
        QSignalSpy busy(&page, &CAutoBindingDataModelDockWidget::Signal_PluginIsBusy);
        QSignalSpy status(&page, &CAutoBindingDataModelDockWidget::Signal_UpdateStatus);
        page.findChild<QPushButton*>(QLatin1String(button))->click();
        click.wasBusy = page.IsBusy() && !page.GetBindingWidget()->isEnabled();
        EXPECT_TRUE(QuilWaitFor([&] { return !page.IsBusy(); }));
        for (const QList<QVariant>& entry : busy)
            click.busy << entry.at(0).toBool();
        for (const QList<QVariant>& entry : status)
            click.status << entry.at(0).toString();
        return click;
    }

    // The test item's value in the page's model.
    static std::string ShownValue(CRadioBenchPage& page)
    {
        QJsonObject model = QJsonDocument::fromJson(QByteArray::fromStdString(page.GetDataModelText())).object();
        return GetJsonValueByPath(model, QString::fromUtf8("calDataIf.config.group1.memberProperty.value.trait.defaultValue"))
            .toString()
            .toStdString();
    }

    template <typename TWidget>
    static TWidget* Field(const CRadioBenchPage& page, const QString& name)
    {
        return page.findChild<TWidget*>(name);
    }
};

TEST_F(PageKindsTest, StartRunsTheTestAndShowsItsAnswerWhileBusyInBetween)
{
    auto page = MakeTestPage(true);
    EXPECT_FALSE(page->IsKeepCurrentValue());
    Field<QDoubleSpinBox>(*page, kPower)->setValue(-40.0);
    const SClick click = Click(*page, "btnRun");
    EXPECT_TRUE(click.wasBusy);
    EXPECT_EQ(click.busy, QList<bool>({true, false}));
    EXPECT_EQ(click.status, QStringList({"Run RX test successfully."}));
    EXPECT_EQ(Field<QLabel>(*page, kRssi)->text(), QString::fromUtf8("-40.5"));
    EXPECT_TRUE(page->GetBindingWidget()->isEnabled());
    EXPECT_TRUE(BoxTexts().isEmpty());
    EXPECT_EQ(Core().TestStartCount(), 1);
}

TEST_F(PageKindsTest, AFailedTestShowsTheErrorBoxAndTheFailedText)
{
    auto page = MakeTestPage(true);
    Core().SetTestResult(3, QString::fromUtf8("RX report timed out"));
    const SClick click = Click(*page, "btnRun");
    EXPECT_EQ(click.busy, QList<bool>({true, false}));
    EXPECT_EQ(click.status, QStringList({"Run RX test failed."}));
    ASSERT_EQ(m_boxes.Boxes().size(), 1);
    EXPECT_EQ(m_boxes.Boxes().first().m_title, QString::fromUtf8("Fixture RX"));
    EXPECT_EQ(m_boxes.Boxes().first().m_informativeText, QString::fromUtf8("RX report timed out"));
    // A failed answer leaves the result widgets as they were.
    EXPECT_EQ(Field<QLabel>(*page, kRssi)->text(), QString::fromUtf8("-"));
}

class PageKindsStopTest : public PageKindsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PageKindsStopTest, ATabChangeStopsOnlyARunningTestOfAPageThatAsksForIt)
{
    const bool stopOnTabChange = GetParam();
    auto page = MakeTestPage(stopOnTabChange);
    QSignalSpy stops(page->Controller(), &CRadioBenchCore::Signal_TestStopDone);
    // Idle: nothing to stop.
    page->Slot_TriggerStopTest();
    page->findChild<QPushButton*>(QString::fromUtf8("btnRun"))->click();
    ASSERT_TRUE(page->IsTestRunning());
    page->Slot_TriggerStopTest();
    ASSERT_TRUE(QuilWaitFor([&] { return !page->IsBusy(); }));
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    EXPECT_EQ(stops.count(), stopOnTabChange ? 1 : 0);
    EXPECT_EQ(page->StopRequestCount(), 2);
    // The Stop button stops whatever the page asks for on tab changes.
    page->findChild<QPushButton*>(QString::fromUtf8("btnStop"))->click();
    EXPECT_TRUE(QuilWaitFor([&] { return stops.count() == (stopOnTabChange ? 2 : 1); }));
}

INSTANTIATE_TEST_SUITE_P(Pages, PageKindsStopTest, ::testing::Bool());

TEST_F(PageKindsTest, CalibrationDataMovesBetweenTargetPageAndFileWithItsStatusTexts)
{
    const QString file = TempPath(QString::fromUtf8("item.ini"));
    QList<CFileDialogMan::SDialogRequest> dialogs;
    const CFileDialogMan::DialogHook previous =
        CFileDialogMan::SetDialogHook([&](const CFileDialogMan::SDialogRequest& request) {
            dialogs << request;
            return file;
        });
    Core().SetFlashValue(42);
    auto page = MakeCalPage();
    EXPECT_TRUE(page->IsKeepCurrentValue());
    auto* value = Field<QSpinBox>(*page, kValue);

    SClick click = Click(*page, "btnRead");
    EXPECT_TRUE(click.wasBusy);
    EXPECT_EQ(click.busy, QList<bool>({true, false}));
    EXPECT_EQ(click.status, QStringList({"Read test item from target successfully."}));
    // The answer's model is the page's model from now on.
    EXPECT_EQ(ShownValue(*page), "42");

    value->setValue(7);
    click = Click(*page, "btnWrite");
    EXPECT_EQ(click.status, QStringList({"Write test item to target successfully."}));
    EXPECT_EQ(Core().FlashValue(), 7);

    click = Click(*page, "btnExport");
    EXPECT_EQ(click.status, QStringList({"Export test item to file successfully."}));
    EXPECT_TRUE(QFile::exists(file));

    value->setValue(1);
    click = Click(*page, "btnImport");
    EXPECT_EQ(click.status, QStringList({"Import test item from file successfully."}));
    EXPECT_EQ(ShownValue(*page), "7");

    ASSERT_EQ(dialogs.size(), 2);
    EXPECT_EQ(dialogs[0].m_kind, CFileDialogMan::EDialogKind::SaveFile);
    EXPECT_EQ(dialogs[0].m_caption, QString::fromUtf8("Export"));
    EXPECT_EQ(dialogs[0].m_filter, QString::fromUtf8("INI files (*.ini)"));
    EXPECT_EQ(dialogs[1].m_kind, CFileDialogMan::EDialogKind::OpenFile);
    EXPECT_EQ(dialogs[1].m_caption, QString::fromUtf8("Import"));
    EXPECT_TRUE(BoxTexts().isEmpty());
    CFileDialogMan::SetDialogHook(previous);
}

// A calibration-data page whose model has a band selector and one gain per band; the item keeps
// the gains by band.
const char kSelectorModel[] = R"json({"modelName":"Band gains","modelVersion":1,"calDataIf":{
 "config":{"group1":{"groupType":1,"groupName":"Config","memberList":["band"],
  "memberProperty":{"band":{"caption":"Band","defaultEnableStatus":1,"defaultSupport":1,
   "trait":{"dataType":"list","defaultValue":"1","value":["1","3","7"]}}}}},
 "data":{"group1":{"groupType":1,"groupName":"Data","memberList":["gain"],
  "memberProperty":{"gain":{"caption":"Gain","defaultEnableStatus":1,"defaultSupport":1,
   "trait":{"dataType":"range","defaultValue":"0","value":{"min":0,"max":1000}}}}}}}})json";

class CBandGainPage : public CCalDataPage {
public:
    CBandGainPage(std::map<QString, int>* gains, QStringList* relays)
        : CCalDataPage(nullptr, QString::fromUtf8("Band gains"), QString::fromUtf8("Band gains"),
                       std::make_unique<CRadioBenchCore>(CTestRadioBenchCore::GetInstance()),
                       Form({{QString::fromUtf8("calDataIf_config_group1_memberProperty_band"), new QComboBox},
                             {QString::fromUtf8("calDataIf_config_group1_memberProperty_band_caption"), new QLabel},
                             {QString::fromUtf8("calDataIf_data_group1_memberProperty_gain"), new QSpinBox}}),
                       Family(gains, relays), {})
    {
    }
    void RequestDataModel() override { Slot_GetDataModelDone(kSelectorModel); }

private:
    static CRadioBenchCore::SCalDataFamily Family(std::map<QString, int>* gains, QStringList* relays)
    {
        CRadioBenchCore::SCalDataFamily family;
        family.name = QString::fromUtf8("Band gains");
        family.core = [] { return static_cast<IRfCoreCalDataOperation*>(CTestRadioBenchCore::GetInstance()); };
        const auto band = [](const QJsonObject& model) {
            return GetJsonValueByPathConst(model, QString::fromUtf8("calDataIf.config.group1.memberValue.band")).toString();
        };
        family.setData = [gains, relays, band](IRfCoreCalDataOperation*, const std::string& json) {
            const QJsonObject model = QJsonDocument::fromJson(QByteArray::fromStdString(json)).object();
            const QString gain =
                GetJsonValueByPathConst(model, QString::fromUtf8("calDataIf.data.group1.memberValue.gain")).toString();
            (*gains)[band(model)] = gain.toInt();
            *relays << QString::fromUtf8("set %1=%2").arg(band(model), gain);
        };
        family.getData = [gains, relays, band](IRfCoreCalDataOperation*, const std::string& json) {
            QJsonObject model = QJsonDocument::fromJson(QByteArray::fromStdString(json)).object();
            *relays << QString::fromUtf8("get %1").arg(band(model));
            ModifyJsonValueByPath(model, QString::fromUtf8("calDataIf.data.group1.memberProperty.gain.trait.defaultValue"),
                               QString::number((*gains)[band(model)]));
            return QJsonDocument(model).toJson(QJsonDocument::Compact).toStdString();
        };
        // The stand-in item holds its values of every selection from the start.
        family.holdsValuesUnread = true;
        return family;
    }
};

// A calibration page whose Read fills an index table in a group box of its form with numbers
// wider than its columns, and whose captions the Read's model names anew.
const char kWideTableModel[] = R"json({"modelName":"Wide table","modelVersion":1,"calDataIf":{
 "data":{"group1":{"groupType":3,"groupName":"Data","memberList":["lna0","lna1"],
  "memberProperty":{"dimentionCount":16,"startIndex":0,"indexStep":1,
   "lna0":{"caption":"LNA 0","defaultEnableStatus":1,"defaultSupport":1,
    "trait":{"dataType":"pointRange","decimals":5,"defaultValue":["0"],"value":{"min":-2147483648,"max":2147483647}}},
   "lna1":{"caption":"LNA 1","defaultEnableStatus":1,"defaultSupport":1,
    "trait":{"dataType":"pointRange","decimals":5,"defaultValue":["0"],"value":{"min":-2147483648,"max":2147483647}}}}}}}})json";
const QString kWideTable = QString::fromUtf8("calDataIf_data_group1_memberProperty_lna0");

class CWideTablePage : public CCalDataPage {
public:
    CWideTablePage()
        : CCalDataPage(nullptr, QString::fromUtf8("Wide table"), QString::fromUtf8("Wide table"),
                       std::make_unique<CRadioBenchCore>(CTestRadioBenchCore::GetInstance()), Content(), Family(),
                       {{EOperation::Read, Operation(QString::fromUtf8("btnRead"), QString::fromUtf8("Read"),
                                                     QString::fromUtf8("Read data from target"))}})
    {
    }
    void RequestDataModel() override { Slot_GetDataModelDone(kWideTableModel); }

private:
    static QWidget* Content()
    {
        auto* content = new QWidget;
        auto* layout = new QVBoxLayout(content);
        auto* group = new QGroupBox(QString::fromUtf8("Path loss"));
        auto* table = new QTableWidget;
        table->setObjectName(kWideTable);
        (new QVBoxLayout(group))->addWidget(table);
        layout->addWidget(group);
        auto* read = new QPushButton(QString::fromUtf8("Read"));
        read->setObjectName(QString::fromUtf8("btnRead"));
        layout->addWidget(read);
        layout->addStretch();
        return content;
    }
    static CRadioBenchCore::SCalDataFamily Family()
    {
        CRadioBenchCore::SCalDataFamily family = CTestRadioBenchCore::ItemFamily();
        family.name = QString::fromUtf8("Wide table");
        family.setData = [](IRfCoreCalDataOperation*, const std::string&) {};
        family.getData = [](IRfCoreCalDataOperation*, const std::string& json) {
            QJsonObject model = QJsonDocument::fromJson(QByteArray::fromStdString(json)).object();
            for (const char* row : {"lna0", "lna1"}) {
                QJsonArray values;
                for (int c = 0; c < 16; ++c)
                    values.append(QString::number(-1234567.0 * (c + 1) - 0.03125, 'f', 5));
                const QString member = QString::fromUtf8("calDataIf.data.group1.memberProperty.") + QLatin1String(row);
                ModifyJsonValueByPath(model, member + QString::fromUtf8(".trait.defaultValue"), values);
                ModifyJsonValueByPath(model, member + QString::fromUtf8(".caption"),
                                      QString::fromUtf8("LNA gain path ") + QLatin1String(row));
            }
            return QJsonDocument(model).toJson(QJsonDocument::Compact).toStdString();
        };
        return family;
    }
};

// Paints of a table's whole view (not of a cell the focus lands on).
class CReadFillPaints : public QObject {
public:
    explicit CReadFillPaints(QWidget* view) : m_view(view) { view->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && static_cast<QPaintEvent*>(event)->rect().width() >= m_view->width())
            ++paints;
        return QObject::eventFilter(watched, event);
    }
    int paints = 0;

private:
    QWidget* m_view;
};

// A Read that widens a table's columns and gives its rows longer captions is laid out before the
// window paints it: when the answer has been shown, the table has its columns' and captions' size
// and the form around it is laid out for that; from then until the window has nothing left to do,
// nothing moves and the table is painted once. (The view laid its parts out for the new widths
// and captions on deferred turns of its own, after the window's paint, and each level of the
// form's layouts waited a turn: the page was painted laid out for the old sizes, then again.) A
// cell the focus lands on may be painted again alone.
TEST_F(PageKindsTest, AReadsFillIsLaidOutBeforeTheWindowPaintsItAndPaintedOnce)
{
    CWideTablePage page;
    page.resize(700, 400);
    ASSERT_TRUE(ShowAndWaitInit(page));
    auto* table = Field<QTableWidget>(page, kWideTable);
    ASSERT_NE(table, nullptr);
    const auto drain = [] {
        for (int turn = 0; turn < 200 && QAbstractEventDispatcher::instance()->hasPendingEvents(); ++turn)
            QCoreApplication::processEvents();
        return !QAbstractEventDispatcher::instance()->hasPendingEvents();
    };
    ASSERT_TRUE(drain());
    const int openedWidth = table->columnWidth(0);
    struct SLaidOut {
        QRect table;
        QRect group;
        QSize minimum;
        int rowHeader = 0;
        bool operator==(const SLaidOut& o) const
        {
            return table == o.table && group == o.group && minimum == o.minimum && rowHeader == o.rowHeader;
        }
    };
    const auto laidOut = [table] {
        return SLaidOut{table->geometry(), table->parentWidget()->geometry(), table->minimumSize(),
                        table->verticalHeader()->width()};
    };
    SLaidOut atAnswer;
    CReadFillPaints paints(table->viewport());
    int paintsBeforeAnswer = -1;
    for (CPageOperation* operation : page.findChildren<CPageOperation*>())
        QObject::connect(operation, &CPageOperation::Signal_Answered, &page, [&] {
            atAnswer = laidOut();
            paintsBeforeAnswer = paints.paints;
        });
    Click(page, "btnRead");
    ASSERT_GE(paintsBeforeAnswer, 0);
    ASSERT_TRUE(drain());
    EXPECT_GT(table->columnWidth(0), openedWidth);
    EXPECT_EQ(table->verticalHeaderItem(0)->text(), QString::fromUtf8("LNA gain path lna0"));
    const SLaidOut idle = laidOut();
    EXPECT_TRUE(idle == atAnswer) << "table " << atAnswer.table.width() << "x" << atAnswer.table.height() << " -> "
                                  << idle.table.width() << "x" << idle.table.height() << ", minimum width "
                                  << atAnswer.minimum.width() << " -> " << idle.minimum.width() << ", row header "
                                  << atAnswer.rowHeader << " -> " << idle.rowHeader;
    EXPECT_EQ(paints.paints - paintsBeforeAnswer, 1);
}

// Changing a selector hands the values edited under the old selection to the item, then shows
// the item's data for the new one; by the keyboard, the wheel or a change back, every band keeps
// its own value.
TEST_F(PageKindsTest, ASelectorChangeStoresThePagesValuesAndShowsTheNewSelectionsData)
{
    std::map<QString, int> gains{{"1", 10}, {"3", 30}, {"7", 70}};
    QStringList relays;
    CBandGainPage page(&gains, &relays);
    ASSERT_TRUE(ShowAndWaitInit(page));
    auto* band = Field<QComboBox>(page, QString::fromUtf8("calDataIf_config_group1_memberProperty_band"));
    auto* gain = Field<QSpinBox>(page, QString::fromUtf8("calDataIf_data_group1_memberProperty_gain"));
    ASSERT_TRUE(band && gain);
    ASSERT_EQ(band->count(), 3);
    EXPECT_TRUE(relays.isEmpty());  // binding the selector is no person's choice

    gain->setValue(11);
    QTest::keyClick(band, Qt::Key_Down);  // band 3
    EXPECT_EQ(band->currentText(), "3");
    EXPECT_EQ(relays, QStringList({"set 1=11", "get 3"}));
    EXPECT_EQ(gains["1"], 11);
    EXPECT_EQ(gain->value(), 30);

    gain->setValue(33);
    QWheelEvent wheel(QPointF(5, 5), band->mapToGlobal(QPoint(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(band, &wheel);  // band 7
    EXPECT_EQ(band->currentText(), "7");
    EXPECT_EQ(gains["3"], 33);
    EXPECT_EQ(gain->value(), 70);

    band->setCurrentIndex(0);
    EXPECT_EQ(gain->value(), 11);
    EXPECT_EQ(gains, (std::map<QString, int>{{"1", 11}, {"3", 33}, {"7", 70}}));
}

TEST_F(PageKindsTest, AFailedCalibrationOperationOrACancelledDialog)
{
    const CFileDialogMan::DialogHook previous =
        CFileDialogMan::SetDialogHook([](const CFileDialogMan::SDialogRequest&) { return QString(); });
    auto page = MakeCalPage();
    // A cancelled file choice starts nothing.
    QSignalSpy busy(page.get(), &CAutoBindingDataModelDockWidget::Signal_PluginIsBusy);
    page->findChild<QPushButton*>(QString::fromUtf8("btnImport"))->click();
    page->findChild<QPushButton*>(QString::fromUtf8("btnExport"))->click();
    EXPECT_EQ(busy.count(), 0);

    Click(*page, "btnRead");
    Core().SetItemFailure(3);
    const SClick click = Click(*page, "btnWrite");
    EXPECT_EQ(click.busy, QList<bool>({true, false}));
    EXPECT_EQ(click.status, QStringList({"Write test item to target failed."}));
    ASSERT_EQ(m_boxes.Boxes().size(), 1);
    EXPECT_EQ(m_boxes.Boxes().first().m_title, QString::fromUtf8("Fixture Cal"));
    EXPECT_TRUE(page->GetBindingWidget()->isEnabled());
    CFileDialogMan::SetDialogHook(previous);
}

// A Write sends what a Read or an Import of the page brought from the handset connected now. A
// page made anew (the window's reset) or one whose plug-in took another connection since its fill
// holds none, whatever the item kept of the handset before: its Write is refused as the item
// refuses one before any Read, and nothing is sent.
TEST_F(PageKindsTest, AWriteSendsOnlyWhatAFillOfThisConnectionBrought)
{
    const QString file = TempPath(QString::fromUtf8("item.ini"));
    const CFileDialogMan::DialogHook previous =
        CFileDialogMan::SetDialogHook([&](const CFileDialogMan::SDialogRequest&) { return file; });
    const QString refused = QString::fromUtf8("Data is not valid now.\nYou should load it from file or upload it from flash.");
    const auto expectRefused = [&](CCalDataPage& page, const char* when) {
        SCOPED_TRACE(when);
        const int earlier = m_boxes.Boxes().size();
        Core().SetFlashValue(42);
        page.findChild<QSpinBox*>(kValue)->setValue(7);
        const SClick click = Click(page, "btnWrite");
        EXPECT_EQ(click.status, QStringList({"Write test item to target failed."}));
        EXPECT_EQ(BoxSubTexts().mid(earlier), QStringList({refused}));
        EXPECT_EQ(Core().FlashValue(), 42);
    };
    const auto expectWritten = [&](CCalDataPage& page, const char* when) {
        SCOPED_TRACE(when);
        page.findChild<QSpinBox*>(kValue)->setValue(8);
        EXPECT_EQ(Click(page, "btnWrite").status, QStringList({"Write test item to target successfully."}));
        EXPECT_EQ(Core().FlashValue(), 8);
    };
    AdoptHostConnectionContext();
    auto first = MakeCalPage();
    expectRefused(*first, "a fresh page");
    Click(*first, "btnRead");
    expectWritten(*first, "after its Read");
    Click(*first, "btnExport");
    // The item the first page read still holds the handset's values; a page made anew does not.
    auto anew = MakeCalPage();
    expectRefused(*anew, "a page made anew");
    // Another connection: the pages filled on the one before hold none, until a fill of this one.
    Disconnect();
    AdoptHostConnectionContext();
    Connect();
    AdoptHostConnectionContext();
    expectRefused(*first, "after a reconnect");
    Click(*first, "btnImport");
    expectWritten(*first, "after an Import");
    // A failed fill brings nothing of this connection.
    Core().SetItemFailure(3);
    Click(*anew, "btnRead");
    Core().SetItemFailure(0);
    expectRefused(*anew, "after a failed Read");
    CFileDialogMan::SetDialogHook(previous);
}

// A transfer the core refuses for the handset's format is off on every page, its tool tip the
// core's reason, however the page's state moves (a busy turn of another transfer); the others
// stay on and work. A handset that takes it gives the button back with its own tool tip.
TEST_F(PageKindsTest, ATransferTheCoreRefusesForTheFormatIsOffAndSaysWhy)
{
    using EOperation = IRfCoreCalDataOperation::EOperation;
    struct SCase {
        EOperation refused;
        const char* button;
    };
    // Every transfer of the page, each refused alone.
    const SCase cases[] = {{EOperation::Upload, "btnRead"},
                           {EOperation::Download, "btnWrite"},
                           {EOperation::Load, "btnImport"},
                           {EOperation::Save, "btnExport"}};
    const QString file = TempPath(QString::fromUtf8("formatless.ini"));
    const CFileDialogMan::DialogHook previous =
        CFileDialogMan::SetDialogHook([&](const CFileDialogMan::SDialogRequest&) { return file; });
    const QString why = QString::fromUtf8("Item \"%1\" has no data format for this target; nothing was done.")
                            .arg(QLatin1String(CTestRadioBenchCore::kItemName));
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.button);
        Core().SetFormatlessOperations({c.refused});
        auto page = MakeCalPage();
        const auto expectOnly = [&](const char* when) {
            SCOPED_TRACE(when);
            for (const SCase& other : cases) {
                const auto* button = page->findChild<QPushButton*>(QLatin1String(other.button));
                const bool isRefused = other.refused == c.refused;
                EXPECT_EQ(button->isEnabled(), !isRefused) << other.button;
                EXPECT_EQ(button->property(CRadioBenchPage::kOffReason).toString(), isRefused ? why : QString()) << other.button;
                if (isRefused)
                    EXPECT_EQ(button->toolTip(), why);
            }
        };
        expectOnly("as the page opens");
        // The others work: a Read first, so a Write has the handset's values to send.
        for (const char* button : {"btnRead", "btnExport", "btnImport", "btnWrite"}) {
            if (QLatin1String(button) == QLatin1String(c.button))
                continue;
            const SClick click = Click(*page, button);
            EXPECT_TRUE(click.wasBusy) << button;
            ASSERT_EQ(click.status.size(), 1) << button;
            EXPECT_TRUE(click.status.first().endsWith(QLatin1String(" successfully."))) << click.status.first().toStdString();
            expectOnly(button);
        }
        // The next handset takes it: the button is offered again with the form's own (empty) tip.
        Core().SetFormatlessOperations({});
        page->DisableControls();
        page->EnableControls();
        // Its state alone does not ask the handset again: a build of the page does.
        EXPECT_FALSE(page->findChild<QPushButton*>(QLatin1String(c.button))->isEnabled());
        page->RenewRefusals();
        const auto* button = page->findChild<QPushButton*>(QLatin1String(c.button));
        EXPECT_TRUE(button->isEnabled());
        EXPECT_TRUE(button->toolTip().isEmpty()) << button->toolTip().toStdString();
        EXPECT_TRUE(button->property(CRadioBenchPage::kOffReason).toString().isEmpty());
    }
    CFileDialogMan::SetDialogHook(previous);
}

// An Export's file is the items' whole text or none: where an item fails, or the items write
// nothing (a page that holds no values of the handset), the Export fails saying why, and the file
// there stays as it was (or is not made).
TEST_F(PageKindsTest, AnExportThatIsNotWholeLeavesTheFileAsItWas)
{
    struct SCase {
        const char* name;
        QStringList items;
        int failure;
        const char* why;
    };
    const SCase cases[] = {
        {"nothing written", {QString::fromLatin1(CTestRadioBenchCore::kSecondItemName)}, 0, "Data is not valid now."},
        {"the item failed", {QString::fromLatin1(CTestRadioBenchCore::kItemName)}, 3, "Test item failed."},
        {"an item after the first failed",
         {QString::fromLatin1(CTestRadioBenchCore::kItemName), QString::fromUtf8("No Such Item")}, 0, ""},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool isThere : {false, true}) {
            const QString file = TempPath(QString::fromUtf8("%1-%2.ini").arg(QLatin1String(c.name)).arg(isThere));
            const QByteArray before("[Kept]\nValue = 1\n");
            if (isThere) {
                QFile out(file);
                ASSERT_TRUE(out.open(QIODevice::WriteOnly));
                out.write(before);
            }
            const CFileDialogMan::DialogHook previous =
                CFileDialogMan::SetDialogHook([&](const CFileDialogMan::SDialogRequest&) { return file; });
            CRadioBenchCore::SCalDataFamily family = CTestRadioBenchCore::ItemFamily();
            const QStringList items = c.items;
            family.items = [items](IRfCoreCalDataOperation*) { return items; };
            auto page = MakeCalPage(family);
            const int earlier = m_boxes.Boxes().size();
            Core().SetItemFailure(c.failure);
            EXPECT_EQ(Click(*page, "btnExport").status, QStringList({"Export test item to file failed."}));
            Core().SetItemFailure(0);
            const QStringList why = BoxSubTexts().mid(earlier);
            EXPECT_EQ(why.size(), 1);
            EXPECT_TRUE(why.value(0).startsWith(QLatin1String(c.why))) << why.value(0).toStdString();
            if (isThere) {
                QFile in(file);
                ASSERT_TRUE(in.open(QIODevice::ReadOnly));
                EXPECT_EQ(in.readAll(), before);
            } else {
                EXPECT_FALSE(QFileInfo::exists(file));
            }
            CFileDialogMan::SetDialogHook(previous);
        }
    }
}

// The sweep log replaces a link planted at its path (never writing through it) and, on a full
// disk, fails with the reason and keeps the log that was there.
TEST(SweepResultLogTest, ALinkIsReplacedAndAFullDiskKeepsTheEarlierLog)
{
    QTemporaryDir dir;
    const QString elsewhere = dir.filePath(QString::fromUtf8("elsewhere.log"));
    ASSERT_TRUE(CSweepTestPage::WriteResultLog(elsewhere, QString::fromUtf8("not yours\n"), nullptr));
    const QString link = dir.filePath(QString::fromUtf8("sweep.log"));
    ASSERT_TRUE(QFile::link(elsewhere, link));
    QString reason;
    EXPECT_TRUE(CSweepTestPage::WriteResultLog(link, QString::fromUtf8("rows\n"), &reason)) << reason.toStdString();
    EXPECT_FALSE(QFileInfo(link).isSymLink());
    EXPECT_EQ(CTestFolders::ReadFile(link), QByteArray("rows\n"));
    EXPECT_EQ(CTestFolders::ReadFile(elsewhere), QByteArray("not yours\n"));

    CTmpfsVolume volume(256);
    if (!volume.IsMounted())
        GTEST_SKIP() << volume.Why().toStdString();
    const QString earlier = volume.Path(QString::fromUtf8("sweep.log"));
    ASSERT_TRUE(CSweepTestPage::WriteResultLog(earlier, QString::fromUtf8("earlier\n"), nullptr));
    ASSERT_TRUE(volume.Fill());
    reason.clear();
    EXPECT_FALSE(CSweepTestPage::WriteResultLog(earlier, QString(8192, QLatin1Char('x')), &reason));
    EXPECT_FALSE(reason.isEmpty());
    EXPECT_EQ(CTestFolders::ReadFile(earlier), QByteArray("earlier\n"));
}

}  // namespace
