#pragma once
// The TX page tests' fixture: a page of one example handset's profile, shown and bound, with its
// status texts recorded.
#include <functional>
#include <memory>

#include <QAbstractButton>
#include <QSignalSpy>

#include "LteStartStopPageFixture.h"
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

class LteTxPagesTest : public LteStartStopPageFixture<CLteTxTestPage> {
protected:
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
    template <typename W>
    W* Widget(const QString& name)
    {
        return m_page->findChild<W*>(name);
    }
};
