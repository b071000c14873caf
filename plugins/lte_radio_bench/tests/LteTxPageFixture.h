#pragma once
// The TX page tests' fixture: a page of one example handset's profile, shown and bound, with its
// status texts recorded.
#include <functional>
#include <memory>

#include <QAbstractButton>
#include <QSignalSpy>

#include "View/Tx/CLteTxTestPage.h"
#include "testsupport/CConnectedTest.h"
#include "testsupport/QuilTestPaths.h"
#include "testsupport/QuilWaitFor.h"

using PageFactory = std::function<CLteTxTestPage*()>;

template <typename Page>
PageFactory Make()
{
    return [] { return new Page; };
}

class LteTxPagesTest : public CConnectedTest {
protected:
    void TearDown() override
    {
        m_page.reset();
        CConnectedTest::TearDown();
    }
    static QString ProfilePath(const char* profile)
    {
        return quiltest::SourceDir() + QStringLiteral("/examples/profiles/") + QLatin1String(profile) +
               QStringLiteral(".ini");
    }
    void Open(const char* profile, const PageFactory& make)
    {
        UseProfileFile(ProfilePath(profile));
        ShowPage(make);
    }
    // An example profile with one line's text replaced (empty `from`: as it is).
    void OpenChanged(const char* profile, const QByteArray& from, const QByteArray& to, const PageFactory& make)
    {
        QByteArray text = ReadFile(ProfilePath(profile));
        if (!from.isEmpty()) {
            ASSERT_TRUE(text.contains(from)) << from.toStdString();
            text.replace(from, to);
        }
        UseProfile(text.toStdString());
        ShowPage(make);
    }
    void ShowPage(const PageFactory& make)
    {
        Connect();
        m_page.reset(make());
        m_status = std::make_unique<QSignalSpy>(m_page.get(), &CAutoBindingDataModelDockWidget::Signal_UpdateStatus);
        QSignalSpy init(m_page.get(), &CAutoBindingDataModelDockWidget::Signal_InitDone);
        m_page->show();
        ASSERT_TRUE(QuilWaitFor([&] { return init.count() == 1; }, 10000));
    }
    QAbstractButton* Button(const char* name) { return m_page->findChild<QAbstractButton*>(QLatin1String(name)); }
    template <typename W>
    W* Widget(const QString& name)
    {
        return m_page->findChild<W*>(name);
    }
    void ClickAndWait(const char* name)
    {
        QAbstractButton* button = Button(name);
        ASSERT_TRUE(button && button->isEnabled()) << name;
        button->click();
        ASSERT_TRUE(QuilWaitFor([&] { return !m_page->IsBusy(); }, 10000));
    }
    QString LastStatus() const { return m_status->isEmpty() ? QString() : m_status->last().at(0).toString(); }

    std::unique_ptr<CLteTxTestPage> m_page;
    std::unique_ptr<QSignalSpy> m_status;
};
