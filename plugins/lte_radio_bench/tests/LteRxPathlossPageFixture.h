#pragma once
// What the RX path-loss page tests share: a page of the given class shown on an example
// handset's profile, its selectors and loss cells by name, a button's status text, and the
// wheel on a selector as a person uses it.
#include <memory>

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <optional>

#include "framework/CSelectorCalDataPage.h"
#include "framework/WidgetBinderTable.h"
#include "testsupport/CConnectedTest.h"
#include "testsupport/QuilTestPaths.h"
#include "testsupport/QuilWaitFor.h"

class LteRxPathlossPageFixture : public CConnectedTest {
protected:
    // asTheWindowDoes: the page is bound while disabled and enabled afterwards, as the plug-in's
    // window initialises its pages.
    template <typename Page>
    void Show(const char* profile, bool asTheWindowDoes = false)
    {
        UseProfileFile(QString::fromUtf8(quiltest::SourceDir()) + QStringLiteral("/examples/profiles/") +
                       QLatin1String(profile) + QStringLiteral(".ini"));
        Connect();
        m_page = std::make_unique<Page>();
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
    // A loss cell, when the table holds one there.
    std::optional<binding::CTableCell> Loss(const char* table, int row, int column)
    {
        auto* widget = m_page->findChild<QTableWidget*>(QLatin1String(table));
        if (widget == nullptr || !binding::IsDecimalTableCell(widget, row, column))
            return std::nullopt;
        return binding::CTableCell(widget, row, column);
    }
    QString Status(const char* button)
    {
        QSignalSpy status(m_page.get(), &CAutoBindingDataModelDockWidget::Signal_UpdateStatus);
        m_page->findChild<QPushButton*>(QLatin1String(button))->click();
        EXPECT_TRUE(QuilWaitFor([&] { return !m_page->IsBusy(); }, 10000));
        return status.isEmpty() ? QString() : status.last().at(0).toString();
    }
    // Moves a selector one entry down with the wheel, as a person does.
    void Wheel(const char* member, bool down)
    {
        QComboBox* selector = Selector(member);
        const QPointF at(selector->width() / 2.0, selector->height() / 2.0);
        QWheelEvent wheel(at, selector->mapToGlobal(at.toPoint()), QPoint(), QPoint(0, down ? -120 : 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(selector, &wheel);
    }

    std::unique_ptr<CSelectorCalDataPage> m_page;
};
