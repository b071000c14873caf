#pragma once
// What the framework's widget tests share: message boxes answered without a person, and a page
// class that binds any form to a model handed over as the controller would (queued).
#include "framework/binding/CAutoBindingDataModelDockWidget.h"
#include "framework/binding/CMessageBoxMan.h"
#include "testsupport/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <string>
#include <utility>
#include <vector>

// The request property prefix of the fixture command page's first group member.
inline const QString kRequest = QString::fromUtf8("cmdIf_request_group1_memberProperty_");

// A JSON object from its text (empty when the text is not one).
inline QJsonObject Parse(const QByteArray& text)
{
    return QJsonDocument::fromJson(text).object();
}

class QComboBox;

// The text of a fixture file under tests/data.
std::string ReadFixture(const QString& name);


// A page bound to a model text. The form goes into `Content()`; the model arrives through
// the event loop after the first show, as a controller's answer does.
class CFixturePage : public CAutoBindingDataModelDockWidget {
public:
    CFixturePage(std::string model, bool isKeepCurrentValue, QWidget* parent = nullptr);

    QWidget* GetBindingWidget() override { return this; }
    bool IsKeepCurrentValue() override { return m_isKeep; }
    void RequestDataModel() override;
    void DisableControls() override {}
    void EnableControls() override {}
    void Slot_TriggerStopTest() override {}

    QWidget* Content() const { return m_content; }
    QJsonObject& Model() { return EditDataModel(); }
    bool IsDataModelReady() const { return m_isDataModelReady; }
    int RequestCount() const { return m_requestCount; }

    // Shows the page and waits (with a time-out) until it reports init done.
    bool ShowAndWaitInit();

    template <typename TWidget>
    TWidget* Bound(const QString& objectName) const
    {
        return findChild<TWidget*>(objectName);
    }

private:
    std::string m_model;
    bool m_isKeep;
    QWidget* m_content;
    int m_requestCount = 0;
};

// A page whose form is a designer form compiled in (ui_<Form>.h).
template <typename TUi>
class CFormPage : public CFixturePage {
public:
    CFormPage(std::string model, bool isKeepCurrentValue) : CFixturePage(std::move(model), isKeepCurrentValue)
    {
        m_ui.setupUi(Content());
    }

private:
    TUi m_ui;
};

// Widgets made by class name, each named and stacked in the page's content.
struct SWidgetSpec {
    const char* className;
    QString objectName;
};
void AddWidgets(CFixturePage& page, const std::vector<SWidgetSpec>& widgets);

// A command page whose request group 1 (type 1) holds `members` (JSON text of the
// memberProperty entries) and whose `moreGroups` (JSON text, each entry led by a comma) stand
// beside it in the request part.
std::unique_ptr<CFixturePage> MakeRequestPage(const QByteArray& members, const std::vector<SWidgetSpec>& widgets,
                                              const QByteArray& moreGroups = QByteArray());

// The item texts of a combo box, in order.
QStringList ComboItems(const QComboBox* box);

// Tests on the command-page fixture (CmdPage.json bound to CmdPage.ui), initialised.
class CCmdPageFixture : public ::testing::Test {
protected:
    void SetUp() override;
    // The request widget of `member`, as the form names it.
    template <typename TWidget>
    TWidget* Request(const char* member)
    {
        return m_page->Bound<TWidget>(QString::fromUtf8("cmdIf_request_group1_memberProperty_") + QLatin1String(member));
    }

    std::unique_ptr<CFixturePage> m_page;
};
