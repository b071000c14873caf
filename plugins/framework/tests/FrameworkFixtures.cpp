/*
 * Builds the dock pages that tests bind to a JSON model. A page holds its model text and, when
 * asked, posts it to itself through the event loop. MakeRequestPage adds the widgets before anyone
 * can show the page, so they exist when the model arrives; CCmdPageFixture instead pairs a
 * compiled form with a model read from disk.
 */
#include "framework/binding/CWordSpinBox.h"
#include "FrameworkFixtures.h"

#include "ui_CmdPage.h"
#include "testsupport/QuilTestPaths.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstring>

std::string ReadFixture(const QString& name)
{
    QFile file(QString(quiltest::TestDataDir()) + "/" + name);
    // A file that cannot be opened gives the same empty string as an empty file.
    if (!file.open(QIODevice::ReadOnly))
        return std::string();
    return file.readAll().toStdString();
}

CFixturePage::CFixturePage(std::string model, bool isKeepCurrentValue, QWidget* parent)
    : CAutoBindingDataModelDockWidget(parent),
      m_model(std::move(model)),
      m_isKeep(isKeepCurrentValue),
      m_content(new QWidget(this))
{
    setWindowTitle(QString::fromUtf8("Fixture Page"));
    setWidget(m_content);
}

void CFixturePage::RequestDataModel()
{
    ++m_requestCount;
    const std::string model = m_model;
    // The slot runs only after this call has returned to the event loop, and not at all if the
    // page is destroyed first.
    QMetaObject::invokeMethod(
        this, [this, model] { Slot_GetDataModelDone(model); }, Qt::QueuedConnection);
}

bool CFixturePage::ShowAndWaitInit()
{
    // Connected before show(), or a signal sent during show() would be missed.
    QSignalSpy initDone(this, &CAutoBindingDataModelDockWidget::Signal_InitDone);
    show();
    // wait() sees only new signals, so one already counted must be tested first.
    return initDone.count() > 0 || initDone.wait(5000);
}

void AddWidgets(CFixturePage& page, const std::vector<SWidgetSpec>& widgets)
{
    auto* layout = qobject_cast<QVBoxLayout*>(page.Content()->layout());
    if (!layout)
        layout = new QVBoxLayout(page.Content());
    for (const SWidgetSpec& spec : widgets) {
        QWidget* widget = nullptr;
        const char* cls = spec.className;
        // A name not listed here gives a QLineEdit, so a misspelt one is not reported.
        if (!std::strcmp(cls, "QComboBox"))
            widget = new QComboBox;
        else if (!std::strcmp(cls, "QSpinBox"))
            widget = new QSpinBox;
        else if (!std::strcmp(cls, "QDoubleSpinBox"))
            widget = new QDoubleSpinBox;
        else if (!std::strcmp(cls, "CWordSpinBox"))
            widget = new CWordSpinBox;
        else if (!std::strcmp(cls, "QLabel"))
            widget = new QLabel;
        else if (!std::strcmp(cls, "QCheckBox"))
            widget = new QCheckBox;
        else if (!std::strcmp(cls, "QTableWidget"))
            widget = new QTableWidget;
        else if (!std::strcmp(cls, "QGroupBox"))
            widget = new QGroupBox;
        else if (!std::strcmp(cls, "QTreeWidget"))
            widget = new QTreeWidget;
        else
            widget = new QLineEdit;
        widget->setObjectName(spec.objectName);
        layout->addWidget(widget);
    }
}

std::unique_ptr<CFixturePage> MakeRequestPage(const QByteArray& members, const std::vector<SWidgetSpec>& widgets,
                                              const QByteArray& moreGroups)
{
    // With members "a":{} and moreGroups ,"group2":{} the first "}}" closes memberProperty and
    // group1, group2 lands beside group1, and the last "}}}" closes request, cmdIf and the root.
    const QByteArray model =
        R"({"cmdIf":{"request":{"group1":{"groupType":1,"memberProperty":{)" + members + "}}" + moreGroups + "}}}";
    auto page = std::make_unique<CFixturePage>(model.toStdString(), false);
    AddWidgets(*page, widgets);
    return page;
}

QStringList ComboItems(const QComboBox* box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items.append(box->itemText(i));
    return items;
}

void CCmdPageFixture::SetUp()
{
    m_page = std::make_unique<CFormPage<Ui::CmdPageForm>>(ReadFixture(QString::fromUtf8("CmdPage.json")), false);
    // A failed wait is fatal here, so the test body does not run on an unbound page.
    ASSERT_TRUE(m_page->ShowAndWaitInit());
}
