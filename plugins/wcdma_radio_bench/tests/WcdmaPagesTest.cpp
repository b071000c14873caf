// The WCDMA AFC, AFC V3, TADC and AFC sweep pages alone on a connected handset, offscreen: what
// each button starts, the status texts, the boxes, the buttons' states and what the page shows.
#include <chrono>
#include <future>
#include <memory>
#include <utility>

#include <QAbstractButton>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <gtest/gtest.h>

#include "View/Afc/CWcdmaAfcDockWidget.h"
#include "View/Afc/CWcdmaAfcSweepDockWidget.h"
#include "Controller/CWcdmaRadioBenchCore.h"
#include "QuilSimControl.h"
#include "View/Tadc/CWcdmaTadcDockWidget.h"
#include "connection/CConnectionCtrl.h"
#include "framework/binding/WidgetBinderTable.h"
#include "framework/gui/CFileDialogMan.h"
#include "framework/model/JsonModelPath.h"
#include "testsupport/CConnectedTest.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/QuilWaitFor.h"

namespace {

const char kPagesTarget[] = "[Target]\nModems = 1\n[Modem0]\nRats = GSM, WCDMA\n";

class WcdmaPagesTest : public CConnectedTest {
protected:
    template <typename TPage>
    void Open(const std::string& sections)
    {
        ResetCapabilityCaches();
        ConnectWith(kPagesTarget + sections);
        m_page = std::make_unique<TPage>();
        QSignalSpy init(m_page.get(), &CAutoBindingDataModelDockWidget::Signal_InitDone);
        m_page->show();
        ASSERT_TRUE(QuilWaitFor([&] { return init.count() == 1; }, 10000));
    }
    void TearDown() override
    {
        m_page.reset();
        CConnectedTest::TearDown();
    }
    QAbstractButton* Button(const char* name) { return m_page->findChild<QAbstractButton*>(QLatin1String(name)); }
    template <typename T>
    T* Widget(const QString& name)
    {
        T* widget = m_page->findChild<T*>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }
    QSpinBox* Spin(const char* member)
    {
        return Widget<QSpinBox>(QString::fromUtf8("cmdIf_request_group1_memberProperty_") + QLatin1String(member));
    }
    QString Label(const QString& name) { return Widget<QLabel>(name)->text(); }
    // Clicks and waits until the page is idle again; the status texts of the click.
    QStringList ClickAndWait(const char* name)
    {
        QSignalSpy status(m_page.get(), &CAutoBindingDataModelDockWidget::Signal_UpdateStatus);
        Button(name)->click();
        EXPECT_TRUE(QuilWaitFor([&] { return !m_page->IsBusy() && status.count() > 0; }, 10000)) << name;
        QStringList texts;
        for (const QList<QVariant>& s : status)
            texts << s.at(0).toString();
        return texts;
    }

    // Scripts find the widgets by these texts: each row is a widget, the property and its text.
    struct SText {
        const char* widget;
        const char* property;
        const char* text;
    };
    void ExpectTexts(std::initializer_list<SText> texts)
    {
        for (const SText& t : texts) {
            const QObject* widget = m_page->findChild<QObject*>(QLatin1String(t.widget));
            ASSERT_NE(widget, nullptr) << t.widget;
            EXPECT_EQ(widget->property(t.property).toString(), QString::fromUtf8(t.text)) << t.widget << " " << t.property;
        }
    }

    std::unique_ptr<CRadioBenchPage> m_page;
};

const char kAfcTarget[] = "[Capability.WCDMA]\nFeatures = Crystal, Extension, AFC\n"
                          "[WcdmaRfTest]\nAfcCenterDac = 4100\nAfcHzPerDac = 2.5\nMaxCapId = 255\n";

TEST_F(WcdmaPagesTest, AfcPageMeasuresBothDacsCalculatesAndMovesTheData)
{
    Open<CWcdmaAfcDockWidget>(kAfcTarget);
    EXPECT_EQ(m_page->objectName(), QString::fromUtf8("CWcdmaAfcDockWidget"));
    const QString fe1 = QString::fromUtf8("cmdIf_response_group2_memberProperty_freqError1");
    const QString fe2 = QString::fromUtf8("cmdIf_response_group2_memberProperty_freqError2");
    EXPECT_TRUE(Spin("afcdac1")->isEnabled());
    EXPECT_FALSE(Spin("afcdac2")->isEnabled());

    // Calculate before the errors are measured: the evaluation refuses "NA".
    {
        CMessageBoxRecorder boxes;
        EXPECT_EQ(ClickAndWait("m_btnEvaluate"), QStringList({"Evaluate Afc failed."}));
        ASSERT_EQ(boxes.Boxes().size(), 1);
        EXPECT_EQ(boxes.Boxes().at(0).m_title, QString::fromUtf8("Evaluate Afc failed."));
    }
    Spin("afcdac1")->setValue(4000);
    EXPECT_EQ(ClickAndWait("m_start"), QStringList({"AFC test finished."}));
    EXPECT_EQ(Label(fe1), QString::fromUtf8("250"));
    auto* select = Widget<QComboBox>(QString::fromUtf8("cmdIf_request_group1_memberProperty_afcSelect"));
    select->setCurrentText(QString::fromUtf8("AFC2"));
    EXPECT_FALSE(Spin("afcdac1")->isEnabled());
    Spin("afcdac2")->setValue(4200);
    EXPECT_EQ(ClickAndWait("m_start"), QStringList({"AFC test finished."}));
    EXPECT_EQ(Label(fe1), QString::fromUtf8("250"));
    EXPECT_EQ(Label(fe2), QString::fromUtf8("-250"));

    EXPECT_EQ(ClickAndWait("m_btnEvaluate"), QStringList({"Evaluate Afc successfully."}));
    auto* init = Widget<QSpinBox>(QString::fromUtf8("cmdIf_response_group1_memberProperty_initAfcdac"));
    auto* slope = Widget<QDoubleSpinBox>(QString::fromUtf8("cmdIf_response_group1_memberProperty_slope"));
    EXPECT_EQ(init->value(), 4100);
    EXPECT_NEAR(slope->value(), 4096.0 / 3896.0, 1e-4);  // 200 / 500 / 0.42056 x 4096 = 3896

    // Read first (the item holds the target's data), then Write the page's and Export them.
    const QString file = TempPath(QString::fromUtf8("afc.ini"));
    const CFileDialogMan::DialogHook previous =
        CFileDialogMan::SetDialogHook([&](const CFileDialogMan::SDialogRequest&) { return file; });
    EXPECT_EQ(ClickAndWait("m_btnUploadFromFlash"), QStringList({"Read data from target successfully."}));
    init->setValue(4321);
    EXPECT_EQ(ClickAndWait("m_btnDownloadToFlash"), QStringList({"Write data to target successfully."}));
    EXPECT_EQ(ClickAndWait("m_btnSaveToFile"), QStringList({"Export data to file successfully."}));
    EXPECT_TRUE(ReadText(file).contains(QString::fromUtf8("4321"))) << ReadText(file).toStdString();
    init->setValue(1);
    EXPECT_EQ(ClickAndWait("m_btnUploadFromFlash"), QStringList({"Read data from target successfully."}));
    EXPECT_EQ(init->value(), 4321);
    init->setValue(2);
    EXPECT_EQ(ClickAndWait("m_btnLoadFromFile"), QStringList({"Import data from file successfully."}));
    EXPECT_EQ(init->value(), 4321);

    // A cancelled file choice warns and starts nothing.
    CFileDialogMan::SetDialogHook([](const CFileDialogMan::SDialogRequest&) { return QString(); });
    for (const auto& [button, title] : {std::pair<const char*, const char*>{"m_btnLoadFromFile", "Open file"},
                                        {"m_btnSaveToFile", "Save file"}}) {
        CMessageBoxRecorder boxes;
        QSignalSpy busy(m_page.get(), &CAutoBindingDataModelDockWidget::Signal_PluginIsBusy);
        Button(button)->click();
        ASSERT_EQ(boxes.Boxes().size(), 1) << button;
        EXPECT_EQ(boxes.Boxes().at(0).m_title, QLatin1String(title));
        EXPECT_EQ(busy.count(), 0);
        EXPECT_TRUE(Button("m_start")->isEnabled());
    }
    CFileDialogMan::SetDialogHook(previous);

    // A failed measurement still shows its answer: the error reads "Error".
    CMessageBoxRecorder boxes;
    InjectFaults("QuilCore_WCDMA_AfcControl=1");
    EXPECT_EQ(ClickAndWait("m_start"), QStringList({"AFC test failed."}));
    EXPECT_EQ(Label(fe2), QString::fromUtf8("Error"));
    ASSERT_EQ(boxes.Boxes().size(), 1);
    EXPECT_EQ(boxes.Boxes().at(0).m_title, QString::fromUtf8("AFC test failed"));
    InjectFaults("");
}

TEST_F(WcdmaPagesTest, AfcPageV3SendsTheThirdGenerationsCommand)
{
    Open<CWcdmaAfcDockWidgetV3>("[Capability.WCDMA]\nFeatures = Extension, AFC, AfcV3\n");
    EXPECT_EQ(m_page->objectName(), QString::fromUtf8("CWcdmaAfcDockWidgetV3"));
    EXPECT_EQ(m_page->findChild<QSpinBox*>(QString::fromUtf8("cmdIf_request_group1_memberProperty_gain")), nullptr);
    Spin("afcdac1")->setValue(4000);
    EXPECT_EQ(ClickAndWait("m_start"), QStringList({"AFC test finished."}));
    bool sent = false;
    for (const quilsim::JournalEntry& e : quilsim::Journal())
        sent = sent || e.function == "QuilCore_WCDMA_AfcControlV3";
    EXPECT_TRUE(sent);
}

TEST_F(WcdmaPagesTest, TadcPageMeasuresAndMovesTheEightValues)
{
    Open<CWcdmaTadcDockWidget>("[Capability.WCDMA]\nTadcVersion = 2\n"
                               "[WcdmaRfTest]\nTadcReading = 1800\n");
    const QString adc = QString::fromUtf8("cmdIf_response_group1_memberProperty_adc");
    EXPECT_EQ(Label(adc), QString::fromUtf8("N/A"));
    ExpectTexts({{"m_btnFetch", "text", "&Fetch ADC"},
                 {"m_btnFetch", "toolTip", "Fetch ADC"},
                 {"m_btnLoadFromFile", "toolTip", "Import ADC setting from file"},
                 {"m_btnSaveToFile", "toolTip", "Export ADC setting to file"},
                 {"m_btnUploadFromFlash", "toolTip", "Read ADC setting from target"},
                 {"m_btnDownloadToFlash", "toolTip", "Write ADC setting to target"},
                 {"label_2", "text", "ADC (rf_tmp channel)"},
                 {"groupBox", "title", "Temperature ADC Read"},
                 {"groupBox_2", "title", "Temperature ADC Settings"}});
    EXPECT_EQ(ClickAndWait("m_btnFetch"), QStringList({"TADC measure successfully."}));
    EXPECT_EQ(Label(adc), QString::fromUtf8("1800"));
    {
        CMessageBoxRecorder boxes;
        Widget<QSpinBox>(QString::fromUtf8("cmdIf_request_group1_memberProperty_count"))->setValue(1);
        InjectFaults("QuilCore_WCDMA_TadcMeasureV2=1");
        EXPECT_EQ(ClickAndWait("m_btnFetch"), QStringList({"TADC measure failed."}));
        EXPECT_EQ(Label(adc), QString::fromUtf8("Error"));
        ASSERT_EQ(boxes.Boxes().size(), 1);
        EXPECT_EQ(boxes.Boxes().at(0).m_title, QString::fromUtf8("TADC measure failed."));
        InjectFaults("");
    }
    const auto value = [this](int i) {
        return Widget<QSpinBox>(QString::fromUtf8("cmdIf_response_group2_memberProperty_adc%1").arg(i));
    };
    const QString file = TempPath(QString::fromUtf8("tadc.ini"));
    const CFileDialogMan::DialogHook previous =
        CFileDialogMan::SetDialogHook([&](const CFileDialogMan::SDialogRequest&) { return file; });
    EXPECT_EQ(ClickAndWait("m_btnUploadFromFlash"), QStringList({"Read data from target successfully."}));
    value(3)->setValue(4000);
    EXPECT_EQ(ClickAndWait("m_btnDownloadToFlash"), QStringList({"Write data to target successfully."}));
    EXPECT_EQ(ClickAndWait("m_btnSaveToFile"), QStringList({"Export data to file successfully."}));
    EXPECT_TRUE(ReadText(file).contains(QString::fromUtf8("ADC3 = 4000"))) << ReadText(file).toStdString();
    value(3)->setValue(1);
    EXPECT_EQ(ClickAndWait("m_btnUploadFromFlash"), QStringList({"Read data from target successfully."}));
    EXPECT_EQ(value(3)->value(), 4000);
    CFileDialogMan::SetDialogHook(previous);
}

TEST_F(WcdmaPagesTest, SweepPageShowsEachPointKeepsStartOffUntilTheEndAndWritesTheLog)
{
    Open<CWcdmaAfcSweepDockWidget>("[Capability.WCDMA]\nFeatures = Extension, AFC\n"
                                   "[WcdmaRfTest]\nAfcCenterDac = 4100\nAfcHzPerDac = 2.5\nLatencyMs = 20\n");
    auto* page = static_cast<CWcdmaAfcSweepDockWidget*>(m_page.get());
    EXPECT_FALSE(Spin("minCapId")->isEnabled());
    Spin("minAfcDac")->setValue(4000);
    Spin("maxAfcDac")->setValue(4200);
    Spin("stepAfcDac")->setValue(100);
    QSignalSpy status(m_page.get(), &CAutoBindingDataModelDockWidget::Signal_UpdateStatus);
    Button("m_start")->click();
    EXPECT_FALSE(Button("m_start")->isEnabled());
    ASSERT_TRUE(QuilWaitFor([&] { return !page->IsSweeping(); }, 20000));
    QStringList texts;
    for (const QList<QVariant>& s : status)
        texts << s.at(0).toString();
    EXPECT_EQ(texts, QStringList({"Start sweep..., CAP ID: 0, AFC DAC: 4000. Keep testing...",
                                  "Finish CAP ID: Skip, AFC DAC: 4000.. Keep testing...",
                                  "Finish CAP ID: Skip, AFC DAC: 4100.. Keep testing...",
                                  "Finish CAP ID: Skip, AFC DAC: 4200.. Keep testing...",
                                  "Finish all AFC sweep testing."}));
    auto* table = Widget<QTableWidget>(QString::fromUtf8("cmdIf_response_group1_memberProperty_capID"));
    ASSERT_EQ(table->rowCount(), 3);
    EXPECT_TRUE(Button("m_start")->isEnabled());
    EXPECT_FALSE(Button("m_stop")->isEnabled());

    const QString log = TempPath(QString::fromUtf8("sweep.log"));
    const CFileDialogMan::DialogHook previous =
        CFileDialogMan::SetDialogHook([&](const CFileDialogMan::SDialogRequest&) { return log; });
    EXPECT_EQ(ClickAndWait("m_btnSaveToFile"),
              QStringList({"Save the result to file....", "Save the result to file successfully."}));
    const QStringList lines = ReadText(log).split(QLatin1Char('\n'));
    ASSERT_GE(lines.size(), 7);
    EXPECT_EQ(lines.at(1), QLatin1Char(' ') + QString(59, QLatin1Char('=')) + QLatin1Char(' '));
    EXPECT_EQ(lines.at(2), QString::fromUtf8("  Cap ID       AFC DAC         Freq. offset  "));
    EXPECT_EQ(lines.at(4), QString::fromUtf8("  Skip           4000             250  "));
    EXPECT_EQ(lines.at(6), QString::fromUtf8("  Skip           4200            -250  "));

    // A folder where the log should go is refused, and nothing else changes.
    CFileDialogMan::SetDialogHook([&](const CFileDialogMan::SDialogRequest&) { return TempPath(QString()); });
    {
        CMessageBoxRecorder boxes;
        EXPECT_EQ(ClickAndWait("m_btnSaveToFile"), QStringList({"Save the result to file....", "Open file failed"}));
        ASSERT_EQ(boxes.Boxes().size(), 1);
        EXPECT_EQ(boxes.Boxes().at(0).m_title, QString::fromUtf8("Open file failed"));
    }
    CFileDialogMan::SetDialogHook(previous);

    // Stop: the sweep ends before its next point; Start comes back only with the final answer.
    Spin("minAfcDac")->setValue(0);
    Spin("maxAfcDac")->setValue(8000);
    Spin("stepAfcDac")->setValue(1);
    Button("m_start")->click();
    ASSERT_TRUE(QuilWaitFor([&] { return Button("m_stop")->isEnabled(); }, 10000));
    Button("m_stop")->click();
    EXPECT_FALSE(Button("m_start")->isEnabled());
    ASSERT_TRUE(QuilWaitFor([&] { return !page->IsSweeping(); }, 20000));
    EXPECT_TRUE(Button("m_start")->isEnabled());
    EXPECT_TRUE(status.last().at(0).toString().startsWith(QString::fromUtf8("Flow is terminated by user.")));

    // A page left (its window closed) before the sweep's first point: the sweep ends at that
    // point, as Stop would have then, and the page counts as underway until its final answer.
    Button("m_start")->click();
    m_page->hide();
    EXPECT_TRUE(page->IsTestUnderway());
    ASSERT_TRUE(QuilWaitFor([&] { return !page->IsSweeping(); }, 20000));
    EXPECT_FALSE(page->IsTestUnderway());
    EXPECT_TRUE(status.last().at(0).toString().startsWith(QString::fromUtf8("Flow is terminated by user.")));
    EXPECT_LE(table->rowCount(), 2);
}

// A sweep far faster than the window: the steps the GUI thread has not taken yet wait as one
// event, each answered in order (its status) and the model only with the newest, so however many
// points the handset measured meanwhile, the window's next turn costs it one model, and that
// model holds the rows of the points measured since the turn before, not the table so far: a
// turn of five new points carries five rows at a table of 200 rows and at one of 1,000, and the
// page's own model keeps none of them. The handset holds chosen points until the window has
// taken what came before them, so the moments come from the journal, not from the clock.
TEST_F(WcdmaPagesTest, ASweepFasterThanTheWindowCostsAWindowTurnItsNewRowsHoweverLongTheTable)
{
    Open<CWcdmaAfcSweepDockWidget>("[Capability.WCDMA]\nFeatures = Extension, AFC\n");
    auto* page = static_cast<CWcdmaAfcSweepDockWidget*>(m_page.get());
    auto* table = Widget<QTableWidget>(QString::fromUtf8("cmdIf_response_group1_memberProperty_capID"));
    Spin("minAfcDac")->setValue(0);
    Spin("maxAfcDac")->setValue(8000);
    Spin("stepAfcDac")->setValue(1);
    // The window's turns: before each held point the window takes what the handset answered.
    const int holds[] = {201, 206, 1001, 1006};
    const std::string point = "QuilCore_WCDMA_AfcControl";
    std::promise<void> held[4];
    std::promise<void> release[4];
    std::shared_future<void> released[4];
    bool isReleased[4] = {};
    const auto letGo = [&](int i) {
        if (!std::exchange(isReleased[i], true))
            release[i].set_value();
    };
    // A test that ends early lets every held point go, so the sweep ends with the page.
    const std::shared_ptr<void> letAllGo(nullptr, [&](void*) {
        quilsim::ClearFaults();
        for (int i = 0; i < 4; ++i)
            letGo(i);
    });
    for (int i = 0; i < 4; ++i) {
        released[i] = release[i].get_future().share();
        for (const std::string& function : {point, point + "V3"})
            ASSERT_TRUE(quilsim::AtCall(function, holds[i], quilsim::ECallMoment::Before,
                                        [&held, i, gate = released[i]] {
                                            held[i].set_value();
                                            gate.wait();
                                        }));
    }
    int answers = 0;
    QList<int> modelRows;  // the rows of each answer that brought a model
    QObject::connect(static_cast<CWcdmaRadioBenchCore*>(page->Controller()), &CWcdmaRadioBenchCore::Signal_AfcSweepTestDone,
                     page, [&](SEachItemOperationResult, std::string model) {
                         ++answers;
                         if (!model.empty())
                             modelRows << GetJsonValueByPathConst(ModelObjectOfText(model),
                                                                  QStringLiteral("cmdIf.response.group1.instanceList"))
                                              .toArray()
                                              .size();
                     });
    const auto pageRows = [page] {
        return GetJsonValueByPathConst(page->DataModel(), QStringLiteral("cmdIf.response.group1.instanceList"))
            .toArray()
            .size();
    };
    QSignalSpy busy(page, &CAutoBindingDataModelDockWidget::Signal_PluginIsBusy);
    auto lastBusy = [&] { return !busy.isEmpty() && busy.last().at(0).toBool(); };
    CMessageBoxRecorder boxes;
    Button("m_start")->click();
    struct STurn {
        int answers;  // answers the turn gives: "Start sweep..." and one per point
        int rows;     // the rows its model holds
        int shown;    // the table's rows after it
    };
    const STurn turns[] = {{201, 200, 200}, {5, 5, 205}, {795, 795, 1000}, {5, 5, 1005}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(holds[i]);
        const bool reached = held[i].get_future().wait_for(std::chrono::seconds(60)) == std::future_status::ready;
        const int before = answers;
        modelRows.clear();
        if (reached)
            QCoreApplication::processEvents();
        const int turnAnswers = answers - before;
        const QList<int> rows = modelRows;
        // Released before any check can end the test, so the sweep never waits on a gone test.
        letGo(i);
        ASSERT_TRUE(reached);
        EXPECT_EQ(turnAnswers, turns[i].answers);
        EXPECT_EQ(rows, QList<int>({turns[i].rows}));
        EXPECT_EQ(table->rowCount(), turns[i].shown);
        EXPECT_EQ(pageRows(), 0);
    }
    EXPECT_TRUE(page->IsSweeping());
    // The handset still takes the sweep's calls: the window is told the page is busy, through
    // the answers so far and the stop asked, until the final answer.
    EXPECT_TRUE(lastBusy());
    Button("m_stop")->click();
    EXPECT_TRUE(lastBusy());
    ASSERT_TRUE(QuilWaitFor([&] { return !page->IsSweeping(); }, 20000));
    // Every point measured has its row, once, in order.
    const int measured = quilsim::CallCount(point) + quilsim::CallCount(point + "V3");
    ASSERT_EQ(table->rowCount(), measured);
    for (int row = 0; row < measured; ++row)
        ASSERT_EQ(binding::TableCellText(table, row, 1), QString::number(row)) << row;
    EXPECT_EQ(pageRows(), 0);
    // Idle only at the end.
    ASSERT_FALSE(busy.isEmpty());
    for (int i = 0; i < busy.size(); ++i)
        EXPECT_EQ(busy.at(i).at(0).toBool(), i + 1 < busy.size()) << i;
    quilsim::ClearFaults();
}

TEST(WcdmaSweepLogTest, RowsAreRightAlignedAndLongTextsWiden)
{
    const QString text = CWcdmaAfcSweepDockWidget::ResultLogText(
        QString::fromUtf8("1"), QString::fromUtf8("10700"), {{QString::fromUtf8("7"), QString::fromUtf8("12"), QString::fromUtf8("Target cnf != OK")}});
    EXPECT_EQ(text, QString::fromUtf8(" Band = 1, UARFCN = 10700\n") + QLatin1Char(' ') + QString(59, QLatin1Char('=')) +
                        QString::fromUtf8(" \n  Cap ID       AFC DAC         Freq. offset  \n") + QLatin1Char(' ') +
                        QString(59, QLatin1Char('=')) +
                        QString::fromUtf8(" \n     7             12           Target cnf != OK  \n"));
    EXPECT_EQ(CWcdmaAfcSweepDockWidget::ResultLogText(QString::fromUtf8("2"), QString::fromUtf8("9800"), {}).count(QLatin1Char('\n')), 4);
}

// A second sweep shows every point the handset measured for it, in order, whether the handset
// answers faster than the window takes the answers (its start notice and first point taken in
// one turn: the handset holds the second point until the window has taken them) or slowly. Each
// sweep starts from an empty table, as its core empties the rows.
TEST_F(WcdmaPagesTest, ASecondSweepShowsEveryPointItMeasuredHoweverFastTheHandsetAnswers)
{
    struct SCase {
        const char* name;
        const char* latencyMs;
        bool heldInOneTurn;
    };
    const SCase cases[] = {{"fast", "0", true}, {"slow", "30", false}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        Open<CWcdmaAfcSweepDockWidget>(std::string("[Capability.WCDMA]\nFeatures = Extension, AFC\n[WcdmaRfTest]\nLatencyMs = ") +
                                       c.latencyMs + "\n");
        auto* page = static_cast<CWcdmaAfcSweepDockWidget*>(m_page.get());
        auto* table = Widget<QTableWidget>(QString::fromUtf8("cmdIf_response_group1_memberProperty_capID"));
        const auto dacs = [table] {
            QStringList shown;
            for (int row = 0; row < table->rowCount(); ++row)
                shown << binding::TableCellText(table, row, 1);
            return shown;
        };
        const auto sweep = [&](int min, int max, int step) {
            Spin("minAfcDac")->setValue(min);
            Spin("maxAfcDac")->setValue(max);
            Spin("stepAfcDac")->setValue(step);
        };
        quilsim::ClearJournal();
        sweep(50, 50, 1);
        Button("m_start")->click();
        ASSERT_TRUE(QuilWaitFor([&] { return !page->IsSweeping(); }, 20000));
        ASSERT_EQ(dacs(), QStringList({"50"}));
        const std::string point =
            CountOf("QuilCore_WCDMA_AfcControlV3") > 0 ? "QuilCore_WCDMA_AfcControlV3" : "QuilCore_WCDMA_AfcControl";

        sweep(100, 300, 100);
        std::promise<void> held;
        std::promise<void> release;
        std::shared_future<void> released = release.get_future().share();
        bool isReleased = !c.heldInOneTurn;
        if (c.heldInOneTurn)
            ASSERT_TRUE(quilsim::AtCall(point, 2, quilsim::ECallMoment::Before, [&held, released] {
                held.set_value();
                released.wait();
            }));
        Button("m_start")->click();
        if (c.heldInOneTurn) {
            // The notice and the first point wait as one event: the window takes them together.
            const bool reached = held.get_future().wait_for(std::chrono::seconds(20)) == std::future_status::ready;
            if (reached)
                QCoreApplication::processEvents();
            release.set_value();
            isReleased = true;
            ASSERT_TRUE(reached);
            EXPECT_EQ(dacs(), QStringList({"100"}));
        }
        ASSERT_TRUE(isReleased);
        ASSERT_TRUE(QuilWaitFor([&] { return !page->IsSweeping(); }, 20000));
        EXPECT_EQ(dacs(), QStringList({"100", "200", "300"}));
        EXPECT_EQ(CountOf(point.c_str()), 4);
        m_page.reset();
        Disconnect();
    }
}

}  // namespace
