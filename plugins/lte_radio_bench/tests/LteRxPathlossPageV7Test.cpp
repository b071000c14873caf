// The V7 RX path-loss page on the V7 example handset: its model fitted to the handset, an edit
// kept while the route moves away (by the wheel) and back, the route type choosing the tables,
// the frequency label following the index, the power mode naming the partial-on columns, and
// Reset zeroing the shown route type's loss tables only.
#include <memory>

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include "Controller/CLteBenchCore.h"
#include "View/Rx/CLteRxPathlossDockWidgetV7.h"
#include "framework/DataModelLint.h"
#include "framework/JsonModelPath.h"
#include "testsupport/CConnectedTest.h"
#include "testsupport/QuilTestPaths.h"
#include "testsupport/QuilWaitFor.h"

namespace {

constexpr const char* kRxV7PageMain = "calDataIf_data_group2_memberProperty_lna0";
constexpr const char* kRxV7PagePartialOn = "calDataIf_data_group5_memberProperty_main";
constexpr const char* kRxV7PageGbgDiv = "calDataIf_data_group7_memberProperty_gain0";

class LteRxPathlossPageV7Test : public CConnectedTest {
protected:
    void SetUp() override
    {
        CConnectedTest::SetUp();
        ResetCapabilityCaches();
        UseProfileFile(quiltest::SourceDir() + QStringLiteral("/examples/profiles/lte-v7.ini"));
        Connect();
    }
    // asTheWindowDoes: the page is bound while disabled and enabled afterwards, as the plug-in's
    // window initialises its pages.
    void Show(bool asTheWindowDoes = false)
    {
        m_page = std::make_unique<CLteRxPathlossDockWidgetV7>();
        QSignalSpy init(m_page.get(), &CAutoBindingDataModelDockWidget::Signal_InitDone);
        m_page->setEnabled(!asTheWindowDoes);
        m_page->show();
        ASSERT_TRUE(QuilWaitFor([&] { return init.count() == 1; }, 10000));
        m_page->setEnabled(true);
        QApplication::processEvents();
    }
    void TearDown() override
    {
        m_page.reset();
        CConnectedTest::TearDown();
    }
    QComboBox* Selector(const char* member)
    {
        return m_page->findChild<QComboBox*>(QStringLiteral("calDataIf_config_group1_memberProperty_") +
                                             QLatin1String(member));
    }
    QTableWidget* Table(const char* name) { return m_page->findChild<QTableWidget*>(QLatin1String(name)); }
    QDoubleSpinBox* Loss(const char* table, int row, int column)
    {
        QTableWidget* widget = Table(table);
        return widget != nullptr ? qobject_cast<QDoubleSpinBox*>(widget->cellWidget(row, column)) : nullptr;
    }
    QString Status(const char* button)
    {
        QSignalSpy status(m_page.get(), &CAutoBindingDataModelDockWidget::Signal_UpdateStatus);
        m_page->findChild<QPushButton*>(QLatin1String(button))->click();
        EXPECT_TRUE(QuilWaitFor([&] { return !m_page->IsBusy(); }, 10000));
        return status.isEmpty() ? QString() : status.last().at(0).toString();
    }
    void Wheel(const char* member, bool down)
    {
        QComboBox* selector = Selector(member);
        const QPointF at(selector->width() / 2.0, selector->height() / 2.0);
        QWheelEvent wheel(at, selector->mapToGlobal(at.toPoint()), QPoint(), QPoint(0, down ? -120 : 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(selector, &wheel);
    }
    // Chooses a selector's entry as a person does: focus first.
    bool Choose(const char* member, const QString& text)
    {
        QComboBox* selector = Selector(member);
        const int index = selector->findText(text);
        if (index < 0)
            return false;
        QFocusEvent focus(QEvent::FocusIn);
        QApplication::sendEvent(selector, &focus);
        selector->setCurrentIndex(index);
        return true;
    }

    std::unique_ptr<CLteRxPathlossDockWidgetV7> m_page;
};

}  // namespace

// The page model as the core fits it to the handset: routes of both types, 64 frequency indexes,
// the HPM gain states as type-1 row captions and partial-on columns; it passes the model checks.
TEST_F(LteRxPathlossPageV7Test, TheModelIsFittedToTheHandset)
{
    const QJsonObject model = QJsonDocument::fromJson(QByteArray::fromStdString(
                                                          CLteBenchCore::GetInstance()->GetDataModel(
                                                              QStringLiteral("Rx Pathloss"))))
                                  .object();
    EXPECT_EQ(LintDataModel(model).join(QLatin1Char('\n')), QString());
    EXPECT_FALSE(model.contains(QStringLiteral("modelIntegrity")));
    const std::pair<const char*, const char*> cases[] = {
        {"calDataIf.config.group1.memberProperty.route.trait.valuePair.3,Type1", R"(["1","2"])"},
        {"calDataIf.config.group1.memberProperty.route.trait.valuePair.3,Type2", R"(["512"])"},
        {"calDataIf.config.group1.memberProperty.routeType.trait.valuePair.41", R"(["Type1","Type2"])"},
        {"calDataIf.data.group5.memberProperty.colFieldCaptionList", R"(["G0,g0","G1,g0","G2,g0","G2,g1"])"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QString::fromUtf8(QJsonDocument(GetJsonValueByPathConst(model, QLatin1String(c.first)).toArray())
                                        .toJson(QJsonDocument::Compact)),
                  QLatin1String(c.second))
            << c.first;
    EXPECT_EQ(GetJsonValueByPathConst(model, QStringLiteral("calDataIf.config.group1.memberProperty.freqIdx.trait.value"))
                  .toArray()
                  .size(),
              64);
    EXPECT_EQ(GetJsonValueByPathConst(model, QStringLiteral("calDataIf.data.group3.memberProperty.lna3.caption")).toString(),
              QStringLiteral("G2,g1"));
}

// A type-1 edit survives the wheel moving the route away and back; the other route keeps its own.
TEST_F(LteRxPathlossPageV7Test, EditSurvivesWheelingTheRouteAwayAndBack)
{
    Show();
    ASSERT_EQ(Status("m_btnUpload"), QStringLiteral("Read data from target successfully."));
    ASSERT_TRUE(Choose("band", QStringLiteral("3")));
    ASSERT_TRUE(Choose("routeType", QStringLiteral("Type1")));
    QComboBox* route = Selector("route");
    ASSERT_EQ(route->currentText(), QStringLiteral("1"));
    ASSERT_EQ(Table(kRxV7PageMain)->columnCount(), 64);
    ASSERT_TRUE(Loss(kRxV7PageMain, 2, 40) != nullptr);
    Loss(kRxV7PageMain, 2, 40)->setValue(-4.5);
    Wheel("route", true);
    ASSERT_EQ(route->currentText(), QStringLiteral("2"));
    EXPECT_NE(Loss(kRxV7PageMain, 2, 40)->value(), -4.5);
    Loss(kRxV7PageMain, 2, 40)->setValue(6.25);
    Wheel("route", false);
    ASSERT_EQ(route->currentText(), QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(Loss(kRxV7PageMain, 2, 40)->value(), -4.5);
    Wheel("route", true);
    EXPECT_DOUBLE_EQ(Loss(kRxV7PageMain, 2, 40)->value(), 6.25);
}

// The route type chooses the tables (and stays chosen when its selectors show); type 2 shows the
// index's frequency, the power mode names the partial-on columns, and an edit under one
// frequency index comes back with it.
TEST_F(LteRxPathlossPageV7Test, Type2TablesFollowTheirSelectors)
{
    Show(true);
    ASSERT_EQ(Status("m_btnUpload"), QStringLiteral("Read data from target successfully."));
    auto* stack = m_page->findChild<QStackedWidget*>(QStringLiteral("stackedWidget"));
    EXPECT_EQ(stack->currentIndex(), 0);
    ASSERT_TRUE(Choose("band", QStringLiteral("3")));
    ASSERT_TRUE(Choose("routeType", QStringLiteral("Type2")));
    EXPECT_EQ(stack->currentIndex(), 1);
    // The type-2 selectors now shown start nothing that drops the choice.
    QApplication::processEvents();
    QApplication::processEvents();
    ASSERT_EQ(Selector("routeType")->currentText(), QStringLiteral("Type2"));
    EXPECT_EQ(stack->currentIndex(), 1);
    ASSERT_EQ(Selector("route")->currentText(), QStringLiteral("512"));

    auto* freqTable = Table("calDataIf_data_group4_memberProperty_freq");
    ASSERT_TRUE(Choose("freqIdx", QStringLiteral("5")));
    auto* column5 = qobject_cast<QSpinBox*>(freqTable->cellWidget(0, 5));
    ASSERT_TRUE(column5 != nullptr);
    auto* label = m_page->findChild<QLabel*>(QStringLiteral("m_lblFreq"));
    EXPECT_EQ(label->text(), QString::number(column5->value()));

    ASSERT_TRUE(Loss(kRxV7PageGbgDiv, 1, 2) != nullptr);
    Loss(kRxV7PageGbgDiv, 1, 2)->setValue(-2.75);
    Wheel("freqIdx", true);
    ASSERT_EQ(Selector("freqIdx")->currentText(), QStringLiteral("6"));
    Loss(kRxV7PageGbgDiv, 1, 2)->setValue(1.5);
    Wheel("freqIdx", false);
    EXPECT_DOUBLE_EQ(Loss(kRxV7PageGbgDiv, 1, 2)->value(), -2.75);

    const auto header = [this](int column) {
        QTableWidgetItem* item = Table(kRxV7PagePartialOn)->horizontalHeaderItem(column);
        return item != nullptr ? item->text() : QString();
    };
    EXPECT_EQ(header(3), QStringLiteral("G2,g1"));
    ASSERT_TRUE(Choose("powerMode", QStringLiteral("LPM")));
    EXPECT_EQ(header(0), QStringLiteral("G0,g0"));
    EXPECT_EQ(header(1), QString());
    EXPECT_EQ(header(7), QString());

    // Reset on type 2 zeroes the type-2 tables and leaves the type-1 ones.
    Loss(kRxV7PageMain, 0, 0)->setValue(3.5);
    Loss(kRxV7PagePartialOn, 1, 4)->setValue(2.5);
    Loss(kRxV7PageGbgDiv, 2, 2)->setValue(-1.25);
    m_page->findChild<QPushButton*>(QStringLiteral("m_btnReset_2"))->click();
    EXPECT_DOUBLE_EQ(Loss(kRxV7PagePartialOn, 1, 4)->value(), 0.0);
    EXPECT_DOUBLE_EQ(Loss(kRxV7PageGbgDiv, 2, 2)->value(), 0.0);
    EXPECT_DOUBLE_EQ(Loss(kRxV7PageMain, 0, 0)->value(), 3.5);
}
