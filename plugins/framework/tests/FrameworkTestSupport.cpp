/*
 * Sets up the process for widget tests and gives them their helpers. A global environment creates
 * one offscreen application and routes Qt's messages to a handler, which fills a shared log while
 * at least one CLogCapture lives. CMessageBoxRecorder answers message boxes through a hook for its
 * own lifetime. The page helpers deliver a JSON model through the event loop, so they need that
 * application to exist.
 */
#include "FrameworkTestSupport.h"

#include "ui_CmdPage.h"
#include "QuilTestPaths.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMutex>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstring>

namespace {

// Guards both the lines and the capture count, since Qt calls the handler on whichever thread
// logs. It is not recursive: logging through Qt while holding it would deadlock in CaptureHandler.
QMutex g_logMutex;
QList<QPair<QtMsgType, QString>> g_logLines;
// A count, not a flag, so that ending an inner capture does not stop an outer one.
int g_captures = 0;

void CaptureHandler(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    QMutexLocker lock(&g_logMutex);
    if (g_captures > 0)
        g_logLines.append({type, text});
}

// The application lives until the process ends: the offscreen platform leaves objects behind
// when an application is destroyed, which the leak checker would report after every run.
class CApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        // When SetUp runs again, the application and handler of the first run are still in place.
        if (QApplication::instance())
            return;
        // Must come before the constructor below, which chooses the platform plugin; it also
        // replaces a value set by the caller's environment.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // QApplication keeps references to argc and argv, so they must live as long as it does.
        static int argc = 1;
        static char name[] = "quil_framework_tests";
        static char* argv[] = {name, nullptr};
        static QApplication* app = new QApplication(argc, argv);
        Q_UNUSED(app)
        // Binding logs every step; the tests keep what they capture and drop the rest.
        qInstallMessageHandler(CaptureHandler);
    }
};

::testing::Environment* const g_environment = ::testing::AddGlobalTestEnvironment(new CApplicationEnvironment);

}  // namespace

// The font library keeps allocations of its own cache to the end of the process; they are not
// the framework's. Read by the leak checker of the sanitizer build, unused otherwise.
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

namespace {

bool HasAll(const QString& line, const QStringList& fragments)
{
    // An empty list matches every line, so Has(type, {}) asks whether there was any message of
    // that type.
    for (const QString& fragment : fragments) {
        if (!line.contains(fragment))
            return false;
    }
    return true;
}

}  // namespace

std::string ReadFixture(const QString& name)
{
    QFile file(QString(quiltest::TestDataDir()) + "/" + name);
    if (!file.open(QIODevice::ReadOnly))
        return std::string();
    return file.readAll().toStdString();
}

CLogCapture::CLogCapture()
{
    QMutexLocker lock(&g_logMutex);
    // The log is shared, so starting a nested capture also discards what the outer one has
    // collected.
    g_logLines.clear();
    ++g_captures;
}

CLogCapture::~CLogCapture()
{
    QMutexLocker lock(&g_logMutex);
    // The lines themselves stay until the next capture clears them.
    --g_captures;
}

bool CLogCapture::Has(QtMsgType type, const QStringList& fragments) const
{
    QMutexLocker lock(&g_logMutex);
    for (const auto& line : g_logLines) {
        // All fragments must stand in one line: "a" and "b" logged separately do not satisfy {"a",
        // "b"}.
        if (line.first == type && HasAll(line.second, fragments))
            return true;
    }
    return false;
}

int CLogCapture::Count(QtMsgType type, const QString& fragment) const
{
    QMutexLocker lock(&g_logMutex);
    int count = 0;
    for (const auto& line : g_logLines) {
        // Counts lines, not occurrences: a line holding the fragment twice adds 1.
        if (line.first == type && line.second.contains(fragment))
            ++count;
    }
    return count;
}

QStringList CLogCapture::Lines() const
{
    // The texts are copied under the lock, so the caller can walk the result while other threads
    // log.
    QMutexLocker lock(&g_logMutex);
    QStringList lines;
    for (const auto& line : g_logLines)
        lines.append(line.second);
    return lines;
}

CMessageBoxRecorder::CMessageBoxRecorder()
{
    // The hook holds this object's address, so the recorder must outlive its use. Each box is
    // recorded and answered with Close.
    m_previous = CMessageBoxMan::SetInteractionHook([this](const SMessageBoxRecord& record) {
        m_boxes.append(record);
        return int(QMessageBox::Close);
    });
}

CMessageBoxRecorder::~CMessageBoxRecorder()
{
    // Puts back the hook found at construction, so nested recorders must end in reverse order of
    // creation.
    CMessageBoxMan::SetInteractionHook(m_previous);
}

CFixturePage::CFixturePage(std::string model, bool isKeepCurrentValue, QWidget* parent)
    : CAutoBindingDataModelDockWidget(parent),
      m_model(std::move(model)),
      m_isKeep(isKeepCurrentValue),
      m_content(new QWidget(this))
{
    setWindowTitle(QStringLiteral("Fixture Page"));
    setWidget(m_content);
}

void CFixturePage::RequestDataModel()
{
    ++m_requestCount;
    // The queued call carries its own copy of the text, since it runs after this function has
    // returned.
    const std::string model = m_model;
    QMetaObject::invokeMethod(
        this, [this, model] { Slot_GetDataModelDone(model); }, Qt::QueuedConnection);
}

bool CFixturePage::ShowAndWaitInit()
{
    QSignalSpy initDone(this, &CAutoBindingDataModelDockWidget::Signal_InitDone);
    show();
    // Init may finish inside show(), which wait() would not notice; otherwise false comes back
    // after 5 seconds without the signal.
    return initDone.count() > 0 || initDone.wait(5000);
}

void AddWidgets(CFixturePage& page, const std::vector<SWidgetSpec>& widgets)
{
    // Reusing the layout lets a second call stack its widgets below those of the first.
    auto* layout = qobject_cast<QVBoxLayout*>(page.Content()->layout());
    if (!layout)
        layout = new QVBoxLayout(page.Content());
    for (const SWidgetSpec& spec : widgets) {
        QWidget* widget = nullptr;
        const char* cls = spec.className;
        if (!std::strcmp(cls, "QComboBox"))
            widget = new QComboBox;
        else if (!std::strcmp(cls, "QSpinBox"))
            widget = new QSpinBox;
        else if (!std::strcmp(cls, "QDoubleSpinBox"))
            widget = new QDoubleSpinBox;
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
        // Bound() finds the widget by this name.
        widget->setObjectName(spec.objectName);
        // The widget was made without a parent; adding it to the layout makes the content widget
        // its owner.
        layout->addWidget(widget);
    }
}

std::unique_ptr<CFixturePage> MakeRequestPage(const QByteArray& members, const std::vector<SWidgetSpec>& widgets,
                                              const QByteArray& moreGroups)
{
    // The members text goes inside memberProperty's braces, so an empty one still gives valid
    // JSON. An entry in moreGroups needs its leading comma because it follows group1's closing
    // brace.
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
    m_page = std::make_unique<CFormPage<Ui::CmdPageForm>>(ReadFixture(QStringLiteral("CmdPage.json")), false);
    // Being fatal, a failure here keeps the test body from running.
    ASSERT_TRUE(m_page->ShowAndWaitInit());
}
