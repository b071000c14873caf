#pragma once
// What the page tests of every RF plug-in share: a page shown and bound on a simulated handset's
// profile, its status texts recorded, its buttons pressed as a person does, and the request
// values the page would send.
#include <functional>
#include <memory>
#include <string>

#include <QAbstractButton>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>

#include "framework/binding/CAutoBindingDataModelDockWidget.h"
#include "testsupport/CConnectedTest.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/QuilTestPaths.h"
#include "testsupport/QuilWaitFor.h"

template <typename TPage>
class PageFixture : public CConnectedTest {
public:
    using Factory = std::function<TPage*()>;

protected:
    void TearDown() override
    {
        m_page.reset();
        CConnectedTest::TearDown();
    }
    static QString ProfilePath(const char* profile)
    {
        return quiltest::SourceDir() + QString::fromUtf8("/examples/profiles/") + QLatin1String(profile) +
               QString::fromUtf8(".ini");
    }
    // An example profile's text with lines added at its end.
    static std::string ProfileText(const char* profile, const char* extra = "")
    {
        return (ReadText(ProfilePath(profile)) + QLatin1String(extra)).toStdString();
    }
    void OpenWith(const std::string& profileText, const Factory& make)
    {
        UseProfile(profileText);
        ShowPage(make);
    }
    // Connects the profile already chosen and shows the page once it is bound.
    void ShowPage(const Factory& make)
    {
        Connect();
        m_page.reset(make());
        m_status = std::make_unique<QSignalSpy>(m_page.get(), &CAutoBindingDataModelDockWidget::Signal_UpdateStatus);
        QSignalSpy init(m_page.get(), &CAutoBindingDataModelDockWidget::Signal_InitDone);
        m_page->show();
        ASSERT_TRUE(QuilWaitFor([&] { return init.count() == 1; }, 10000));
    }
    QAbstractButton* Button(const char* name)
    {
        return m_page->template findChild<QAbstractButton*>(QLatin1String(name));
    }
    void ClickAndWait(const char* name)
    {
        QAbstractButton* button = Button(name);
        ASSERT_TRUE(button && button->isEnabled()) << name;
        button->click();
        ASSERT_TRUE(QuilWaitFor([&] { return !m_page->IsBusy(); }, 10000));
    }
    // The titles of the boxes one click shows, once the page is idle again (the program links the
    // box recorder).
    QStringList BoxTitlesOf(const char* name)
    {
        CMessageBoxRecorder boxes;
        ClickAndWait(name);
        QStringList titles;
        for (const SMessageBoxRecord& box : boxes.Boxes())
            titles << box.m_title;
        return titles;
    }
    QString LastStatus() const { return m_status->isEmpty() ? QString() : m_status->last().at(0).toString(); }
    // The request's values of one group as the start would send them.
    QJsonObject RequestValues(const QString& group)
    {
        const QJsonObject model = QJsonDocument::fromJson(QByteArray::fromStdString(m_page->PackageMemberValue())).object();
        return model.value(QString::fromUtf8("cmdIf")).toObject().value(QString::fromUtf8("request")).toObject().value(group)
            .toObject().value(QString::fromUtf8("memberValue")).toObject();
    }

    std::unique_ptr<TPage> m_page;
    std::unique_ptr<QSignalSpy> m_status;
};
