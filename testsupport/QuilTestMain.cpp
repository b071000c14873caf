// main() of every test program. One application object lives for the whole run, so queued
// signals from worker threads reach the test thread and QSignalSpy works in every suite; widget
// tests get a QApplication on the offscreen platform.
#include <QThreadPool>
#include <QtGlobal>

#ifdef QUIL_TEST_WIDGETS
#include <QApplication>
using CTestApplication = QApplication;
#else
#include <QCoreApplication>
using CTestApplication = QCoreApplication;
#endif

#include <gtest/gtest.h>

namespace {

QtMessageHandler g_qtHandler = nullptr;
bool g_verbose = false;
CTestApplication* g_application = nullptr;

// The tool's chatter would bury the test output; warnings always show, the rest only with
// QUIL_TEST_VERBOSE set. Tests read messages through CLogCapture.
void TestMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (!g_verbose && (type == QtDebugMsg || type == QtInfoMsg))
        return;
    g_qtHandler(type, context, text);
}

}  // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
#ifdef QUIL_TEST_WIDGETS
    // Also when the program is started by hand rather than through ctest.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    g_verbose = qEnvironmentVariableIsSet("QUIL_TEST_VERBOSE");
    g_qtHandler = qInstallMessageHandler(&TestMessageHandler);
    g_application = new CTestApplication(argc, argv);
    const int result = RUN_ALL_TESTS();
    // Work still queued in the pool must not outlive the application object.
    QThreadPool::globalInstance()->waitForDone();
#ifndef QUIL_TEST_WIDGETS
    // A widget application lives until the process ends: the offscreen platform leaves objects
    // behind when one is destroyed, which the leak checker would report after every run.
    delete g_application;
    g_application = nullptr;
#endif
    return result;
}
