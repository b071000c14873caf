// The WCDMA TPC profile, DPD PA profile and MIPI code-word pages alone on a connected handset,
// offscreen: edits kept across band changes (wheel and choice), the Reset buttons, the PGA fields
// of the second TPC generation following level 0, the phase boxes showing the angles their words
// name, the MIPI code words in decimal and hexadecimal,
// and Read and Write through the items.
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFocusEvent>
#include <QLabel>
#include <QStackedWidget>
#include <QTableWidget>
#include <gtest/gtest.h>

#include "View/Tx/CWcdmaDpdDockWidgetV3.h"
#include "View/Tx/CWcdmaMipiDockWidget.h"
#include "View/Tx/CWcdmaTpcDockWidget.h"
#include "Controller/CWcdmaBenchCore.h"
#include "framework/gui/CFileDialogMan.h"
#include "testsupport/HeldEdit.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/SelectorPageFixture.h"

namespace {

constexpr const char* kPaGains = "calDataIf_data_group9_memberProperty_paHighPaGain";
constexpr const char* kPd = "calDataIf_data_group10_memberProperty_compensation";

class WcdmaTpcPageTest : public SelectorPageFixture {
protected:
    template <typename W>
    W* Data(int group, const char* member)
    {
        W* widget = m_page->findChild<W*>(QString::fromUtf8("calDataIf_data_group%1_memberProperty_").arg(group) +
                                          QLatin1String(member));
        EXPECT_NE(widget, nullptr) << member;
        return widget;
    }
};

TEST_F(WcdmaTpcPageTest, BandEditsStayResetsZeroTheirTablesAndWriteReachesTheItem)
{
    Show<CWcdmaTpcDockWidget>("wcdma-interface1", true);
    EXPECT_EQ(m_page->objectName(), QString::fromUtf8("CWcdmaTpcDockWidget"));
    ASSERT_EQ(Status("m_btnUpload"), QString::fromUtf8("Read data from target successfully."));
    auto* table = m_page->findChild<QTableWidget*>(QLatin1String(kPaGains));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rowCount(), 4);  // the UARFCNs and three PA modes
    EXPECT_EQ(table->columnCount(), 14);
    EXPECT_EQ(m_page->findChild<QTableWidget*>(QLatin1String(kPd))->columnCount(), 14);
    EXPECT_EQ(m_page->findChild<QTableWidget*>(QString::fromUtf8("calDataIf_data_group11_memberProperty_tempPowerCompHigh"))
                  ->columnCount(),
              8);

    // Band 1's edits, band 2 by the wheel, back by a choice.
    ASSERT_EQ(Selector("band")->currentText(), QString::fromUtf8("1"));
    Data<QDoubleSpinBox>(4, "paGain7")->setValue(12.5);
    ASSERT_TRUE(Loss(kPaGains, 1, 0).has_value());
    Loss(kPaGains, 1, 0)->setValue(1.5);
    Wheel("band", true);
    ASSERT_EQ(Selector("band")->currentText(), QString::fromUtf8("2"));
    Data<QDoubleSpinBox>(4, "paGain7")->setValue(30.25);
    Choose("band", QString::fromUtf8("1"));
    EXPECT_DOUBLE_EQ(Data<QDoubleSpinBox>(4, "paGain7")->value(), 12.5);
    EXPECT_DOUBLE_EQ(Loss(kPaGains, 1, 0)->value(), 1.5);
    Wheel("band", true);
    EXPECT_DOUBLE_EQ(Data<QDoubleSpinBox>(4, "paGain7")->value(), 30.25);

    // Write, spoil the page, Read: the item's band comes back.
    EXPECT_EQ(Status("m_btnDownload"), QString::fromUtf8("Write data to target successfully."));
    Data<QDoubleSpinBox>(4, "paGain7")->setValue(0);
    EXPECT_EQ(Status("m_btnUpload"), QString::fromUtf8("Read data from target successfully."));
    EXPECT_DOUBLE_EQ(Data<QDoubleSpinBox>(4, "paGain7")->value(), 30.25);

    // Reset PA gain keeps the UARFCN row; Reset PD zeroes the compensation.
    Loss(kPaGains, 3, 5)->setValue(-2.5);
    Loss(kPd, 0, 2)->setValue(1.25);
    const QString uarfcn = table->item(0, 3) != nullptr ? table->item(0, 3)->text() : QString();
    m_page->findChild<QAbstractButton*>(QString::fromUtf8("m_btnResetPaGain"))->click();
    EXPECT_DOUBLE_EQ(Loss(kPaGains, 3, 5)->value(), 0.0);
    EXPECT_EQ(table->item(0, 3) != nullptr ? table->item(0, 3)->text() : QString(), uarfcn);
    EXPECT_DOUBLE_EQ(Loss(kPd, 0, 2)->value(), 1.25);
    m_page->findChild<QAbstractButton*>(QString::fromUtf8("m_btnResetPd"))->click();
    EXPECT_DOUBLE_EQ(Loss(kPd, 0, 2)->value(), 0.0);
}

// A handset without a PA octave-level table has no PA control level: the page is given none (the
// empty table's 0 is none of the list's 2 to 8, and would be marked as kept) and the list is for
// reading only; with the table the level is the handset's.
TEST_F(WcdmaTpcPageTest, PaControlLevelOnlyFromTheOctaveLevelTable)
{
    const struct {
        const char* profile;
        bool hasTable;
    } cases[] = {{"wcdma-nvram", false}, {"wcdma-interface1", false}, {"wcdma-tpc-octlevel", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.profile);
        Show<CWcdmaTpcDockWidget>(c.profile, true);
        ASSERT_EQ(Status("m_btnUpload"), QString::fromUtf8("Read data from target successfully."));
        auto* level = Data<QComboBox>(1, "paControlLevel");
        ASSERT_NE(level, nullptr);
        if (!c.hasTable)
            EXPECT_FALSE(level->isEnabled());
        const int shown = level->currentText().toInt();
        EXPECT_TRUE(shown >= 2 && shown <= 8) << level->currentText().toStdString();
        EXPECT_EQ(m_page->property("keptOutsideLimits").toStringList(), QStringList());
    }
}

// A sine/cosine phase word names each whole degree, those beside 0, 90 and 180 too (both parts
// read together: either alone loses the degree there, and 1, 89 or 179 read as 0): each phase box
// shows the angle the word a Write makes names, which is what the handset keeps and a new Read
// shows, up to 179, as 180 is -180.
TEST_F(WcdmaTpcPageTest, ThePhaseBoxesShowTheAnglesTheirWordsName)
{
    Show<CWcdmaTpcDockWidget>("wcdma-tpc-octlevel", true);
    ASSERT_EQ(Status("m_btnUpload"), QString::fromUtf8("Read data from target successfully."));
    const auto exchange = [this](bool isWrite) {
        ASSERT_EQ(Status(isWrite ? "m_btnDownload" : "m_btnUpload"),
                  isWrite ? QString::fromUtf8("Write data to target successfully.")
                          : QString::fromUtf8("Read data from target successfully."));
    };
    for (const char* member : {"phaseCompHigh", "phaseCompMid", "phaseCompLow"}) {
        SCOPED_TRACE(member);
        EXPECT_EQ(Data<QSpinBox>(12, member)->maximum(), 179);
        heldedit::ExpectWhatTheBoxShowsArrives([&] { return Data<QSpinBox>(12, member); },
                                                {{"0", std::nullopt}, {"1", true}, {"2", true}, {"89", true},
                                                 {"91", true}, {"179", true}, {"-179", true}, {"-30", true}},
                                                exchange, StateDir());
    }
}

TEST_F(WcdmaTpcPageTest, TheSecondGenerationsPgaFieldsFollowLevelZero)
{
    UseProfile(ProfileText("wcdma-interface1", "Features = Extension, RxPathLossL1\nExtBytes = 72: 01\n"));
    ShowPage([] { return new CWcdmaTpcDockWidgetV2; });
    EXPECT_EQ(m_page->objectName(), QString::fromUtf8("CWcdmaTpcDockWidgetV2"));
    Data<QComboBox>(2, "paMode0")->setCurrentText(QString::fromUtf8("Low"));
    EXPECT_EQ(Data<QLabel>(13, "pga12aPaMode")->text(), QString::fromUtf8("Low"));
    EXPECT_EQ(Data<QLabel>(13, "pga12bPaMode")->text(), QString::fromUtf8("Low"));
    Data<QSpinBox>(3, "pRf0")->setValue(-7);
    EXPECT_EQ(Data<QLabel>(13, "pga12aPrf")->text(), QString::fromUtf8("-7"));
    // Other levels leave the PGA fields alone.
    Data<QComboBox>(2, "paMode3")->setCurrentText(QString::fromUtf8("Middle"));
    EXPECT_EQ(Data<QLabel>(13, "pga12bPaMode")->text(), QString::fromUtf8("Low"));
    // The PGA gains travel with the band.
    Data<QDoubleSpinBox>(13, "pga12aPaGain")->setValue(4.5);
    Wheel("band", true);
    Choose("band", QString::fromUtf8("1"));
    EXPECT_DOUBLE_EQ(Data<QDoubleSpinBox>(13, "pga12aPaGain")->value(), 4.5);
}

TEST_F(WcdmaTpcPageTest, DpdShowsTheSubbandUarfcnsAndKeepsBandEdits)
{
    Show<CWcdmaDpdDockWidgetV3>("wcdma-dpd-v3", true);
    EXPECT_EQ(m_page->objectName(), QString::fromUtf8("CWcdmaDpdDockWidgetV3"));
    ASSERT_EQ(Status("m_btnUpload"), QString::fromUtf8("Read data from target successfully."));
    auto* table = m_page->findChild<QTableWidget*>(QString::fromUtf8("calDataIf_data_group6_memberProperty_paHighPaGain"));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rowCount(), 4);
    EXPECT_EQ(table->columnCount(), 14);
    Data<QDoubleSpinBox>(4, "paGain0")->setValue(21.5);
    Loss("calDataIf_data_group6_memberProperty_paHighPaGain", 2, 1)->setValue(-3.5);
    Wheel("band", true);
    EXPECT_NE(Data<QDoubleSpinBox>(4, "paGain0")->value(), 21.5);
    Choose("band", QString::fromUtf8("1"));
    EXPECT_DOUBLE_EQ(Data<QDoubleSpinBox>(4, "paGain0")->value(), 21.5);
    EXPECT_DOUBLE_EQ(Loss("calDataIf_data_group6_memberProperty_paHighPaGain", 2, 1)->value(), -3.5);
    m_page->findChild<QAbstractButton*>(QString::fromUtf8("m_btnResetPaGain"))->click();
    EXPECT_DOUBLE_EQ(Loss("calDataIf_data_group6_memberProperty_paHighPaGain", 2, 1)->value(), 0.0);
    EXPECT_EQ(Status("m_btnDownload"), QString::fromUtf8("Write data to target successfully."));
}

TEST_F(WcdmaTpcPageTest, DpdImportTakesTheSubbandUarfcnsFromTheFilesTpcData)
{
    constexpr const char* kTable = "calDataIf_data_group6_memberProperty_paHighPaGain";
    const QString file = TempPath(QString::fromUtf8("dpd-and-tpc.ini"));
    const CFileDialogMan::DialogHook previous =
        CFileDialogMan::SetDialogHook([&file](const CFileDialogMan::SDialogRequest&) { return file; });
    const auto uarfcns = [this] {
        auto* table = m_page->findChild<QTableWidget*>(QLatin1String(kTable));
        QStringList row;
        for (int k = 0; table != nullptr && k < table->columnCount(); ++k)
            row << (table->item(0, k) != nullptr ? table->item(0, k)->text() : QString());
        return row;
    };
    // A file with both items: the TPC page's export, then the DPD page's.
    Show<CWcdmaTpcDockWidget>("wcdma-dpd-v3", true);
    ASSERT_EQ(Status("m_btnUpload"), QString::fromUtf8("Read data from target successfully."));
    ASSERT_EQ(Status("m_btnSave"), QString::fromUtf8("Export data to file successfully."));
    Show<CWcdmaDpdDockWidgetV3>("wcdma-dpd-v3", true);
    ASSERT_EQ(Status("m_btnUpload"), QString::fromUtf8("Read data from target successfully."));
    const QStringList read = uarfcns();
    ASSERT_FALSE(read.isEmpty());
    ASSERT_NE(read.first(), QString::fromUtf8("0"));
    ASSERT_EQ(Status("m_btnSave"), QString::fromUtf8("Export data to file successfully."));

    // A fresh run imports the file: the UARFCN row is the file's, not zeros.
    m_page.reset();
    CWcdmaBenchCore::GetInstance()->InitAllItems();
    Show<CWcdmaDpdDockWidgetV3>("wcdma-dpd-v3", true);
    ASSERT_EQ(Status("m_btnLoad"), QString::fromUtf8("Import data from file successfully."));
    EXPECT_EQ(uarfcns(), read);
    CFileDialogMan::SetDialogHook(previous);
}

TEST_F(WcdmaTpcPageTest, MipiCodeWordsInBothBasesWriteOnlyAfterARead)
{
    Show<CWcdmaMipiDockWidget>("wcdma-interface3");
    EXPECT_EQ(m_page->objectName(), QString::fromUtf8("CWcdmaMipiDockWidget"));
    auto* dec = m_page->findChild<QTableWidget*>(QString::fromUtf8("calDataIf_data_group1_memberProperty_cw1"));
    auto* hex = m_page->findChild<QTableWidget*>(QString::fromUtf8("calDataIf_data_group2_memberProperty_cwHex1"));
    ASSERT_TRUE(dec != nullptr && hex != nullptr);
    EXPECT_EQ(dec->rowCount(), 3);
    EXPECT_EQ(dec->columnCount(), 3);
    auto* stack = m_page->findChild<QStackedWidget*>(QString::fromUtf8("stackedWidget"));
    EXPECT_EQ(stack->currentIndex(), 1);  // HEX first

    // Write before a Read: the item refuses, its text in the box.
    {
        CMessageBoxRecorder boxes;
        EXPECT_EQ(Status("m_btnDownload"), QString::fromUtf8("Write data to target failed."));
        ASSERT_EQ(boxes.Boxes().size(), 1);
        EXPECT_EQ(boxes.Boxes().at(0).m_title, QString::fromUtf8("Write data to target failed"));
        EXPECT_TRUE(boxes.Boxes().at(0).m_informativeText.contains(QString::fromUtf8("Data is not valid now.")))
            << boxes.Boxes().at(0).m_informativeText.toStdString();
    }
    ASSERT_EQ(Status("m_btnUpload"), QString::fromUtf8("Read data from target successfully."));

    // A hexadecimal cell shows its value in base 16 (values are set as the results carry them, in
    // decimal); its edit shows in decimal after the switch, and a decimal edit in hexadecimal.
    ASSERT_TRUE(binding::SetTableCellValue(hex, 1, 2, QString::fromUtf8("255")));
    EXPECT_EQ(binding::TableCellText(hex, 1, 2).toLower(), QString::fromUtf8("ff"));
    Choose("displayMode", QString::fromUtf8("DEC"));
    EXPECT_EQ(stack->currentIndex(), 0);
    EXPECT_EQ(binding::TableCellText(dec, 1, 2), QString::fromUtf8("255"));
    ASSERT_TRUE(binding::SetTableCellValue(dec, 0, 0, QString::fromUtf8("4096")));
    Choose("displayMode", QString::fromUtf8("HEX"));
    EXPECT_EQ(binding::TableCellText(hex, 0, 0).toLower(), QString::fromUtf8("1000"));

    // Band edits stay; the written bands read back.
    Choose("band", QString::fromUtf8("2"));
    Choose("band", QString::fromUtf8("1"));
    EXPECT_EQ(binding::TableCellText(hex, 0, 0).toLower(), QString::fromUtf8("1000"));
    EXPECT_EQ(Status("m_btnDownload"), QString::fromUtf8("Write data to target successfully."));
    ASSERT_TRUE(binding::SetTableCellValue(hex, 0, 0, QString::fromUtf8("0")));
    EXPECT_EQ(Status("m_btnUpload"), QString::fromUtf8("Read data from target successfully."));
    EXPECT_EQ(binding::TableCellText(hex, 0, 0).toLower(), QString::fromUtf8("1000"));
}

}  // namespace
