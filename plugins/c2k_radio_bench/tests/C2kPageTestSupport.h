#pragma once
// What the C2K page tests share: a handset profile's text with one line changed, the
// calibration-data pages shown on such a profile, and for the test pages the page shown on such a
// profile, its buttons' states and a table of presses.
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include <QLabel>
#include <QTableWidget>
#include <gtest/gtest.h>

#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/PageFixture.h"
#include "testsupport/SelectorPageFixture.h"

// `text` with the first `from` replaced by `to` (none: unchanged); a `from` the text lacks fails
// the test.
inline std::string C2kProfileWith(std::string text, const char* from, const char* to)
{
    if (from == nullptr)
        return text;
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, std::strlen(from), to);
    return text;
}

// A calibration-data page of the C2K plug-in shown on a handset profile (with one line changed)
// or on a profile's text, and its tables by name.
class C2kSelectorPageFixture : public SelectorPageFixture {
protected:
    template <typename Page>
    void ShowOnText(const std::string& profileText)
    {
        ResetCapabilityCaches();
        UseProfile(profileText);
        ShowPage([] { return new Page; });
    }
    template <typename Page>
    void ShowOn(const char* profile, const char* from = nullptr, const char* to = nullptr)
    {
        ShowOnText<Page>(C2kProfileWith(ProfileText(profile), from, to));
    }
    QTableWidget* Table(const char* name) { return m_page->findChild<QTableWidget*>(QLatin1String(name)); }
};

// A press of a page's button with a fault injected ("" none) and what follows once the page is
// idle: the status, the one box's title ("" no box) and the buttons' states.
struct SC2kPress {
    const char* button;
    const char* fault;
    const char* status;
    const char* boxTitle;
    const char* buttonsAfter;
};

template <typename TPage>
class C2kTestPageFixture : public PageFixture<TPage> {
protected:
    // The buttons whose states Buttons() reports, in its order.
    explicit C2kTestPageFixture(std::initializer_list<const char*> buttons) : m_buttons(buttons) {}

    void ShowOn(const char* profile, const char* from = nullptr, const char* to = nullptr)
    {
        const std::string text = C2kProfileWith(this->ProfileText(profile), from, to);
        this->ResetCapabilityCaches();
        this->OpenWith(text, [] { return new TPage; });
    }
    // "1" for each button that is on, "0" for each that is off.
    QString Buttons()
    {
        QString states;
        for (const char* name : m_buttons)
            states += this->Button(name)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return states;
    }
    template <typename T>
    T* Widget(const QString& name)
    {
        T* widget = this->m_page->template findChild<T*>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }
    QString Readout(int group, const char* member)
    {
        return Widget<QLabel>(QString::fromUtf8("cmdIf_response_group%1_memberProperty_%2").arg(group).arg(QLatin1String(member)))
            ->text();
    }
    void Press(const std::vector<SC2kPress>& presses)
    {
        for (const SC2kPress& p : presses) {
            SCOPED_TRACE(std::string(p.button) + " " + p.fault);
            this->InjectFaults(p.fault);
            CMessageBoxRecorder boxes;
            this->ClickAndWait(p.button);
            EXPECT_EQ(this->LastStatus(), QLatin1String(p.status));
            if (*p.boxTitle == '\0') {
                EXPECT_TRUE(boxes.Boxes().isEmpty());
            } else {
                ASSERT_EQ(boxes.Boxes().size(), 1);
                EXPECT_EQ(boxes.Boxes().at(0).m_title, QLatin1String(p.boxTitle));
            }
            EXPECT_EQ(Buttons(), QLatin1String(p.buttonsAfter));
            EXPECT_FALSE(this->m_page->IsBusy());
        }
    }

private:
    std::vector<const char*> m_buttons;
};
