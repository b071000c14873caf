// The temperature ADC page alone on a connected V0 handset: the measurement and its failures,
// the eight values through the target and a file, and the core's relays between the page model
// and the temperature-sensor item.
#include <memory>

#include <QFile>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <gtest/gtest.h>

#include "Controller/CLteBenchCore.h"
#include "View/Tadc/CLteTadcDockWidget.h"
#include "framework/gui/CFileDialogMan.h"
#include "framework/model/JsonModelPath.h"
#include "testsupport/PageFixture.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/QuilTestPaths.h"
#include "testsupport/QuilWaitFor.h"

namespace {

// Each test opens the page on its own profile text, and the helpers reach the widgets by object
// name through findChild. The names must therefore match the page's object names exactly.
class LteTadcPageTest : public PageFixture<CLteTadcDockWidget> {
protected:
    // The text lands after the [LteRfTest] header at the end of the profile, so every line of it
    // becomes a key of that section. By default the target reads 1800.
    void Open(const std::string& rfTest = "TadcReading = 1800\n")
    {
        OpenWith(ProfileText("lte-band") + "\n[LteRfTest]\n" + rfTest, [] { return new CLteTadcDockWidget; });
    }
    QPushButton* Button(const char* name) { return m_page->findChild<QPushButton*>(QLatin1String(name)); }
    // These spin boxes are the eight stored values, i from 0 to 7: Adc(3) looks up the name ending
    // in adc3. The measured reading is a separate label of response group1.
    QSpinBox* Adc(int i)
    {
        return m_page->findChild<QSpinBox*>(QString::fromUtf8("cmdIf_response_group2_memberProperty_adc%1").arg(i));
    }
    QSpinBox* Count() { return m_page->findChild<QSpinBox*>(QString::fromUtf8("cmdIf_request_group1_memberProperty_count")); }
    QString Measured()
    {
        return m_page->findChild<QLabel*>(QString::fromUtf8("cmdIf_response_group1_memberProperty_adc"))->text();
    }
    // Clicks and waits for the answer; the status texts of the click.
    QStringList ClickAndWait(const char* name)
    {
        // The spy is connected before the click, because a status text sent during the click
        // itself would otherwise be missed.
        QSignalSpy status(m_page.get(), &CAutoBindingDataModelDockWidget::Signal_UpdateStatus);
        Button(name)->click();
        // Both conditions are needed: the page is also not busy before anything has started, and a
        // status text alone does not show that the operation has ended.
        EXPECT_TRUE(QuilWaitFor([&] { return !m_page->IsBusy() && status.count() > 0; }, 10000)) << name;
        QStringList texts;
        // All texts are returned, not just the last, so comparing with a one-element list also
        // fails when a click reports twice.
        for (const QList<QVariant>& s : status)
            texts << s.at(0).toString();
        return texts;
    }
};

// Runs one successful measurement and two failing ones, each checked in four places: the label,
// the status text, the error box and the buttons.
TEST_F(LteTadcPageTest, TheMeasurementShowsTheAverageOrError)
{
    struct SCase {
        const char* profile;
        int count;
        const char* shown;
        const char* status;
        const char* box;  // title of the error box, "" for none
    };
    // The second case still has a reading of 1800 but marks it invalid, so the page has to show
    // Error and not the number. The third fails because of the requested count alone.
    const SCase cases[] = {
        {"TadcReading = 1800\n", 10, "1800", "TADC measure successfully.", ""},
        {"TadcReading = 1800\nTadcValid = false\n", 10, "Error", "TADC measure failed.", "TADC measure failed"},
        {"TadcReading = 1800\n", 0, "Error", "TADC measure failed.", "TADC measure failed"},  // no average of none
    };
    // Every case gets a new page and connection, which is why N/A and a count of 10 are expected
    // again at the start of each.
    for (const SCase& c : cases) {
        Open(c.profile);
        EXPECT_EQ(Measured(), QString::fromUtf8("N/A"));
        EXPECT_EQ(Count()->value(), 10);
        Count()->setValue(c.count);
        // The recorder has to exist before the click that may raise a box, and being local to the
        // loop body it starts empty for each case.
        CMessageBoxRecorder boxes;
        EXPECT_EQ(ClickAndWait("m_btnFetch"), QStringList({QLatin1String(c.status)})) << c.profile;
        EXPECT_EQ(Measured(), QLatin1String(c.shown)) << c.profile;
        // This is an ASSERT because the title check below reads the first box, which must exist.
        ASSERT_EQ(boxes.Boxes().size(), *c.box != '\0' ? 1 : 0) << c.profile;
        if (*c.box != '\0')
            EXPECT_EQ(boxes.Boxes().at(0).m_title, QLatin1String(c.box));
        // The buttons have to come back after a failure just as after a success.
        for (const char* name : {"m_btnFetch", "m_btnUploadFromFlash", "m_btnSaveToFile"})
            EXPECT_TRUE(Button(name)->isEnabled()) << name;
        // The page goes before the connection it works on, and the next round opens both again.
        m_page.reset();
        Disconnect();
    }
}

// Follows one set of values to the target, into a file and back, overwriting the page between the
// steps so that each read has to prove itself.
TEST_F(LteTadcPageTest, ValuesTravelThroughTheTargetAndAFile)
{
    Open();
    const QString file = TempPath(QString::fromUtf8("tadc.ini"));
    // The hook answers each file dialog with the same path, so what is saved is also what gets
    // loaded. The previous hook is kept because the hook is static and outlives this test.
    const CFileDialogMan::DialogHook previous =
        CFileDialogMan::SetDialogHook([&](const CFileDialogMan::SDialogRequest&) { return file; });
    EXPECT_EQ(ClickAndWait("m_btnUploadFromFlash"), QStringList({"Upload from flash successfully."}));
    // The boxes get 0, 100, 200 up to 700. Box 3 is then set to 4000 instead of 300, and box 7
    // keeps the 700 that is checked after the later upload.
    for (int i = 0; i < 8; ++i)
        Adc(i)->setValue(100 * i);
    Adc(3)->setValue(4000);
    // While it runs the buttons are off and the values stay editable.
    QList<bool> busyButtons;
    QList<bool> busySpin;
    // States are recorded only when the page turns busy, so the one-element lists expected below
    // also show that the download went busy exactly once.
    QObject::connect(m_page.get(), &CAutoBindingDataModelDockWidget::Signal_PluginIsBusy, m_page.get(), [&](bool busy) {
        if (busy) {
            busyButtons << Button("m_btnFetch")->isEnabled();
            busySpin << Adc(3)->isEnabled();
        }
    });
    EXPECT_EQ(ClickAndWait("m_btnDownloadToFlash"), QStringList({"Download to flash successfully."}));
    EXPECT_EQ(busyButtons, QList<bool>({false}));
    EXPECT_EQ(busySpin, QList<bool>({true}));
    EXPECT_EQ(ClickAndWait("m_btnSaveToFile"), QStringList({"Save to file successfully."}));
    EXPECT_TRUE(ReadText(file).contains(QString::fromUtf8("[LTE Temperature Sensor]")));
    EXPECT_TRUE(ReadText(file).contains(QString::fromUtf8("ADC3 = 4000"))) << ReadText(file).toStdString();

    // The page now differs from the file, so the 4000 seen after loading can only come from the
    // file.
    Adc(3)->setValue(1);
    EXPECT_EQ(ClickAndWait("m_btnLoadFromFile"), QStringList({"Load from file successfully."}));
    EXPECT_EQ(Adc(3)->value(), 4000);
    // Both boxes are changed on the page only. The upload then has to bring back the 4000 and 700
    // that were downloaded earlier.
    Adc(3)->setValue(2);
    Adc(7)->setValue(3);
    EXPECT_EQ(ClickAndWait("m_btnUploadFromFlash"), QStringList({"Upload from flash successfully."}));
    EXPECT_EQ(Adc(3)->value(), 4000);
    EXPECT_EQ(Adc(7)->value(), 700);

    // A failed read reports under its own title and leaves the values as they were.
    {
        CMessageBoxRecorder boxes;
        InjectFaults("QuilCore_LTE_GetTadcData=5");
        // The target holds 4000 here, so a 17 that survives shows that the failed read did not
        // touch the box.
        Adc(3)->setValue(17);
        EXPECT_EQ(ClickAndWait("m_btnUploadFromFlash"), QStringList({"Upload from flash failed."}));
        ASSERT_EQ(boxes.Boxes().size(), 1);
        EXPECT_EQ(boxes.Boxes().at(0).m_title, QString::fromUtf8("Upload from flash failed"));
        EXPECT_EQ(Adc(3)->value(), 17);
        InjectFaults("");
    }

    // A cancelled file choice warns and starts nothing.
    CFileDialogMan::SetDialogHook([](const CFileDialogMan::SDialogRequest&) { return QString(); });
    // The first element names its pair type so that the list's type can be deduced; the second can
    // then be a bare brace list.
    for (const auto& [button, title] : {std::pair<const char*, const char*>{"m_btnLoadFromFile", "Open file"},
                                        {"m_btnSaveToFile", "Save file"}}) {
        CMessageBoxRecorder boxes;
        // No busy signal at all means that no operation was started. There is no waiting after the
        // click, so the warning has to appear within the click itself.
        QSignalSpy busy(m_page.get(), &CAutoBindingDataModelDockWidget::Signal_PluginIsBusy);
        Button(button)->click();
        ASSERT_EQ(boxes.Boxes().size(), 1) << button;
        EXPECT_EQ(boxes.Boxes().at(0).m_type, EMessageBoxType_Warning);
        EXPECT_EQ(boxes.Boxes().at(0).m_title, QLatin1String(title));
        EXPECT_EQ(boxes.Boxes().at(0).m_mainMsg, QString::fromUtf8("Please choose the Cal/Ini file..."));
        EXPECT_EQ(busy.count(), 0);
        EXPECT_TRUE(Button("m_btnFetch")->isEnabled());
    }
    CFileDialogMan::SetDialogHook(previous);
}

// Writes eight texts through the core and reads them back from it, without a page in between.
TEST_F(LteTadcPageTest, TheRelaysKeepTheLow16BitsOfEachValue)
{
    Open();
    CLteBenchCore* core = CLteBenchCore::GetInstance();
    QFile resource(QString::fromUtf8(":/LteTadc.json"));
    ASSERT_TRUE(resource.open(QIODevice::ReadOnly));
    QJsonObject model = QJsonDocument::fromJson(resource.readAll()).object();
    const QString values = QString::fromUtf8("cmdIf.response.group2.memberValue");
    // Results are read from each member's trait.defaultValue, while the input below goes into
    // memberValue: the two directions use different places in the model.
    const auto adcText = [](const std::string& text, int i) {
        return GetJsonValueByPathConst(QJsonDocument::fromJson(QByteArray::fromStdString(text)).object(),
                                       QString::fromUtf8("cmdIf.response.group2.memberProperty.adc%1.trait.defaultValue").arg(i))
            .toString();
    };
    struct SCase {
        const char* page;
        const char* stored;
    };
    // Whole numbers wrap modulo 65536: 70000 - 65536 = 4464, and -1 becomes 65535. Text that is
    // not a plain decimal integer, including 1e3, is stored as 0.
    const SCase cases[] = {{"70000", "4464"}, {"-1", "65535"}, {"65535", "65535"}, {"x", "0"},
                           {"12", "12"},      {"", "0"},       {"0", "0"},         {"1e3", "0"}};
    // Only this copy receives the test values. The read further down passes the untouched model,
    // so the values it returns must come from what the core stored.
    QJsonObject page = model;
    QJsonObject memberValue;
    for (int i = 0; i < 8; ++i)
        memberValue.insert(QString::fromUtf8("adc%1").arg(i), QLatin1String(cases[i].page));
    // This puts memberValue into the model with its first member; the next call replaces it with
    // the full set of eight.
    ASSERT_TRUE(AddJsonObjectByPath(page, QString::fromUtf8("cmdIf.response.group2"), QString::fromUtf8("memberValue"),
                                    QString::fromUtf8("adc0"), memberValue.value(QString::fromUtf8("adc0"))));
    ASSERT_TRUE(ModifyJsonValueByPath(page, values, memberValue));
    core->SetTadcCalibrationData(QJsonDocument(page).toJson().toStdString());
    const std::string back = core->GetTadcCalibrationData(QJsonDocument(model).toJson().toStdString());
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(adcText(back, i), QLatin1String(cases[i].stored)) << cases[i].page;

    // A model without all eight members gives the empty model.
    QJsonObject partial = model;
    // Seven of the eight members remain, and that is already enough for the whole answer to be the
    // empty model.
    ASSERT_TRUE(RemoveJsonValueByPath(partial, QString::fromUtf8("cmdIf.response.group2.memberProperty"), QString::fromUtf8("adc7")));
    EXPECT_EQ(core->GetTadcCalibrationData(QJsonDocument(partial).toJson().toStdString()), GetEmptyDataModel());
}

}  // namespace
