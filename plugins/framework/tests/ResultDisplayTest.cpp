// Result display: results written into result widgets and tables, rows appended to report
// tables, failed results in the error box, and the enable-state keeper.
#include "FrameworkFixtures.h"
#include "framework/binding/WidgetBinderTable.h"
#include "testsupport/CLogCapture.h"
#include "framework/binding/CUnsignedSpinBox.h"
#include "framework/binding/CWidgetEnableStateKeeper.h"
#include "framework/model/JsonModelPath.h"
#include "ui_CalDataPage.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableWidget>

#include <memory>

namespace {

const QString kResponse = QString::fromUtf8("cmdIf_response_group1_memberProperty_");
const QString kReport = QString::fromUtf8("cmdIf_response_group2_memberProperty_rsrp");

void SetResult(QJsonObject& model, const QString& memberPath, const QJsonValue& value)
{
    ASSERT_TRUE(ModifyJsonValueByPath(model, memberPath + QString::fromUtf8(".trait.defaultValue"), value));
}

// The report group of the command page with `count` instances, as the core fills it.
QJsonObject WithReportRows(QJsonObject model, int count)
{
    QJsonObject group = GetJsonValueByPath(model, QString::fromUtf8("cmdIf.response.group2")).toObject();
    QJsonArray instances;
    QJsonObject members = group.value(QString::fromUtf8("memberProperty")).toObject();
    QJsonObject rsrp = members.value(QString::fromUtf8("rsrp")).toObject();
    QJsonObject rsrq = members.value(QString::fromUtf8("rsrq")).toObject();
    QJsonObject countMember = members.value(QString::fromUtf8("count")).toObject();
    for (int i = 0; i < count; ++i) {
        const QString instance = QString::fromUtf8("r") + QString::number(i);
        instances.append(instance);
        rsrp.insert(instance, QJsonObject{{QString::fromUtf8("defaultValue"),
                                           i == 1 ? QJsonValue() : QJsonValue(QString::number(-90 - i))}});
        rsrq.insert(instance, QJsonObject{{QString::fromUtf8("defaultValue"), QString::fromUtf8("-10.5")}});
        countMember.insert(instance, QJsonObject{{QString::fromUtf8("defaultValue"), QString::number(i)}});
    }
    members.insert(QString::fromUtf8("rsrp"), rsrp);
    members.insert(QString::fromUtf8("rsrq"), rsrq);
    members.insert(QString::fromUtf8("count"), countMember);
    group.insert(QString::fromUtf8("memberProperty"), members);
    group.insert(QString::fromUtf8("instanceList"), instances);
    ModifyJsonValueByPath(model, QString::fromUtf8("cmdIf.response.group2"), group);
    return model;
}

class CmdResultTest : public CCmdPageFixture {
protected:
    void SetUp() override
    {
        CCmdPageFixture::SetUp();
        m_result = m_page->Model();
    }
    template <typename TWidget>
    TWidget* Response(const char* member)
    {
        return m_page->Bound<TWidget>(kResponse + QLatin1String(member));
    }

    QJsonObject m_result;
};

}  // namespace

TEST_F(CmdResultTest, TypeOneResultsReachOnlyResultWidgets)
{
    const QString group = QString::fromUtf8("cmdIf.response.group1.memberProperty.");
    SetResult(m_result, group + "rssi", QString::fromUtf8("-70"));
    SetResult(m_result, group + "rxLevel", QString::fromUtf8("-50"));
    SetResult(m_result, group + "measPower", QString::fromUtf8("12.5"));
    SetResult(m_result, group + "locked", QString::fromUtf8("true"));
    SetResult(m_result, group + "mode", QString::fromUtf8("B"));
    SetResult(m_result, QString::fromUtf8("cmdIf.request.group1.memberProperty.band"), QString::fromUtf8("3"));

    bool readyDuringUpdate = true;
    QObject::connect(Response<QComboBox>("mode"), &QComboBox::currentTextChanged,
                     [&] { readyDuringUpdate = m_page->IsDataModelReady(); });
    m_page->UpdateWidget(m_result);
    EXPECT_FALSE(readyDuringUpdate);
    EXPECT_TRUE(m_page->IsDataModelReady());
    EXPECT_EQ(Response<QLabel>("rssi")->text(), QString::fromUtf8("-70"));
    EXPECT_EQ(Response<QSpinBox>("rxLevel")->value(), -50);
    EXPECT_DOUBLE_EQ(Response<QDoubleSpinBox>("measPower")->value(), 12.5);
    EXPECT_TRUE(Response<QCheckBox>("locked")->isChecked());
    EXPECT_EQ(Response<QCheckBox>("locked")->text(), QString::fromUtf8("Locked"));
    EXPECT_EQ(Response<QComboBox>("mode")->currentText(), QString::fromUtf8("B"));
    EXPECT_EQ(m_page->Bound<QComboBox>(QString::fromUtf8("cmdIf_request_group1_memberProperty_band"))->currentText(),
              QString::fromUtf8("1"));
    EXPECT_EQ(m_page->Model(), m_result);  // a fit result is taken over
}

TEST_F(CmdResultTest, UnmatchedListValuesNumbersAndMissingParts)
{
    CLogCapture log;
    SetResult(m_result, QString::fromUtf8("cmdIf.response.group1.memberProperty.mode"), QString::fromUtf8("b"));
    SetResult(m_result, QString::fromUtf8("cmdIf.response.group1.memberProperty.rssi"), 42);
    m_page->UpdateWidget(m_result);
    EXPECT_EQ(Response<QComboBox>("mode")->currentIndex(), -1);
    EXPECT_EQ(Response<QLabel>("rssi")->text(), QString());  // a JSON number reads as an empty text

    Response<QLabel>("rssi")->setText(QString::fromUtf8("kept"));
    QJsonObject noResponse = m_result;
    RemoveJsonValueByPath(noResponse, QString::fromUtf8("cmdIf"), QString::fromUtf8("response"));
    m_page->UpdateWidget(noResponse);
    EXPECT_EQ(Response<QLabel>("rssi")->text(), QString::fromUtf8("kept"));
    EXPECT_TRUE(log.Has(QtCriticalMsg, {QString::fromUtf8("====== Failed to update: Cannot get its JSON ojbect ======"),
                                        QString::fromUtf8("cmdIf.response.group1.memberProperty.rssi")}));
}

TEST_F(CmdResultTest, AFailedResultIsShownAndNotTakenOver)
{
    CMessageBoxRecorder boxes;
    const QJsonObject before = m_page->Model();
    QJsonObject failed = m_result;
    SetResult(failed, QString::fromUtf8("cmdIf.response.group1.memberProperty.rssi"), QString::fromUtf8("-1"));
    InsertModelUpdateResult(failed, false, QString::fromUtf8("RSSI read failed"));
    m_page->UpdateWidget(failed);
    ASSERT_EQ(boxes.Boxes().size(), 1);
    EXPECT_EQ(boxes.Boxes().first().m_informativeText, QString::fromUtf8("RSSI read failed\n"));
    EXPECT_EQ(m_page->Model(), before);
    EXPECT_EQ(Response<QLabel>("rssi")->text(), QString::fromUtf8("-1"));  // widgets are written first
}

TEST_F(CmdResultTest, AppendAddsOnlyNewRows)
{
    auto* table = m_page->Bound<QTableWidget>(kReport);
    ASSERT_EQ(table->rowCount(), 0);

    m_page->Model() = WithReportRows(m_result, 3);
    m_page->AppendWidget(m_page->Model());
    ASSERT_EQ(table->rowCount(), 3);
    const QTableWidgetItem* firstCell = table->item(0, 0);
    ASSERT_NE(firstCell, nullptr);

    m_page->Model() = WithReportRows(m_result, 5);
    m_page->AppendWidget(m_page->Model());
    ASSERT_EQ(table->rowCount(), 5);
    EXPECT_EQ(table->item(0, 0), firstCell);
    // Report rows are items: no widget per cell.
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(table->cellWidget(r, c), nullptr);
    EXPECT_EQ(binding::TableCellText(table, 4, 0), QString::fromUtf8("-94"));
    EXPECT_EQ(binding::TableCellText(table, 1, 0), QString::fromUtf8("0"));  // null shows "0"
    EXPECT_DOUBLE_EQ(binding::CTableCell(table, 3, 1).value(), -10.5);
    EXPECT_EQ(binding::CTableCell(table, 3, 1).decimals(), 2);
    EXPECT_EQ(binding::CTableCell(table, 4, 2).value(), 4);
    EXPECT_EQ(table->rowHeight(4), 22);
    EXPECT_EQ(table->minimumWidth(), m_page->GetTableWidgetSize(table).width() + 20);
    EXPECT_EQ(table->verticalScrollBar()->value(), table->verticalScrollBar()->maximum());

    m_page->AppendWidget(m_page->Model());
    EXPECT_EQ(table->rowCount(), 5);

    m_page->Model() = WithReportRows(m_result, 0);
    m_page->AppendWidget(m_page->Model());
    EXPECT_EQ(table->rowCount(), 0);
    EXPECT_EQ(table->columnCount(), 3);
    EXPECT_EQ(table->horizontalHeaderItem(1)->text(), QString::fromUtf8("RSRQ"));
}

TEST(ResultDisplayTest, TableResults)
{
    CLogCapture log;
    CFormPage<Ui::CalDataPageForm> page(ReadFixture(QString::fromUtf8("CalDataPage.json")), true);
    ASSERT_TRUE(page.ShowAndWaitInit());
    QJsonObject result = page.Model();
    const QString rows = QString::fromUtf8("calDataIf.data.group1.memberProperty.");
    SetResult(result, rows + "gainIndex", QJsonArray{"5", "6", "7"});
    SetResult(result, rows + "offset", QJsonArray{"1.5"});
    SetResult(result, rows + "code", QJsonArray{"255", "16"});
    SetResult(result, rows + "labelRow", QJsonArray{"p", "q", "r", "s"});
    SetResult(result, rows + "listRow", QJsonArray{"L2"});
    ModifyJsonValueByPath(result, rows + "gainIndex.caption", QString::fromUtf8("Gain (dB)"));
    // Instance tables read their values from the page's own model.
    ModifyJsonValueByPath(result, QString::fromUtf8("calDataIf.data.group2.memberProperty.level.inst1.defaultValue"),
                          QString::fromUtf8("18"));
    ModifyJsonValueByPath(result, QString::fromUtf8("calDataIf.data.group2.memberProperty.name.inst1.defaultValue"),
                          QString::fromUtf8("updated"));
    page.Model() = result;
    page.UpdateWidget(result);

    auto* table = page.Bound<QTableWidget>(QString::fromUtf8("calDataIf_data_group1_memberProperty_gainIndex"));
    const int gains[] = {5, 6, 7, 7};
    for (int c = 0; c < 4; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(binding::CTableCell(table, 0, c).value(), gains[c]);
        EXPECT_DOUBLE_EQ(binding::CTableCell(table, 1, c).value(), 1.5);
        EXPECT_EQ(binding::TableCellText(table, 2, c), c == 0 ? QString::fromUtf8("FF") : QString::fromUtf8("10"));
        EXPECT_EQ(binding::TableCellText(table, 4, c), QString::fromUtf8("L1"));
    }
    EXPECT_EQ(binding::TableCellText(table, 3, 3), QString::fromUtf8("s"));
    EXPECT_EQ(table->verticalHeaderItem(0)->text(), QString::fromUtf8("Gain (dB)"));
    EXPECT_TRUE(
        log.Has(QtCriticalMsg, {QString::fromUtf8("---> [Fail][Update][type3] Not support this data type yet <---")}));

    auto* instances = page.Bound<QTableWidget>(QString::fromUtf8("calDataIf_data_group2_memberProperty_level"));
    EXPECT_EQ(binding::CTableCell(instances, 0, 0).value(), 18);
    EXPECT_EQ(binding::TableCellText(instances, 0, 2), QString::fromUtf8("updated"));
    EXPECT_TRUE(
        log.Has(QtCriticalMsg, {QString::fromUtf8("---> [Fail][Update][type2] Not support this data type yet<---")}));
}

TEST(ResultDisplayTest, ShortResultArraysRepeatTheirLastValue)
{
    const QByteArray model = R"({"cmdIf":{"response":{"group1":{"groupType":3,"memberList":["v","hex","dec"],
        "memberProperty":{"dimentionCount":64,
        "v":{"defaultSupport":1,"trait":{"dataType":"range","defaultValue":["0"],"value":{"min":0,"max":100}}},
        "hex":{"defaultSupport":1,"trait":{"dataType":"unsignedRange","defaultValue":["0"],"value":{"min":"0","max":"4294967295","displayBase":16}}},
        "dec":{"defaultSupport":1,"trait":{"dataType":"unsignedRange","defaultValue":["0"],"value":{"min":"0","max":"4294967295"}}}}}}}})";
    CFixturePage page(model.toStdString(), false);
    AddWidgets(page, {{"QTableWidget", QString::fromUtf8("cmdIf_response_group1_memberProperty_v")}});
    ASSERT_TRUE(page.ShowAndWaitInit());
    QJsonObject result = page.Model();
    SetResult(result, QString::fromUtf8("cmdIf.response.group1.memberProperty.v"), QJsonArray{"1", "2", "3"});
    SetResult(result, QString::fromUtf8("cmdIf.response.group1.memberProperty.hex"), QJsonArray{"255"});
    SetResult(result, QString::fromUtf8("cmdIf.response.group1.memberProperty.dec"), QJsonArray{"255"});
    page.UpdateWidget(result);
    auto* table = page.Bound<QTableWidget>(QString::fromUtf8("cmdIf_response_group1_memberProperty_v"));
    EXPECT_EQ(binding::CTableCell(table, 0, 2).value(), 3);
    for (int c = 3; c < 64; ++c)
        EXPECT_EQ(binding::CTableCell(table, 0, c).value(), 3);
    EXPECT_EQ(binding::TableCellText(table, 1, 63), QString::fromUtf8("FF"));
    EXPECT_EQ(binding::TableCellText(table, 2, 63), QString::fromUtf8("255"));
}

TEST(ResultDisplayTest, ErrorBoxTextsComeFromTheResultCodeTable)
{
    struct SCase {
        int code;
        const char* message;
        EMessageBoxType type;
        const char* mainMsg;
        const char* subMsg;
    };
    const SCase cases[] = {
        {999, "", EMessageBoxType_Error, "Run calibration library flow failed.", ""},
        {3, "", EMessageBoxType_Error, "Quil command execute failed.",
         "Please check the SW load stability or connection status."},
        {3, "QUIL_RESULT = timeout", EMessageBoxType_Error, "Quil command execute failed.", "QUIL_RESULT = timeout"},
        {51, "", EMessageBoxType_Warning, "Data does not exist in this file.",
         "Please select the file that includes the data you want to operate."},
        {4, "", EMessageBoxType_Warning, "Terminated by user.", ""},
    };
    CFixturePage page(std::string(), false);
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.code);
        CMessageBoxRecorder boxes;
        SEachItemOperationResult result;
        result.m_resultCode = c.code;
        result.m_message = QLatin1String(c.message);
        page.ShowErrorMessageBox(result, QString::fromUtf8("RsrpRsrq RX get report failed"));
        ASSERT_EQ(boxes.Boxes().size(), 1);
        const SMessageBoxRecord& box = boxes.Boxes().first();
        EXPECT_EQ(box.m_type, c.type);
        EXPECT_EQ(box.m_title, QString::fromUtf8("RsrpRsrq RX get report failed"));
        EXPECT_EQ(box.m_mainMsg, QLatin1String(c.mainMsg));
        EXPECT_EQ(box.m_informativeText, QLatin1String(c.subMsg));
        EXPECT_EQ(box.m_buttons, QMessageBox::StandardButtons(QMessageBox::Close));
    }
}

TEST(ResultDisplayTest, EnableStateKeeper)
{
    QWidget window;
    auto* start = new QPushButton(&window);
    auto* stop = new QPushButton(&window);
    auto* gone = new QPushButton(&window);
    stop->setEnabled(false);
    CWidgetEnableStateKeeper keeper;
    keeper.AddWidget(start);
    keeper.AddWidget(stop);
    keeper.AddWidget(gone);

    keeper.SaveAndDisableAll();
    EXPECT_FALSE(start->isEnabled());
    delete gone;
    keeper.RestoreAll();
    EXPECT_TRUE(start->isEnabled());
    EXPECT_FALSE(stop->isEnabled());

    // Saving twice stores the disabled state.
    keeper.SaveAndDisableAll();
    keeper.SaveAndDisableAll();
    keeper.RestoreAll();
    EXPECT_FALSE(start->isEnabled());

    // A window disabled as a whole does not make its widgets stay disabled.
    start->setEnabled(true);
    window.setEnabled(false);
    keeper.SaveAndDisableAll();
    window.setEnabled(true);
    keeper.RestoreAll();
    EXPECT_TRUE(start->isEnabled());
}
