#pragma once
// What the selector calibration-data page tests of every RF plug-in share (the RX path-loss, TPC,
// DPD and MIPI pages): a page of the given class shown on an example handset's profile, its
// selectors and decimal table cells by name, a button's status text, and the wheel on a selector
// as a person uses it.
#include <memory>

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFocusEvent>
#include <QAbstractButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <optional>

#include "framework/pages/CSelectorCalDataPage.h"
#include "framework/binding/WidgetBinderTable.h"
#include "testsupport/PageFixture.h"
#include "testsupport/QuilTestPaths.h"
#include "testsupport/QuilWaitFor.h"

class SelectorPageFixture : public PageFixture<CSelectorCalDataPage> {
protected:
    // asTheWindowDoes: the page is bound while disabled and enabled afterwards, as the plug-in's
    // window initialises its pages.
    template <typename Page>
    void Show(const char* profile, bool asTheWindowDoes = false)
    {
        UseProfileFile(ProfilePath(profile));
        ShowPage([asTheWindowDoes] {
            auto* page = new Page;
            page->setEnabled(!asTheWindowDoes);
            return page;
        });
        m_page->setEnabled(true);
        QApplication::processEvents();
    }
    // A selector by its member name, of config group 1 or else group 2 (the display mode).
    QComboBox* Selector(const char* member)
    {
        for (const char* group : {"calDataIf_config_group1_memberProperty_", "calDataIf_config_group2_memberProperty_"})
            if (auto* selector = m_page->findChild<QComboBox*>(QLatin1String(group) + QLatin1String(member)))
                return selector;
        return nullptr;
    }
    // A person's choice in a selector: the click that gives it the focus, then the entry.
    void Choose(const char* member, const QString& text)
    {
        QComboBox* selector = Selector(member);
        ASSERT_NE(selector, nullptr) << member;
        QFocusEvent focus(QEvent::FocusIn, Qt::MouseFocusReason);
        QApplication::sendEvent(selector, &focus);
        selector->setCurrentText(text);
    }
    // A decimal cell (a loss, an offset), when the table holds one there.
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
        m_page->findChild<QAbstractButton*>(QLatin1String(button))->click();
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
};
