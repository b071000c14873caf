#include "CHostScript.h"

#include "CHostTarget.h"
#include "CPluginCatalog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMessageBox>
#include <QPixmap>
#include <QTextStream>
#include <QTimer>
#include <QWidget>

namespace {

QTextStream& Out()
{
    static QTextStream out(stdout);
    return out;
}

QTextStream& Err()
{
    static QTextStream err(stderr);
    return err;
}

int Fail(int code, const QString& message)
{
    Err() << "QuilHost: " << message << Qt::endl;
    return code;
}

}  // namespace

CHostScript::CHostScript(CHostTarget* target, CPluginCatalog* catalog, SHostScriptOptions options)
    : m_target(target), m_catalog(catalog), m_options(std::move(options))
{
}

int CHostScript::Run()
{
    QString error;
    if (m_target->Connect(&error) != 0)
        return Fail(kConnectFailed, error);
    Out() << "Target connected" << Qt::endl;

    for (const QString& line : m_catalog->Scan(m_options.pluginDir))
        Out() << "Skipped " << line << Qt::endl;
    const int index = m_catalog->IndexOf(m_options.pluginName);
    if (index < 0)
        return Fail(kNoSuchPlugin,
                    QStringLiteral("no plug-in named \"%1\" in %2").arg(m_options.pluginName, m_options.pluginDir));
    const SHostPlugin& entry = m_catalog->At(index);
    Out() << "Found \"" << entry.name << "\" (type " << entry.type << ", version " << entry.version << ")"
          << Qt::endl;

    m_windowsBefore = QApplication::topLevelWidgets();
    if (!m_catalog->Open(index, m_target, &error))
        return Fail(m_catalog->At(index).plugin ? kRefused : kNoSuchPlugin, error);
    Out() << "Opened \"" << entry.name << "\"" << Qt::endl;

    QWidget* window = nullptr;
    if (m_options.waitInit || !m_options.screenshot.isEmpty()) {
        const bool ready = WaitForInit(index, &window);
        for (const QString& box : m_boxes)
            Err() << "QuilHost: the plug-in showed a box: " << box << Qt::endl;
        if (!ready)
            return Fail(kInitFailed, QStringLiteral("\"%1\" did not finish its init within %2 ms")
                                         .arg(entry.name)
                                         .arg(m_options.timeoutMs));
        if (!m_boxes.isEmpty())
            return Fail(kInitFailed, QStringLiteral("\"%1\" reported problems while it started").arg(entry.name));
        Out() << "Init done" << Qt::endl;
    }
    if (!m_options.screenshot.isEmpty()) {
        if (!window)
            return Fail(kScreenshotFailed, QStringLiteral("\"%1\" shows no window").arg(entry.name));
        if (const int code = Photograph(window, m_options.screenshot); code != kOk)
            return code;
    }
    if (!m_options.steps.isEmpty()) {
        if (!window && !WaitForInit(index, &window))
            return Fail(kStepFailed, QStringLiteral("\"%1\" shows no window for its steps").arg(entry.name));
        return RunSteps(index, window);
    }
    return kOk;
}

int CHostScript::Photograph(QWidget* window, const QString& file)
{
    const QPixmap picture = window->grab();
    if (picture.isNull() || !picture.save(file, "PNG"))
        return Fail(kScreenshotFailed, QStringLiteral("cannot write the screenshot %1").arg(file));
    Out() << "Screenshot " << file << " " << picture.width() << "x" << picture.height() << Qt::endl;
    return kOk;
}

bool CHostScript::WaitUntil(const std::function<bool()>& ready) const
{
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    bool isReady = ready();
    // The plug-in's state is read whenever the event loop has run for a moment.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        isReady = ready();
        if (isReady || clock.elapsed() > m_options.timeoutMs)
            loop.quit();
    });
    if (!isReady) {
        poll.start(20);
        loop.exec();
    }
    return isReady;
}

int CHostScript::RunSteps(int index, QWidget* window)
{
    const SHostPlugin& entry = m_catalog->At(index);
    for (const QString& step : m_options.steps) {
        const int colon = step.indexOf(QLatin1Char(':'));
        const QString verb = colon < 0 ? step : step.left(colon);
        const QString argument = colon < 0 ? QString() : step.mid(colon + 1);
        const auto failed = [&](const QString& why) {
            return Fail(kStepFailed, QStringLiteral("step \"%1\": %2").arg(step, why));
        };
        if (verb == QLatin1String("click")) {
            auto* button = window->findChild<QAbstractButton*>(argument);
            if (!button)
                return failed(QStringLiteral("no button of that name"));
            if (!button->isEnabled())
                return failed(QStringLiteral("the button is disabled"));
            button->click();
        } else if (verb == QLatin1String("wait-busy") || verb == QLatin1String("wait-idle")) {
            const bool busy = verb == QLatin1String("wait-busy");
            if (!WaitUntil([&] { return entry.isBusy == busy; }))
                return failed(QStringLiteral("not reached within %1 ms").arg(m_options.timeoutMs));
        } else if (verb == QLatin1String("wait-text")) {
            const int equals = argument.indexOf(QLatin1Char('='));
            QWidget* widget = equals > 0 ? window->findChild<QWidget*>(argument.left(equals)) : nullptr;
            if (!widget)
                return failed(QStringLiteral("no widget of that name"));
            const QString text = argument.mid(equals + 1);
            if (!WaitUntil([&] { return widget->property("text").toString().contains(text); }))
                return failed(QStringLiteral("the widget shows \"%1\" after %2 ms")
                                  .arg(widget->property("text").toString())
                                  .arg(m_options.timeoutMs));
        } else if (verb == QLatin1String("shot") || verb == QLatin1String("shot-busy")) {
            // Signals from the plug-in's threads are queued to this thread, so nothing changes
            // between this check and the picture.
            if (verb == QLatin1String("shot-busy") && !entry.isBusy)
                return failed(QStringLiteral("the plug-in is no longer busy"));
            if (const int code = Photograph(window, argument); code != kOk)
                return code;
        } else {
            return Fail(kUsage, QStringLiteral("unknown step \"%1\"").arg(step));
        }
        Out() << "Step " << step << " done" << Qt::endl;
    }
    return kOk;
}

QWidget* CHostScript::FindPluginWindow() const
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (m_windowsBefore.contains(widget) || !widget->isVisible() || qobject_cast<QDialog*>(widget) ||
            widget->windowType() == Qt::Popup || widget->windowType() == Qt::ToolTip)
            continue;
        return widget;
    }
    return nullptr;
}

bool CHostScript::WaitForInit(int index, QWidget** window)
{
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    bool isReady = false;
    const auto check = [&] {
        // A box of the plug-in would wait for a person; it is read and closed instead.
        if (QWidget* modal = QApplication::activeModalWidget()) {
            if (auto* box = qobject_cast<QMessageBox*>(modal))
                m_boxes.append(box->windowTitle() + QStringLiteral(": ") + box->text() +
                               (box->informativeText().isEmpty() ? QString()
                                                                 : QStringLiteral(" / ") + box->informativeText()));
            else
                m_boxes.append(modal->windowTitle());
            modal->close();
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            return;
        }
        const SHostPlugin& entry = m_catalog->At(index);
        QWidget* found = FindPluginWindow();
        if (found && found->isEnabled() && entry.isActivated && !entry.isBusy) {
            *window = found;
            isReady = true;
            loop.quit();
        } else if (clock.elapsed() > m_options.timeoutMs) {
            loop.quit();
        }
    };
    // The plug-in's state is read whenever the event loop is idle for a moment.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, check);
    poll.start(50);
    check();
    if (!isReady)
        loop.exec();
    return isReady;
}
