// The selector-exchange calibration-data page: edits made under one selection are stored into
// the item when the selection moves and shown again when it comes back; nothing happens before
// the model is bound or for a list being refilled; a cancelled file choice warns.
#include "ShellFixtures.h"

#include "framework/gui/CFileDialogMan.h"
#include "framework/pages/CSelectorCalDataPage.h"
#include "framework/binding/WidgetBinderTable.h"
#include "framework/model/JsonModelPath.h"
#include "testsupport/CLogCapture.h"

#include <QApplication>
#include <QComboBox>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QJsonArray>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <functional>
#include <map>

namespace {

const char kModel[] = R"json({"modelName":"Gain table","modelVersion":1,"calDataIf":{
 "config":{"group1":{"groupType":1,"groupName":"Config","memberList":["band","tempIdx"],
  "memberProperty":{
   "band":{"caption":"Band","defaultEnableStatus":1,"defaultSupport":1,
    "trait":{"dataType":"list","defaultValue":"1","value":["1","3"]}},
   "tempIdx":{"caption":"Temp","defaultEnableStatus":1,"defaultSupport":1,
    "trait":{"dataType":"list","defaultValue":"4","value":["1","2","3","4","5","6","7","8"]}}}}},
 "data":{"group1":{"groupType":1,"groupName":"Data","memberList":["gain"],
  "memberProperty":{"gain":{"caption":"Gain","defaultEnableStatus":1,"defaultSupport":1,
   "trait":{"dataType":"range","defaultValue":"0","value":{"min":0,"max":1000}}}}}}}})json";

const QString kBand = QString::fromUtf8("calDataIf_config_group1_memberProperty_band");
const QString kTemp = QString::fromUtf8("calDataIf_config_group1_memberProperty_tempIdx");
const QString kGain = QString::fromUtf8("calDataIf_data_group1_memberProperty_gain");

// The item: a gain per band and temperature index, and the relays the page called.
struct SItem {
    std::map<QString, int> gains;
    QStringList relays;
};

QString Selection(const QJsonObject& model)
{
    const auto value = [&](const char* member) {
        return GetJsonValueByPathConst(model, QString::fromUtf8("calDataIf.config.group1.memberValue.") +
                                                  QLatin1String(member))
            .toString();
    };
    return value("band") + QLatin1Char('/') + value("tempIdx");
}

CRadioBenchCore::SCalDataFamily Family(SItem* item)
{
    CRadioBenchCore::SCalDataFamily family;
    family.name = QString::fromUtf8("Gain table");
    family.core = [] { return static_cast<IRfCoreCalDataOperation*>(CTestRadioBenchCore::GetInstance()); };
    family.setData = [item](IRfCoreCalDataOperation*, const std::string& json) {
        const QJsonObject model = QJsonDocument::fromJson(QByteArray::fromStdString(json)).object();
        const QString gain =
            GetJsonValueByPathConst(model, QString::fromUtf8("calDataIf.data.group1.memberValue.gain")).toString();
        item->gains[Selection(model)] = gain.toInt();
        item->relays << QString::fromUtf8("set %1=%2").arg(Selection(model), gain);
    };
    family.getData = [item](IRfCoreCalDataOperation*, const std::string& json) {
        QJsonObject model = QJsonDocument::fromJson(QByteArray::fromStdString(json)).object();
        item->relays << QString::fromUtf8("get %1").arg(Selection(model));
        ModifyJsonValueByPath(model, QString::fromUtf8("calDataIf.data.group1.memberProperty.gain.trait.defaultValue"),
                              QString::number(item->gains[Selection(model)]));
        return QJsonDocument(model).toJson(QJsonDocument::Compact).toStdString();
    };
    // The stand-in item holds its values of every selection from the start.
    family.holdsValuesUnread = true;
    return family;
}

// The family with the test item as the one its Import and Export move.
CRadioBenchCore::SCalDataFamily ItemFamily(SItem* item)
{
    CRadioBenchCore::SCalDataFamily family = Family(item);
    family.items = [](IRfCoreCalDataOperation*) { return QStringList{QString::fromLatin1(CTestRadioBenchCore::kItemName)}; };
    return family;
}

// A test's file dialogs answered with one file; the earlier answer is put back however it ends.
class CAnsweredFileDialogs {
public:
    explicit CAnsweredFileDialogs(const QString& file)
        : m_previous(CFileDialogMan::SetDialogHook([file](const CFileDialogMan::SDialogRequest&) { return file; }))
    {
    }
    ~CAnsweredFileDialogs() { CFileDialogMan::SetDialogHook(m_previous); }

private:
    CFileDialogMan::DialogHook m_previous;
};

QWidget* GainForm()
{
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    auto* band = new QComboBox;
    band->addItems({QString::fromUtf8("designer A"), QString::fromUtf8("designer B")});
    const std::pair<QString, QWidget*> widgets[] = {
        {kBand, band}, {kTemp, new QComboBox}, {kGain, new QSpinBox}, {QString::fromUtf8("m_btnLoad"), new QPushButton},
        {QString::fromUtf8("m_btnSave"), new QPushButton}};
    for (const auto& [name, widget] : widgets) {
        widget->setObjectName(name);
        layout->addWidget(widget);
    }
    return content;
}

class CGainTablePage : public CSelectorCalDataPage {
public:
    explicit CGainTablePage(SItem* item, std::string model = kModel)
        : CSelectorCalDataPage(nullptr, QString::fromUtf8("Gain table"), QString::fromUtf8("Gain table"),
                               std::make_unique<CRadioBenchCore>(CTestRadioBenchCore::GetInstance()), GainForm(),
                               Family(item),
                               {{EOperation::Import, Operation(QString::fromUtf8("m_btnLoad"), QString::fromUtf8("Import"),
                                                               QString::fromUtf8("Import data from file"))},
                                {EOperation::Export, Operation(QString::fromUtf8("m_btnSave"), QString::fromUtf8("Export"),
                                                               QString::fromUtf8("Export data to file"))}}),
          m_model(std::move(model))
    {
    }
    void RequestDataModel() override { Slot_GetDataModelDone(m_model); }

private:
    std::string m_model;
};

// The gain table with an Import alone, of the family given.
class CImportPage : public CSelectorCalDataPage {
public:
    explicit CImportPage(CRadioBenchCore::SCalDataFamily family)
        : CSelectorCalDataPage(nullptr, QString::fromUtf8("Gain table"), QString::fromUtf8("Gain table"),
                               std::make_unique<CRadioBenchCore>(CTestRadioBenchCore::GetInstance()), GainForm(),
                               std::move(family),
                               {{EOperation::Import, Operation(QString::fromUtf8("m_btnLoad"), QString::fromUtf8("Import"),
                                                               QString::fromUtf8("Import data from file"))}})
    {
    }
    void RequestDataModel() override { Slot_GetDataModelDone(kModel); }
    // What a committed edit puts through the item.
    QJsonObject Kept() { return KeptValues(); }
};

// The temperature list follows the band; the band's default is none of its entries, so binding
// alone would leave the temperature list of band "9". The temperature selector starts disabled.
const char kMismatchedModel[] = R"json({"modelName":"Gain table","modelVersion":1,"calDataIf":{
 "config":{"group1":{"groupType":1,"groupName":"Config","memberList":["band","tempIdx"],
  "memberProperty":{
   "band":{"caption":"Band","defaultEnableStatus":1,"defaultSupport":1,
    "publishValueList":["config.group1.memberProperty.tempIdx"],
    "trait":{"dataType":"list","defaultValue":"9","value":["1","3"]}},
   "tempIdx":{"caption":"Temp","defaultEnableStatus":0,"defaultSupport":1,
    "subscribeValue":"config.group1.memberProperty.band",
    "trait":{"dataType":"list","defaultValue":"4","valuePair":{"1":["4","5"],"3":["6"],"9":["9"]}}}}}},
 "data":{"group1":{"groupType":1,"groupName":"Data","memberList":["gain"],
  "memberProperty":{"gain":{"caption":"Gain","defaultEnableStatus":1,"defaultSupport":1,
   "trait":{"dataType":"range","defaultValue":"0","value":{"min":0,"max":1000}}}}}}}})json";

class SelectorPageTest : public CShellTest {
protected:
    bool Show(CRadioBenchPage& page)
    {
        QSignalSpy initDone(&page, &CAutoBindingDataModelDockWidget::Signal_InitDone);
        page.show();
        return initDone.wait(5000);
    }
    template <typename W>
    static W* Field(CRadioBenchPage& page, const QString& name)
    {
        return page.findChild<W*>(name);
    }
    static void Wheel(QWidget* widget, int delta)
    {
        QWheelEvent wheel(QPointF(5, 5), widget->mapToGlobal(QPoint(5, 5)), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(widget, &wheel);
    }
};

TEST_F(SelectorPageTest, AnEditSurvivesMovingToAnotherSelectionAndBack)
{
    SItem item{{{"1/4", 40}, {"1/5", 50}, {"3/4", 340}}, {}};
    CGainTablePage page(&item);
    ASSERT_TRUE(Show(page));
    auto* temp = Field<QComboBox>(page, kTemp);
    auto* band = Field<QComboBox>(page, kBand);
    auto* gain = Field<QSpinBox>(page, kGain);
    ASSERT_TRUE(temp && band && gain);
    ASSERT_EQ(temp->currentText(), "4");
    EXPECT_TRUE(item.relays.isEmpty());  // binding filled the selectors: no exchange

    gain->setValue(44);
    QSignalSpy busy(&page, &CAutoBindingDataModelDockWidget::Signal_PluginIsBusy);
    QTest::keyClick(temp, Qt::Key_Down);  // 5
    EXPECT_EQ(item.relays, QStringList({"set 1/4=44", "get 1/5"}));
    EXPECT_EQ(gain->value(), 50);
    ASSERT_EQ(busy.count(), 2);
    EXPECT_TRUE(busy.at(0).at(0).toBool());
    EXPECT_FALSE(busy.at(1).at(0).toBool());

    gain->setValue(55);
    QTest::keyClick(temp, Qt::Key_Up);  // back to 4
    EXPECT_EQ(gain->value(), 44);
    EXPECT_EQ(item.gains["1/5"], 55);

    // The wheel over another selector commits the edit shown before it turns.
    gain->setValue(45);
    Wheel(band, -120);  // band 3
    EXPECT_EQ(band->currentText(), "3");
    EXPECT_EQ(item.gains["1/4"], 45);
    EXPECT_EQ(gain->value(), 340);
    EXPECT_EQ(page.ExchangeCount(), 3);
}

// A click into a selector brings it the focus and then the press: the values the page hands back
// are packaged once for both, and a later change packages them anew.
TEST_F(SelectorPageTest, AClickIntoASelectorPackagesTheValuesOnce)
{
    SItem item{{{"1/4", 40}, {"1/5", 50}}, {}};
    CGainTablePage page(&item);
    ASSERT_TRUE(Show(page));
    auto* temp = Field<QComboBox>(page, kTemp);
    auto* gain = Field<QSpinBox>(page, kGain);
    ASSERT_TRUE(temp && gain);
    gain->setValue(44);
    CLogCapture log;
    const QString packaging = QString::fromUtf8("[Start] Package MemberValue");
    // A click into the selector of the active window: the press gives it the focus first.
    QApplication::setActiveWindow(page.window());
    gain->setFocus();
    QCoreApplication::processEvents();
    ASSERT_TRUE(gain->hasFocus());
    log.Clear();
    bool isFocused = false;
    QObject::connect(qApp, &QApplication::focusChanged, &page,
                     [&](QWidget*, QWidget* now) { isFocused = isFocused || now == temp; });
    QTest::mouseClick(temp, Qt::LeftButton, Qt::NoModifier, QPoint(2, temp->height() / 2));
    EXPECT_TRUE(isFocused);
    EXPECT_EQ(log.CountContaining(QtDebugMsg, packaging), 1);
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    // What the click packaged is handed back when the selection then moves.
    temp->setCurrentIndex(temp->findText(QString::fromUtf8("5")));
    EXPECT_EQ(item.relays, QStringList({"set 1/4=44", "get 1/5"}));
    // The next event loop turn packages again: the values may have changed since.
    QCoreApplication::processEvents();
    log.Clear();
    gain->setValue(51);
    QTest::keyClick(temp, Qt::Key_Up);  // back to 4
    EXPECT_EQ(item.gains["1/5"], 51);
}

// A band change refills each list that follows it once for every list it follows; a refill that
// comes back to the selection the page just exchanged, with nothing edited since, asks nothing
// more of the item. One that lands elsewhere, or follows an edit, is exchanged as a person's choice.
TEST_F(SelectorPageTest, AListRefilledWithTheSelectionJustExchangedAsksTheItemNothing)
{
    SItem item{{{"3/4", 340}, {"3/5", 350}}, {}};
    CGainTablePage page(&item);
    ASSERT_TRUE(Show(page));
    auto* band = Field<QComboBox>(page, kBand);
    auto* temp = Field<QComboBox>(page, kTemp);
    auto* gain = Field<QSpinBox>(page, kGain);
    QTest::keyClick(band, Qt::Key_Down);  // band 3
    ASSERT_EQ(item.relays, QStringList({"set 1/4=0", "get 3/4"}));
    ASSERT_EQ(gain->value(), 340);
    const auto refill = [temp](const QStringList& entries) {
        temp->clear();
        temp->addItems(entries);
    };
    QSignalSpy busy(&page, &CAutoBindingDataModelDockWidget::Signal_PluginIsBusy);
    refill({"4", "5"});
    EXPECT_EQ(item.relays.size(), 2) << item.relays.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(busy.count(), 0);
    EXPECT_EQ(gain->value(), 340);
    EXPECT_EQ(page.ExchangeCount(), 1);

    // The values count too: after an edit the same selection is exchanged.
    gain->setValue(345);
    refill({"4"});
    ASSERT_EQ(item.relays.size(), 4);
    EXPECT_EQ(item.relays.last(), "get 3/4");
    EXPECT_EQ(page.ExchangeCount(), 2);
    // A refill that lands on another entry is exchanged.
    refill({"5", "4"});
    EXPECT_EQ(item.relays.mid(4), QStringList({"set 3/4=340", "get 3/5"}));
    EXPECT_EQ(gain->value(), 350);
}

TEST_F(SelectorPageTest, NothingHappensBeforeBindingOrForAListBeingRefilled)
{
    SItem item;
    CGainTablePage page(&item);
    auto* band = Field<QComboBox>(page, kBand);
    ASSERT_TRUE(band);
    // Not shown: no model yet. The selector never sees the wheel.
    Wheel(band, -120);
    EXPECT_EQ(band->currentIndex(), 0);
    band->setCurrentIndex(1);
    EXPECT_TRUE(item.relays.isEmpty());
    EXPECT_TRUE(page.LastPackage().empty());

    ASSERT_TRUE(Show(page));
    QTest::keyClick(band, Qt::Key_Down);
    ASSERT_EQ(item.relays.size(), 2);
    band->clear();  // an empty current text
    EXPECT_EQ(item.relays.size(), 2);
    EXPECT_EQ(page.ExchangeCount(), 1);
}

TEST_F(SelectorPageTest, OnceBoundTheDependentListsBelongToTheShownSelection)
{
    // Bound while shown, behind another tab and shown later, or while the window keeps the page
    // disabled and enabled later.
    enum EBound { kShown, kHidden, kDisabled };
    for (const EBound bound : {kShown, kHidden, kDisabled}) {
        SItem item;
        CGainTablePage page(&item, kMismatchedModel);
        if (bound == kShown) {
            ASSERT_TRUE(Show(page));
        } else {
            QSignalSpy initDone(&page, &CAutoBindingDataModelDockWidget::Signal_InitDone);
            page.show();
            if (bound == kHidden)
                page.hide();
            else
                page.DisableControls();
            ASSERT_TRUE(initDone.wait(5000));
            if (bound == kHidden)
                page.show();
            else
                page.EnableControls();
            QApplication::processEvents();
        }
        auto* band = Field<QComboBox>(page, kBand);
        auto* temp = Field<QComboBox>(page, kTemp);
        ASSERT_FALSE(band->currentText().isEmpty());
        const QStringList expected =
            band->currentText() == QLatin1String("1") ? QStringList{"4", "5"} : QStringList{"6"};
        QStringList offered;
        for (int i = 0; i < temp->count(); ++i)
            offered << temp->itemText(i);
        EXPECT_EQ(offered, expected) << bound;
        EXPECT_TRUE(item.relays.isEmpty());  // settling asks nothing of the item
    }
}

TEST_F(SelectorPageTest, WithoutAModelTheSelectorsStayDeaf)
{
    SItem item;
    CGainTablePage page(&item, std::string());
    ASSERT_TRUE(Show(page));
    auto* band = Field<QComboBox>(page, kBand);
    Wheel(band, -120);
    EXPECT_EQ(band->currentIndex(), 0);
    EXPECT_TRUE(item.relays.isEmpty());
}

TEST_F(SelectorPageTest, NoSelectionMovesWhileATransferRuns)
{
    const QString file = TempPath(QString::fromUtf8("gains.ini"));
    const CAnsweredFileDialogs dialogs(file);
    SItem item;
    CGainTablePage page(&item);
    ASSERT_TRUE(Show(page));
    auto* band = Field<QComboBox>(page, kBand);
    Field<QPushButton>(page, QString::fromUtf8("m_btnSave"))->click();
    ASSERT_TRUE(page.IsBusy());
    EXPECT_FALSE(band->isEnabled());
    band->setCurrentIndex(1);  // what no person can do meanwhile is not acted on either
    EXPECT_TRUE(item.relays.filter(QString::fromUtf8("get")).isEmpty());
    EXPECT_TRUE(QuilWaitFor([&] { return !page.IsBusy(); }));
    EXPECT_TRUE(band->isEnabled());
}

TEST_F(SelectorPageTest, AfterAnImportASelectionChangeHandsTheItemWhatTheImportShowed)
{
    const QString file = WriteFile(QString::fromUtf8("gains.ini"), "[Test Item]\nValue = 5\n");
    const CAnsweredFileDialogs dialogs(file);
    SItem item{{{"1/4", 40}}, {}};
    const CRadioBenchCore::SCalDataFamily family = ItemFamily(&item);
    CImportPage page(family);
    ASSERT_TRUE(Show(page));
    auto* band = Field<QComboBox>(page, kBand);
    auto* gain = Field<QSpinBox>(page, kGain);
    // The values are kept when the selector gets the focus; then the file brings others.
    QFocusEvent focus(QEvent::FocusIn);
    QApplication::sendEvent(band, &focus);
    item.gains["1/4"] = 77;
    Field<QPushButton>(page, QString::fromUtf8("m_btnLoad"))->click();
    ASSERT_TRUE(QuilWaitFor([&] { return !page.IsBusy(); }));
    ASSERT_EQ(gain->value(), 77);
    // A change no focus or key announced (a program's, a host step's) stores what is shown.
    item.relays.clear();
    band->setCurrentIndex(1);
    EXPECT_EQ(item.relays, QStringList({"set 1/4=77", "get 3/4"}));
    EXPECT_EQ(item.gains["1/4"], 77);
}

// A fill the file (or the handset) refused brought nothing: the page does not take what it shows
// for what the item holds (an edit put through the item leaves it holding what the last fill that
// was taken brought), and a selection change then hands the item the page as the refused fill
// left it, the person's edit before it included.
TEST_F(SelectorPageTest, AfterARefusedFillTheItemIsHandedWhatThePageShows)
{
    const QString file = WriteFile(QString::fromUtf8("gains.ini"), "[Test Item]\nValue = 5\n");
    const CAnsweredFileDialogs dialogs(file);
    SItem item{{{"1/4", 40}}, {}};
    const CRadioBenchCore::SCalDataFamily family = ItemFamily(&item);
    CImportPage page(family);
    ASSERT_TRUE(Show(page));
    auto* band = Field<QComboBox>(page, kBand);
    auto* gain = Field<QSpinBox>(page, kGain);
    auto* import = Field<QPushButton>(page, QString::fromUtf8("m_btnLoad"));
    import->click();
    ASSERT_TRUE(QuilWaitFor([&] { return !page.IsBusy(); }));
    ASSERT_EQ(gain->value(), 40);
    page.LastPackage();
    // The person's edit, then an Import the file refuses.
    gain->setValue(55);
    Core().SetItemFailure(EQuilAppStatusCode_File_SectionNonExist);
    import->click();
    ASSERT_TRUE(QuilWaitFor([&] { return !page.IsBusy(); }));
    Core().SetItemFailure(0);
    ASSERT_EQ(gain->value(), 55);
    item.relays.clear();
    page.Kept();
    EXPECT_EQ(item.relays, QStringList({"set 1/4=55", "get 1/4", "set 1/4=40"}));
    item.relays.clear();
    band->setCurrentIndex(1);
    EXPECT_EQ(item.relays, QStringList({"set 1/4=55", "get 3/4"}));
}

// An Import's package of what it showed is made on a later turn than the fill. A person's input
// in between (any kind, on any widget) has it made first: an edit no focus announced and a
// selection change then still hand the item what the Import showed, not the edit under the new
// selection. So does a program's selection change on that turn with no input before it: the
// package is made under the selection the Import showed.
TEST_F(SelectorPageTest, InputBeforeTheFillsPackageHasItMadeFromWhatTheFillShowed)
{
    const QString file = WriteFile(QString::fromUtf8("gains.ini"), "[Test Item]\nValue = 5\n");
    const CAnsweredFileDialogs dialogs(file);
    const auto key = [](QWidget* widget) { QTest::keyClick(widget, Qt::Key_Shift); };
    const auto press = [](QWidget* widget) { QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2)); };
    const auto wheel = [](QWidget* widget) { Wheel(widget, 0); };
    const struct {
        const char* input;
        std::function<void(QWidget*)> give;
    } cases[] = {{"a key", key}, {"a press", press}, {"the wheel", wheel}, {"no input (a program's change)", nullptr}};
    for (const auto& c : cases) {
        SItem item{{{"1/4", 40}}, {}};
        const CRadioBenchCore::SCalDataFamily family = ItemFamily(&item);
        CImportPage page(family);
        ASSERT_TRUE(Show(page)) << c.input;
        auto* band = Field<QComboBox>(page, kBand);
        auto* gain = Field<QSpinBox>(page, kGain);
        item.gains["1/4"] = 77;
        // Right after the answer, on the answer's own turn.
        bool answered = false;
        QObject::connect(page.Exchange(CCalDataPage::EOperation::Import), &CPageOperation::Signal_Answered, &page,
                         [&](SEachItemOperationResult) {
                             answered = true;
                             EXPECT_EQ(gain->value(), 77) << c.input;
                             if (c.give) {
                                 c.give(page.findChild<QWidget*>(QString::fromUtf8("m_btnSave")));
                                 gain->setValue(5);
                             }
                             item.relays.clear();
                             band->setCurrentIndex(1);
                         });
        Field<QPushButton>(page, QString::fromUtf8("m_btnLoad"))->click();
        ASSERT_TRUE(QuilWaitFor([&] { return answered && !page.IsBusy(); })) << c.input;
        EXPECT_EQ(item.relays, QStringList({"set 1/4=77", "get 3/4"})) << c.input;
        EXPECT_EQ(item.gains["1/4"], 77) << c.input;
    }
}

namespace {

// The frequencies of a band follow it: their limits are the band's, and the temperature list is
// the band's too. The item holds three frequencies per band and temperature index.
const char kBandFrequencyModel[] = R"json({"modelName":"Frequencies","modelVersion":1,"calDataIf":{
 "config":{"group1":{"groupType":1,"groupName":"Config","memberList":["band","tempIdx"],
  "memberProperty":{
   "band":{"caption":"Band","defaultEnableStatus":1,"defaultSupport":1,
    "publishValueList":["config.group1.memberProperty.tempIdx","data.group2.memberProperty.freq"],
    "trait":{"dataType":"list","defaultValue":"1","value":["1","3"]}},
   "tempIdx":{"caption":"Temp","defaultEnableStatus":1,"defaultSupport":1,
    "subscribeValue":"config.group1.memberProperty.band",
    "trait":{"dataType":"list","defaultValue":"4","valuePair":{"1":["4","5"],"3":["6"]}}}}}},
 "data":{"group2":{"groupType":3,"groupName":"Frequency","memberList":["freq"],
  "memberProperty":{"dimentionCount":3,"startIndex":0,"indexStep":1,
   "freq":{"caption":"Frequency","defaultEnableStatus":1,"defaultSupport":1,
    "subscribeValue":"config.group1.memberProperty.band",
    "trait":{"dataType":"range","defaultValue":["150","150","150"],
     "valuePair":{"1":{"min":100,"max":200},"3":{"min":300,"max":400}}}}}}}}})json";

const QString kFreq = QString::fromUtf8("calDataIf_data_group2_memberProperty_freq");

struct SFrequencyItem {
    std::map<QString, QJsonArray> frequencies;
    QStringList relays;
};

CRadioBenchCore::SCalDataFamily FrequencyFamily(SFrequencyItem* item)
{
    CRadioBenchCore::SCalDataFamily family;
    family.name = QString::fromUtf8("Frequencies");
    family.core = [] { return static_cast<IRfCoreCalDataOperation*>(CTestRadioBenchCore::GetInstance()); };
    family.setData = [item](IRfCoreCalDataOperation*, const std::string& json) {
        const QJsonObject model = QJsonDocument::fromJson(QByteArray::fromStdString(json)).object();
        const QJsonArray values =
            GetJsonValueByPathConst(model, QString::fromUtf8("calDataIf.data.group2.memberValue.freq")).toArray();
        item->frequencies[Selection(model)] = values;
        QStringList texts;
        for (const QJsonValue& value : values)
            texts << value.toString();
        item->relays << QString::fromUtf8("set %1=%2").arg(Selection(model), texts.join(QLatin1Char(',')));
    };
    family.getData = [item](IRfCoreCalDataOperation*, const std::string& json) {
        QJsonObject model = QJsonDocument::fromJson(QByteArray::fromStdString(json)).object();
        item->relays << QString::fromUtf8("get %1").arg(Selection(model));
        ModifyJsonValueByPath(model, QString::fromUtf8("calDataIf.data.group2.memberProperty.freq.trait.defaultValue"),
                              item->frequencies[Selection(model)]);
        return QJsonDocument(model).toJson(QJsonDocument::Compact).toStdString();
    };
    // The stand-in item holds its values of every selection from the start.
    family.holdsValuesUnread = true;
    return family;
}

class CFrequencyPage : public CSelectorCalDataPage {
public:
    // A handset's item holds nothing of its own until a Read fills it.
    explicit CFrequencyPage(SFrequencyItem* item, bool isHandsetItem = false)
        : CSelectorCalDataPage(nullptr, QString::fromUtf8("Frequencies"), QString::fromUtf8("Frequencies"),
                               std::make_unique<CRadioBenchCore>(CTestRadioBenchCore::GetInstance()), Form(),
                               HandsetOrOwn(FrequencyFamily(item), isHandsetItem), {})
    {
    }
    void RequestDataModel() override { Slot_GetDataModelDone(kBandFrequencyModel); }

private:
    static CRadioBenchCore::SCalDataFamily HandsetOrOwn(CRadioBenchCore::SCalDataFamily family, bool isHandsetItem)
    {
        family.holdsValuesUnread = !isHandsetItem;
        return family;
    }
    static QWidget* Form()
    {
        auto* content = new QWidget;
        auto* layout = new QVBoxLayout(content);
        const std::pair<QString, QWidget*> widgets[] = {
            {kBand, new QComboBox}, {kTemp, new QComboBox}, {kFreq, new QTableWidget}};
        for (const auto& [name, widget] : widgets) {
            widget->setObjectName(name);
            layout->addWidget(widget);
        }
        return content;
    }
};

}  // namespace

// A band change refills the temperature list and gives the frequencies the new band's limits.
// The change is exchanged once, for the selection it ends with, and the item's values are shown by
// the limits they end with, as a Read of that band shows them: one within them as it is and
// unmarked, one beyond them marked and handed back as the item holds it.
TEST_F(SelectorPageTest, ABandChangeIsExchangedOnceAndShownByTheNewBandsLimits)
{
    SFrequencyItem item;
    item.frequencies["3/6"] = QJsonArray{"350", "0", "500"};
    CFrequencyPage page(&item);
    ASSERT_TRUE(Show(page));
    auto* band = Field<QComboBox>(page, kBand);
    auto* temp = Field<QComboBox>(page, kTemp);
    auto* table = Field<QTableWidget>(page, kFreq);
    ASSERT_TRUE(band && temp && table);
    QTest::keyClick(band, Qt::Key_Down);  // band 3
    ASSERT_EQ(temp->currentText(), "6");
    EXPECT_EQ(item.relays, QStringList({"set 1/4=150,150,150", "get 3/6"}));
    EXPECT_EQ(page.ExchangeCount(), 1);

    struct SCell {
        int column;
        const char* shown;
        bool isMarked;
    };
    const SCell cells[] = {{0, "350", false}, {1, "300", true}, {2, "400", true}};
    for (const SCell& cell : cells) {
        EXPECT_EQ(binding::TableCellText(table, 0, cell.column), QString::fromUtf8(cell.shown)) << cell.column;
        EXPECT_EQ(binding::IsCellKeptOutsideLimits(table, 0, cell.column), cell.isMarked) << cell.column;
    }
    EXPECT_EQ(page.property("keptOutsideLimits").toStringList(), QStringList({kFreq + QString::fromUtf8(" (2 cells)")}));
    const QJsonObject sent = QJsonDocument::fromJson(QByteArray::fromStdString(page.PackageMemberValue())).object();
    EXPECT_EQ(GetJsonValueByPathConst(sent, QString::fromUtf8("calDataIf.data.group2.memberValue.freq")).toArray(),
              (QJsonArray{"350", "0", "500"}));

    // Back to band 1: the item takes band 3's values as it held them, and band 1's show unmarked.
    QTest::keyClick(band, Qt::Key_Up);
    EXPECT_EQ(item.relays.mid(2), QStringList({"set 3/6=350,0,500", "get 1/4"}));
    EXPECT_EQ(binding::TableCellText(table, 0, 2), QString::fromUtf8("150"));
    EXPECT_TRUE(page.property("keptOutsideLimits").toStringList().isEmpty());
}

// A handset's item before any Read holds no values a page read (here: a zero and a value beyond
// band 3's limits, as a fresh item of a handset gives them). A band change then shows the values
// the page opened with, within band 3's limits, and marks nothing; the values the page handed to
// the item for band 1 come back when it returns there.
TEST_F(SelectorPageTest, ABandChangeBeforeAnyReadShowsTheOpeningPageAndMarksNothing)
{
    SFrequencyItem item;
    item.frequencies["3/6"] = QJsonArray{"350", "0", "500"};
    CFrequencyPage page(&item, true);
    ASSERT_TRUE(Show(page));
    auto* band = Field<QComboBox>(page, kBand);
    auto* table = Field<QTableWidget>(page, kFreq);
    ASSERT_TRUE(band && table);
    QTest::keyClick(band, Qt::Key_Down);  // band 3
    EXPECT_EQ(item.relays, QStringList({"set 1/4=150,150,150", "get 3/6"}));
    for (int column = 0; column < 3; ++column) {
        // The opening 150 lies below band 3's limits: shown at the nearest.
        EXPECT_EQ(binding::TableCellText(table, 0, column), QString::fromUtf8("300")) << column;
        EXPECT_FALSE(binding::IsCellKeptOutsideLimits(table, 0, column)) << column;
    }
    EXPECT_TRUE(page.property("keptOutsideLimits").toStringList().isEmpty());
    const QJsonObject sent = QJsonDocument::fromJson(QByteArray::fromStdString(page.PackageMemberValue())).object();
    EXPECT_EQ(GetJsonValueByPathConst(sent, QString::fromUtf8("calDataIf.data.group2.memberValue.freq")).toArray(),
              (QJsonArray{"300", "300", "300"}));

    QTest::keyClick(band, Qt::Key_Up);  // band 1: what the page handed the item
    EXPECT_EQ(item.relays.mid(2), QStringList({"set 3/6=300,300,300", "get 1/4"}));
    for (int column = 0; column < 3; ++column)
        EXPECT_EQ(binding::TableCellText(table, 0, column), QString::fromUtf8("150")) << column;
    EXPECT_TRUE(page.property("keptOutsideLimits").toStringList().isEmpty());
}

TEST_F(SelectorPageTest, ACancelledFileChoiceWarnsAndStartsNothing)
{
    const CFileDialogMan::DialogHook previous =
        CFileDialogMan::SetDialogHook([](const CFileDialogMan::SDialogRequest&) { return QString(); });
    SItem item;
    CGainTablePage page(&item);
    ASSERT_TRUE(Show(page));
    QSignalSpy busy(&page, &CAutoBindingDataModelDockWidget::Signal_PluginIsBusy);
    Field<QPushButton>(page, QString::fromUtf8("m_btnLoad"))->click();
    Field<QPushButton>(page, QString::fromUtf8("m_btnSave"))->click();
    EXPECT_EQ(busy.count(), 0);
    ASSERT_EQ(m_boxes.Boxes().size(), 2);
    EXPECT_EQ(m_boxes.Boxes().at(0).m_title, "Open file");
    EXPECT_EQ(m_boxes.Boxes().at(1).m_title, "Save file");
    EXPECT_EQ(m_boxes.Boxes().at(0).m_type, EMessageBoxType_Warning);
    EXPECT_EQ(BoxTexts(), QStringList({"Please choose the Cal/Ini file...", "Please choose the Cal/Ini file..."}));
    CFileDialogMan::SetDialogHook(previous);
}

}  // namespace
