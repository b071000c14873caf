// The C2K FHC page alone, offscreen: the model each interface fits (band classes, RF mode, the
// RX power defaults), Read of the TPC item, PA edits kept across a band change, the run's RSSI
// and power-detector tables, a failed run and a failed or cancelled Import with their boxes, and
// the coupler losses a person types, which the page keeps itself.
#include <cmath>

#include <QDir>
#include <QRegularExpression>

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QSpinBox>
#include <gtest/gtest.h>

#include "View/Other/CC2kFhcDockWidget.h"
#include "View/Tx/CC2kTpcDockWidget.h"
#include "framework/gui/CFileDialogMan.h"
#include "framework/model/JsonModelPath.h"
#include "testsupport/HeldEdit.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/SelectorPageFixture.h"

namespace {

constexpr const char* kFhcRssi = "calDataIf_data_group10_memberProperty_rssi0";
constexpr const char* kFhcPd = "calDataIf_data_group11_memberProperty_pd0";

class C2kFhcPageTest : public SelectorPageFixture {
protected:
    void TearDown() override
    {
        CFileDialogMan::SetDialogHook({});
        SelectorPageFixture::TearDown();
    }
    void ShowOn(const char* profile)
    {
        ResetCapabilityCaches();
        Show<CC2kFhcDockWidget>(profile);
    }
    QString Cell(const char* table, int row, int column)
    {
        return binding::TableCellText(m_page->findChild<QTableWidget*>(QLatin1String(table)), row, column);
    }
    QDoubleSpinBox* PaGain(int column)
    {
        return m_page->findChild<QDoubleSpinBox*>(QString::fromUtf8("calDataIf_data_group4_memberProperty_paGain%1").arg(column));
    }
};

TEST_F(C2kFhcPageTest, EachInterfaceFitsTheModel)
{
    struct SCase {
        const char* profile;
        QStringList bands;
        bool rfMode;
        int rxPowerSteps;
    };
    const SCase cases[] = {
        {"c2k", {"0", "1", "10"}, true, 7},
        {"c2k-chip3", {"0", "1"}, false, 3},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.profile);
        ShowOn(c.profile);
        EXPECT_EQ(m_page->objectName(), QString::fromUtf8("CC2kFhcDockWidget"));
        QStringList bands;
        for (int i = 0; i < Selector("band")->count(); ++i)
            bands << Selector("band")->itemText(i);
        EXPECT_EQ(bands, c.bands);
        EXPECT_EQ(!Selector("rfMode")->isHidden(), c.rfMode);
        EXPECT_EQ(m_page->findChild<QSpinBox*>(QString::fromUtf8("calDataIf_config_group1_memberProperty_rxPowerStep"))->value(),
                  c.rxPowerSteps);
        // Column 7 stands leftmost, under "8".
        const QWidget* left = PaGain(7);
        const QWidget* right = PaGain(0);
        EXPECT_LT(left->mapTo(m_page.get(), QPoint()).x(), right->mapTo(m_page.get(), QPoint()).x());
        m_page.reset();
    }
}

TEST_F(C2kFhcPageTest, ReadEditsAcrossBandsAndTheRun)
{
    ShowOn("c2k");
    ASSERT_EQ(Status("m_btnUpload"), QString::fromUtf8("Read data from target successfully."));
    Choose("band", QString::fromUtf8("0"));
    PaGain(7)->setValue(12.5);
    Choose("band", QString::fromUtf8("1"));
    EXPECT_NE(PaGain(7)->value(), 12.5);
    Choose("band", QString::fromUtf8("0"));
    EXPECT_EQ(PaGain(7)->value(), 12.5);

    // The run: the page goes off, selectors included, until it answers.
    CMessageBoxRecorder boxes;
    Button("m_btnStart")->click();
    EXPECT_FALSE(Selector("band")->isEnabled());
    ASSERT_TRUE(QuilWaitFor([&] { return !m_page->IsBusy(); }, 20000));
    ASSERT_EQ(LastStatus(), QString::fromUtf8("Start FHC successfully."));
    EXPECT_TRUE(boxes.Boxes().isEmpty());
    EXPECT_TRUE(Selector("band")->isEnabled());
    // Each RSSI is the phone's -62.5 dBm less the step's LNA mode and the RX channel / 1000.
    const QString rssi = Cell(kFhcRssi, 1, 0);
    const double channel = Cell("calDataIf_data_group8_memberProperty_txFreq", 1, 0).toDouble();
    const double lnaMode = -62.5 - rssi.toDouble() - channel / 1000;
    EXPECT_NEAR(lnaMode, std::round(lnaMode), 1e-6) << rssi.toStdString();
    EXPECT_GE(lnaMode, 0);
    EXPECT_LE(lnaMode, 7);
    EXPECT_NE(Cell(kFhcPd, 0, 0).toDouble(), 0.0);

    InjectFaults("QuilCore_C2K_FhcV1=1");
    ClickAndWait("m_btnStart");
    EXPECT_EQ(LastStatus(), QString::fromUtf8("Start FHC failed."));
    ASSERT_EQ(boxes.Boxes().size(), 1);
    EXPECT_EQ(boxes.Boxes().at(0).m_title, QString::fromUtf8("FHC"));
    EXPECT_EQ(boxes.Boxes().at(0).m_mainMsg, QString::fromUtf8("Please check the SW stability or connection status"));
    EXPECT_EQ(boxes.Boxes().at(0).m_informativeText, QString::fromUtf8("Start FHC failed."));
    EXPECT_EQ(Cell(kFhcRssi, 1, 0), rssi);
}

// The TPC item keeps no coupler loss of the FHC page: its Set stores the PA levels and the
// channels alone, and the run takes the losses the page shows. So the page keeps the losses a
// person typed: the box shows the typed loss, and back at the band the page handed the item it
// shows what it handed, not what the TPC page's Read put in the item (a loss unlike the one the
// page opened with), nor, for a box nobody typed into, anything but its opening value; the TPC
// item keeps its own losses. The page's own Read shows the handset's losses at every band.
TEST_F(C2kFhcPageTest, TypedCouplerLossesStayWithTheirBandAndLeaveTheTpcItemAlone)
{
    ShowOn("c2k");
    std::unique_ptr<CSelectorCalDataPage> fhc = std::move(m_page);
    ShowPage([] { return new CC2kTpcDockWidgetV3; });
    ASSERT_EQ(Status("m_btnUpload"), QString::fromUtf8("Read data from target successfully."));
    const auto tpcLosses = [this] {
        QStringList losses;
        for (const char* mode : {"High", "Middle", "Low"})
            losses << m_page->findChild<QDoubleSpinBox*>(QString::fromUtf8("calDataIf_data_group10_memberProperty_couplerLoss") +
                                                         QLatin1String(mode))
                          ->text();
        return losses;
    };
    const QStringList tpcRead = tpcLosses();
    std::swap(fhc, m_page);
    QApplication::setActiveWindow(m_page->window());
    const auto loss = [this](int column) {
        return m_page->findChild<QDoubleSpinBox*>(QString::fromUtf8("calDataIf_data_group12_memberProperty_couplerLoss%1").arg(column));
    };
    const QString opened = loss(1)->text();
    ASSERT_FALSE(tpcRead.contains(opened)) << opened.toStdString() << " is a loss the TPC page read";
    ASSERT_EQ(Selector("band")->currentText(), QString::fromUtf8("0"));
    heldedit::TypeIntoBox(loss(0), QString::fromUtf8("7.25"));
    EXPECT_EQ(loss(0)->text(), QString::fromUtf8("7.25000")) << "the typed loss";
    Choose("band", QString::fromUtf8("1"));
    Choose("band", QString::fromUtf8("0"));
    EXPECT_EQ(loss(0)->text(), QString::fromUtf8("7.25000")) << "back at the band it was typed at";
    EXPECT_EQ(loss(1)->text(), opened) << "back at a band handed untyped";
    EXPECT_TRUE(m_page->property("keptOutsideLimits").toStringList().isEmpty());

    // The TPC item's losses are the ones its Read put there.
    std::swap(fhc, m_page);
    Choose("band", QString::fromUtf8("1"));
    Choose("band", QString::fromUtf8("0"));
    EXPECT_EQ(tpcLosses(), tpcRead);
    std::swap(fhc, m_page);

    // A Read at another band puts the handset's losses at every band.
    Choose("band", QString::fromUtf8("1"));
    ASSERT_EQ(Status("m_btnUpload"), QString::fromUtf8("Read data from target successfully."));
    Choose("band", QString::fromUtf8("0"));
    EXPECT_TRUE(tpcRead.contains(loss(0)->text())) << loss(0)->text().toStdString();
    fhc.reset();
}

// After a Read the page still keeps the losses a person typed, each with the band and RF mode it
// was typed at (another RF mode of the same band shows the handset's), until an Import puts the
// file's losses in the item for every band, as a Read does.
TEST_F(C2kFhcPageTest, TypedCouplerLossesStayWithTheirBandAndRfModeUntilAnImport)
{
    ShowOn("c2k");
    std::unique_ptr<CSelectorCalDataPage> fhc = std::move(m_page);
    ShowPage([] { return new CC2kTpcDockWidgetV3; });
    ASSERT_EQ(Status("m_btnUpload"), QString::fromUtf8("Read data from target successfully."));
    const QString file = TempPath(QString::fromUtf8("tpc.cal"));
    CFileDialogMan::SetDialogHook([&file](const CFileDialogMan::SDialogRequest&) { return file; });
    ASSERT_EQ(Status("m_btnSave"), QString::fromUtf8("Export data to file successfully."));
    std::swap(fhc, m_page);
    fhc.reset();
    QApplication::setActiveWindow(m_page->window());
    auto* loss = m_page->findChild<QDoubleSpinBox*>(QString::fromUtf8("calDataIf_data_group12_memberProperty_couplerLoss0"));
    ASSERT_NE(loss, nullptr);
    ASSERT_GE(Selector("rfMode")->count(), 2);
    const QString modes[] = {Selector("rfMode")->itemText(0), Selector("rfMode")->itemText(1)};
    ASSERT_EQ(Status("m_btnUpload"), QString::fromUtf8("Read data from target successfully."));
    Choose("band", QString::fromUtf8("0"));
    Choose("rfMode", modes[1]);
    const QString heldOtherMode = loss->text();
    Choose("rfMode", modes[0]);
    const QString held = loss->text();
    ASSERT_NE(held, QString::fromUtf8("7.25000"));
    heldedit::TypeIntoBox(loss, QString::fromUtf8("7.25"));
    Choose("rfMode", modes[1]);
    EXPECT_EQ(loss->text(), heldOtherMode) << "the band's other RF mode";
    Choose("rfMode", modes[0]);
    EXPECT_EQ(loss->text(), QString::fromUtf8("7.25000")) << "back at the band and RF mode it was typed at";

    Choose("band", QString::fromUtf8("1"));
    ASSERT_EQ(Status("m_btnLoad"), QString::fromUtf8("Import data from file successfully."));
    Choose("band", QString::fromUtf8("0"));
    EXPECT_EQ(loss->text(), held) << "the file's loss after the Import";
}

// Before any Read a band change shows the page as it opened, and the request (what Start stores
// in the item and runs) carries what the page shows, not the coupler loss and PA gain typed at
// the band it left: on every example C2K handset.
TEST_F(C2kFhcPageTest, BeforeAnyReadTheRequestCarriesWhatABandChangeShows)
{
    const QStringList profiles =
        QDir(QString::fromUtf8(quiltest::SourceDir()) + QString::fromUtf8("/examples/profiles")).entryList({QString::fromUtf8("c2k*.ini")});
    ASSERT_FALSE(profiles.isEmpty());
    for (const QString& file : profiles) {
        const QByteArray profile = file.chopped(4).toUtf8();
        SCOPED_TRACE(profile.toStdString());
        ShowOn(profile.constData());
        auto* loss = m_page->findChild<QDoubleSpinBox*>(QString::fromUtf8("calDataIf_data_group12_memberProperty_couplerLoss0"));
        ASSERT_NE(loss, nullptr);
        ASSERT_EQ(Selector("band")->currentText(), QString::fromUtf8("0"));
        heldedit::TypeIntoBox(loss, QString::fromUtf8("7.25"));
        heldedit::TypeIntoBox(PaGain(0), QString::fromUtf8("5.5"));
        Choose("band", QString::fromUtf8("1"));
        EXPECT_EQ(loss->text(), QString::fromUtf8("0.00000"));
        EXPECT_EQ(PaGain(0)->text(), QString::fromUtf8("0.00000"));
        const QJsonObject request = ModelObjectOfText(m_page->PackageMemberValue());
        for (QDoubleSpinBox* box : m_page->findChildren<QDoubleSpinBox*>(QRegularExpression(QString::fromUtf8("^calDataIf_data_")))) {
            const QString path = box->objectName().replace(QLatin1String("_memberProperty_"), QLatin1String(".memberValue."))
                                     .replace(QLatin1Char('_'), QLatin1Char('.'));
            const QJsonValue sent = GetJsonValueByPathConst(request, path);
            if (sent.isString())
                EXPECT_EQ(sent.toString().toDouble(), box->text().toDouble())
                    << box->objectName().toStdString() << " shows " << box->text().toStdString();
        }
        m_page.reset();
    }
}

TEST_F(C2kFhcPageTest, ImportCancelledOrFailed)
{
    ShowOn("c2k");
    struct SCase {
        QString answer;
        const char* title;
        const char* mainText;
        const char* informative;
    };
    const SCase cases[] = {
        {QString(), "Open file", "Please choose the Cal/Ini file...", ""},
        {TempPath(QString::fromUtf8("no/such.cal")), "FHC", "Please check the Cal/INI file or connection status",
         "Load Tpc from file failed."},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.title);
        CFileDialogMan::SetDialogHook([&c](const CFileDialogMan::SDialogRequest&) { return c.answer; });
        CMessageBoxRecorder boxes;
        ClickAndWait("m_btnLoad");
        ASSERT_EQ(boxes.Boxes().size(), 1);
        EXPECT_EQ(boxes.Boxes().at(0).m_title, QLatin1String(c.title));
        EXPECT_EQ(boxes.Boxes().at(0).m_mainMsg, QLatin1String(c.mainText));
        EXPECT_EQ(boxes.Boxes().at(0).m_informativeText, QLatin1String(c.informative));
        EXPECT_TRUE(Button("m_btnStart")->isEnabled());
    }
}

}  // namespace
