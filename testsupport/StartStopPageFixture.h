#pragma once
// The start/stop page tests' fixture (transmissions, continuous reception of every RF plug-in): a
// page of one example handset's profile, shown and bound, with its status texts recorded, and
// the start-then-stop check against the simulated target's journal.
#include <functional>
#include <memory>

#include <QAbstractButton>
#include <QSignalSpy>

#include "testsupport/PageFixture.h"
#include "QuilSimControl.h"
#include "framework/pages/CStartStopTestPage.h"
#include "testsupport/CConnectedTest.h"
#include "testsupport/QuilTestPaths.h"
#include "testsupport/QuilWaitFor.h"

using PageFactory = std::function<CStartStopTestPage*()>;

template <typename Page>
PageFactory Make()
{
    return [] { return new Page; };
}

class StartStopPagesTest : public PageFixture<CStartStopTestPage> {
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
    // Start sends the start call once with the request and leaves only Stop on; Stop sends the stop
    // call once and gives Start back. Each shows its status text.
    void StartThenStop(const char* startCall, const char* request, const char* started, const char* stopCall,
                       const char* stopped)
    {
        quilsim::ClearJournal();
        ClickAndWait("m_start");
        EXPECT_EQ(LastStatus(), QLatin1String(started));
        EXPECT_TRUE(Button("m_stop")->isEnabled());
        EXPECT_FALSE(Button("m_start")->isEnabled());
        const auto starts = EntriesOf(startCall);
        ASSERT_EQ(starts.size(), 1u) << startCall;
        EXPECT_EQ(starts[0].result, 0);
        EXPECT_NE(starts[0].detail.find(std::string("req=") + request), std::string::npos) << starts[0].detail;

        ClickAndWait("m_stop");
        EXPECT_EQ(LastStatus(), QLatin1String(stopped));
        EXPECT_EQ(CountOf(stopCall), 1) << stopCall;
        EXPECT_TRUE(Button("m_start")->isEnabled());
        EXPECT_FALSE(Button("m_stop")->isEnabled());
    }
};
