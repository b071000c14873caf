// The gain-stage captions of the V5 RX path-loss rows: the caption of each gain-table type,
// variant, power mode and chip; the captions the core writes for a V5 route of the example
// handset (and not for V3); and the V5 page disabling the rows without a stage and labelling
// the gain-by-gain and partial-on columns by stage.
#include <memory>

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTableWidget>
#include <gtest/gtest.h>

#include "Controller/CLteBenchCore.h"
#include "Controller/LteRxGainModeCaption.h"
#include "View/Rx/CLteRxPathlossDockWidgetV3.h"
#include "framework/model/JsonModelPath.h"
#include "framework/binding/WidgetBinderTable.h"
#include "testsupport/CConnectedTest.h"
#include "testsupport/QuilTestPaths.h"
#include "testsupport/QuilWaitFor.h"
#include "LteTpcTestModels.h"

// Each gain-table type's rows 0 to 6 under (variant, LPM, chip 9), as one text.
TEST(LteRxGainModeCaption, CaptionsOfEveryTableType)
{
    struct SCase {
        int type;
        int variant;
        bool lpm;
        bool chip9;
        const char* captions;  // rows 0 to 6, "-" for an empty caption
    };
    const SCase cases[] = {
        {0, 0, false, false, "BG0 BG1 BG2 BG3 BG4 BG5 -"},
        {0, 7, true, true, "BG0 BG1 BG2 BG3 BG4 BG5 -"},
        {1, 0, false, false, "BG1 BG2 BG3 BG4 BG5 G1 G2"},
        {1, 0, false, true, "BG1 BG2 BG3 BG4 BG5 G2 G3"},
        {1, 0, true, false, "BG1 BG2 BG3 BG4 BG5 G2 G3"},
        {1, 1, false, false, "BG1 BG2 BG3 BG4 BG5 G2 G3"},
        {1, 1, true, false, "BG1 BG2 BG3 BG4 BG5 G3 G4"},
        {1, 1, false, true, "BG1 BG2 BG3 BG4 BG5 G2 G4"},
        {1, 2, false, false, "BG1 BG2 BG3 BG4 BG5 G0 G0"},
        {2, 0, false, false, "BG1 BG2 BG3 BG4 BG5 G2 G4"},
        {2, 0, true, false, "BG1 BG2 BG3 BG4 BG5 G2 G3"},
        {2, 1, false, false, "BG1 BG2 BG3 BG4 BG5 G3 G5"},
        {2, 1, true, true, "BG1 BG2 BG3 BG4 BG5 G3 G4"},
        {2, 3, false, false, "BG1 BG2 BG3 BG4 BG5 G0 G0"},
        {3, 0, false, false, "G0 G1 G2 G3 - - -"},
        {3, 0, true, false, "G0 G1 G2 G3 G4 - -"},
        {3, 0, false, true, "G0 G1 G2 G3 G4 - -"},
        {4, 0, false, false, "G0 G1 G2 G3 G4 G5 -"},
        {4, 0, true, true, "G0 G1 G2 G3 G4 - -"},
        {5, 0, false, false, "BG1 BG2 BG3 BG4 BG5 G2 G3"},
        {5, 0, false, true, "BG1 BG2 BG3 BG4 BG5 G3 G4"},
        {5, 1, false, false, "BG1 BG2 BG3 BG4 BG5 G3 G4"},
        {5, 1, true, true, "BG1 BG2 BG3 BG4 BG5 G4 G5"},
        {5, 1, false, true, "BG1 BG2 BG3 BG4 BG5 G3 G5"},
        {5, 9, true, false, "BG1 BG2 BG3 BG4 BG5 G0 G0"},
        {6, 0, false, false, "- - - - - - -"},
        {255, 1, true, true, "- - - - - - -"},
    };
    for (const SCase& c : cases) {
        QStringList captions;
        for (int n = 0; n < 7; ++n) {
            const QString caption = lte_rx_pathloss::GetRxGainModeCaption(std::uint8_t(c.variant), std::uint8_t(c.type),
                                                                          c.lpm, std::uint8_t(n), c.chip9);
            captions << (caption.isEmpty() ? QString::fromUtf8("-") : caption);
        }
        EXPECT_EQ(captions.join(QLatin1Char(' ')), QLatin1String(c.captions))
            << "type " << c.type << " variant " << c.variant << " lpm " << c.lpm << " chip9 " << c.chip9;
    }
}

namespace {

class LteRxPathLossV5CaptionTest : public CConnectedTest {
protected:
    static CLteBenchCore* Core() { return CLteBenchCore::GetInstance(); }

    void ConnectTo(const char* profile)
    {
        ResetCapabilityCaches();
        UseProfileFile(quiltest::SourceDir() + QString::fromUtf8("/examples/profiles/") + QLatin1String(profile) +
                       QString::fromUtf8(".ini"));
        Connect();
        m_model = QJsonDocument::fromJson(QByteArray::fromStdString(Core()->GetDataModel(QString::fromUtf8("Rx Pathloss"))))
                      .object();
    }
    // The captions of a table's rows 0 to 6 the core answers for a route.
    QString Captions(const QString& routeType, const char* route, const char* powerMode, const char* group,
                     const char* member)
    {
        QJsonObject page = m_model;
        SetLteMemberValue(page, QString::fromUtf8("config.group1.routeType"), routeType);
        SetLteMemberValue(page, QString::fromUtf8("config.group1.route"), QLatin1String(route));
        SetLteMemberValue(page, QString::fromUtf8("config.group1.powerMode"), QLatin1String(powerMode));
        const QJsonObject shown = QJsonDocument::fromJson(QByteArray::fromStdString(
                                                              Core()->GetRxPathlossCalibrationData(ToCompactModelText(page))))
                                      .object();
        QStringList captions;
        for (int n = 0; n < 7; ++n) {
            const QString caption =
                GetJsonValueByPathConst(shown, QString::fromUtf8("calDataIf.data.%1.memberProperty.%2%3.caption")
                                                   .arg(QLatin1String(group), QLatin1String(member))
                                                   .arg(n))
                    .toString();
            captions << (caption.isEmpty() ? QString::fromUtf8("-") : caption);
        }
        return captions.join(QLatin1Char(' '));
    }

    QJsonObject m_model;
};

}  // namespace

// On V5 the core names the route's gain stages in both paths' row captions, by power mode; on V3
// the captions stay the model's.
TEST_F(LteRxPathLossV5CaptionTest, CoreCaptionsFollowTheRoutesGainTable)
{
    ConnectTo("lte-ca-v5");
    const QString b1 = QString::fromUtf8("(Band 1) Type 1");
    const QString b3 = QString::fromUtf8("(Band 3) Type 1");
    const QString b3t2 = QString::fromUtf8("(Band 3) Type 2");
    EXPECT_EQ(Captions(b1, "10", "HPM", "group2", "lna"), QString::fromUtf8("BG0 BG1 BG2 BG3 BG4 BG5 -"));
    EXPECT_EQ(Captions(b1, "10", "LPM", "group3", "lna"), QString::fromUtf8("BG0 BG1 BG2 BG3 BG4 BG5 -"));
    EXPECT_EQ(Captions(b3, "30", "HPM", "group3", "lna"), QString::fromUtf8("BG1 BG2 BG3 BG4 BG5 G1 G2"));
    EXPECT_EQ(Captions(b3, "30", "LPM", "group2", "lna"), QString::fromUtf8("BG1 BG2 BG3 BG4 BG5 G2 G3"));
    EXPECT_EQ(Captions(b3t2, "33", "HPM", "group6", "gain"), QString::fromUtf8("BG1 BG2 BG3 BG4 BG5 G2 G3"));
    EXPECT_EQ(Captions(b3t2, "33", "LPM", "group7", "gain"), QString::fromUtf8("BG1 BG2 BG3 BG4 BG5 G3 G4"));
    EXPECT_EQ(Captions(b1, "5000", "HPM", "group2", "lna"), QString::fromUtf8("BG0 BG1 BG2 BG3 BG4 BG5 -"))
        << "a route the handset does not list: type 0, variant 0";

    ConnectTo("lte-ca-v3");
    EXPECT_EQ(Captions(b3, "30", "HPM", "group2", "lna"),
              QString::fromUtf8("LNA Mode 0 LNA Mode 1 LNA Mode 2 LNA Mode 3 LNA Mode 4 LNA Mode 5 LNA Mode 6"));
}

namespace {

bool V5CaptionRowEnabled(QTableWidget* table, int row)
{
    for (int c = 0; c < table->columnCount(); ++c)
        if (!binding::IsTableCellEnabled(table, row, c))
            return false;
    return true;
}

QString V5CaptionColumnLabels(QTableWidget* table)
{
    QStringList labels;
    for (int c = 0; c < table->columnCount(); ++c)
        labels << (table->horizontalHeaderItem(c) ? table->horizontalHeaderItem(c)->text() : QString());
    return labels.join(QLatin1Char(','));
}

}  // namespace

// The V5 page disables the rows without a gain stage (and, in the gain-by-gain tables, their
// columns) and enables them again when a route names a stage; the V3 page keeps every row.
TEST_F(LteRxPathLossV5CaptionTest, PageEnablesRowsByGainStage)
{
    for (const char* profile : {"lte-ca-v5", "lte-ca-v3"}) {
        const bool v5 = QLatin1String(profile) == QLatin1String("lte-ca-v5");
        ConnectTo(profile);
        auto page = std::make_unique<CLteRxPathlossDockWidgetV3>();
        QSignalSpy init(page.get(), &CAutoBindingDataModelDockWidget::Signal_InitDone);
        page->show();
        ASSERT_TRUE(QuilWaitFor([&] { return init.count() == 1; }, 10000));
        const auto selector = [&page](const char* member) {
            return page->findChild<QComboBox*>(QString::fromUtf8("calDataIf_config_group1_memberProperty_") +
                                               QLatin1String(member));
        };
        const auto choose = [&](const char* member, const QString& text) {
            QComboBox* combo = selector(member);
            QFocusEvent focus(QEvent::FocusIn);
            QApplication::sendEvent(combo, &focus);
            combo->setCurrentIndex(combo->findText(text));
            return combo->currentText() == text;
        };
        const auto table = [&page](const char* name) { return page->findChild<QTableWidget*>(QLatin1String(name)); };
        QTableWidget* lna = table("calDataIf_data_group2_memberProperty_lna0");
        ASSERT_TRUE(choose("band", QString::fromUtf8("3")));
        ASSERT_TRUE(choose("routeType", QString::fromUtf8("(Band 3) Type 1")));
        ASSERT_TRUE(choose("route", QString::fromUtf8("30")));
        EXPECT_TRUE(V5CaptionRowEnabled(lna, 6)) << profile;
        ASSERT_TRUE(choose("band", QString::fromUtf8("1")));
        ASSERT_TRUE(choose("routeType", QString::fromUtf8("(Band 1) Type 1")));
        ASSERT_TRUE(choose("powerMode", QString::fromUtf8("LPM")));
        EXPECT_EQ(V5CaptionRowEnabled(lna, 6), !v5) << profile << ": route 10 has no seventh stage";
        EXPECT_TRUE(V5CaptionRowEnabled(lna, 5)) << profile;
        EXPECT_TRUE(V5CaptionRowEnabled(table("calDataIf_data_group3_memberProperty_lna0"), 0)) << profile;
        if (!v5)
            continue;
        EXPECT_EQ(lna->verticalHeaderItem(6)->text(), QString());
        ASSERT_TRUE(choose("band", QString::fromUtf8("41")));
        ASSERT_TRUE(choose("routeType", QString::fromUtf8("(Band 41) Type 2")));
        ASSERT_TRUE(choose("route", QString::fromUtf8("500")));
        auto* stack = page->findChild<QStackedWidget*>(QString::fromUtf8("stackedWidget"));
        ASSERT_EQ(stack->currentIndex(), 1);
        QTableWidget* gbg = table("calDataIf_data_group6_memberProperty_gain0");
        EXPECT_FALSE(V5CaptionRowEnabled(gbg, 6));
        EXPECT_FALSE(binding::IsTableCellEnabled(gbg, 0, 6)) << "the column of a row without a stage";
        EXPECT_TRUE(binding::IsTableCellEnabled(gbg, 0, 5));
        EXPECT_EQ(V5CaptionColumnLabels(gbg), QString::fromUtf8("BG0,BG1,BG2,BG3,BG4,BG5,"));
        QTableWidget* partial = table("calDataIf_data_group5_memberProperty_main");
        EXPECT_EQ(V5CaptionColumnLabels(partial), QString::fromUtf8("BG0,BG1,BG2,BG3,BG4,BG5,"));
        EXPECT_FALSE(binding::IsTableCellEnabled(partial, 1, 6));
        EXPECT_TRUE(binding::IsTableCellEnabled(partial, 1, 0));
    }
}
