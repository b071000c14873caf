#include "CHostDialogWatcher.h"
#include "HostTrace.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QTextDocument>
#include <QTextStream>

#include <chrono>
#include <cstdio>
#include <unistd.h>

namespace {

// A box shows its texts as rich text when it is told so, or when they look like markup.
QString Plain(const QString& text, Qt::TextFormat format)
{
    if (format == Qt::PlainText || (format != Qt::RichText && !Qt::mightBeRichText(text)))
        return text;
    QTextDocument document;
    document.setHtml(text);
    return document.toPlainText().trimmed();
}

void Print(const QString& line)
{
    hosttrace::Flush();
    QTextStream out(stdout);
    out << "QuilHost: " << line << Qt::endl;
}

}  // namespace

// The steps' own waits end at the time-out and say why; the watchdog only catches a step that
// does not come back to them within the grace.
CHostDialogWatcher::CHostDialogWatcher(int timeoutMs, int exitCode, int graceMs)
    : m_timeoutMs(timeoutMs), m_exitCode(exitCode), m_graceMs(graceMs)
{
    // The poll also runs inside the event loop of a box the plug-in is waiting on.
    connect(&m_poll, &QTimer::timeout, this, &CHostDialogWatcher::Poll);
    m_poll.start(20);
    m_watchdog = std::thread([this] { Watchdog(); });
}

CHostDialogWatcher::~CHostDialogWatcher()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_isEnding = true;
    }
    m_changed.notify_all();
    m_watchdog.join();
}

void CHostDialogWatcher::BeginStep(const QString& step, const QList<QPair<int, QString>>& expected)
{
    m_expected = expected;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_step = step;
        ++m_stepNumber;
    }
    m_changed.notify_all();
}

void CHostDialogWatcher::EndStep()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_step.clear();
        ++m_stepNumber;
    }
    m_changed.notify_all();
}

QList<int> CHostDialogWatcher::TakeMetExpectations()
{
    return std::exchange(m_met, {});
}

QStringList CHostDialogWatcher::TakeUnexpected()
{
    return std::exchange(m_unexpected, {});
}

QString CHostDialogWatcher::BoxText(QWidget* widget)
{
    auto* box = qobject_cast<QMessageBox*>(widget);
    if (!box)
        return widget->windowTitle();
    // The box's format is that of its main text; the informative text is shown as it looks (rich
    // when it looks like markup), the detailed text always plain.
    QStringList parts = {box->windowTitle(), Plain(box->text(), box->textFormat())};
    if (!box->informativeText().isEmpty())
        parts << Plain(box->informativeText(), Qt::AutoText);
    if (!box->detailedText().isEmpty())
        parts << box->detailedText().trimmed();
    return parts.join(QStringLiteral(": "));
}

void CHostDialogWatcher::Poll()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal)
        return;
    if (auto* files = qobject_cast<QFileDialog*>(modal)) {
        const QString caption = files->windowTitle();
        if (m_isCancelNext) {
            m_isCancelNext = false;
            Print(QStringLiteral("file dialog \"%1\" cancelled").arg(caption));
            files->reject();
            return;
        }
        if (m_fileAnswer.isEmpty()) {
            Print(QStringLiteral("file dialog \"%1\" closed: no file step answers it").arg(caption));
            m_unexpected << QStringLiteral("a file dialog (%1) that no file step answers").arg(caption);
            files->reject();
            return;
        }
        // The script chose the file: the dialog asks nothing more.
        files->setOption(QFileDialog::DontConfirmOverwrite);
        // The dialog opens on the file chosen last, its name in the focused name field, and
        // leaves a focused field's text as it is: the name goes in with the focus elsewhere.
        if (QWidget* focused = files->focusWidget())
            focused->clearFocus();
        files->selectFile(m_fileAnswer);
        // Should the dialog still not hold the file, it is tried again a moment later (for a
        // second at most, then answered as it stands).
        const QStringList selected = files->selectedFiles();
        if ((selected.size() != 1 || QFileInfo(selected.first()).absoluteFilePath() != m_fileAnswer) &&
            ++m_fileAnswerPolls < kFileAnswerPolls)
            return;
        m_fileAnswerPolls = 0;
        const QString path = std::exchange(m_fileAnswer, QString());
        Print(QStringLiteral("file dialog \"%1\" answered: %2").arg(caption, path));
        // Through QDialog's public slot: the dialog's own accept checks the choice as for a person.
        static_cast<QDialog*>(files)->accept();
        return;
    }
    const QString text = BoxText(modal);
    Print(QStringLiteral("box closed: ") + text);
    bool isExpected = false;
    for (int i = 0; i < m_expected.size(); ++i) {
        if (text.contains(m_expected[i].second)) {
            m_met << m_expected.takeAt(i).first;
            isExpected = true;
            break;
        }
    }
    if (!isExpected)
        m_unexpected << QStringLiteral("a box no step expects: ") + text;
    modal->close();
    if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
}

void CHostDialogWatcher::Watchdog()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_isEnding) {
        if (m_step.isEmpty()) {
            m_changed.wait(lock);
            continue;
        }
        const int number = m_stepNumber;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_timeoutMs + m_graceMs);
        m_changed.wait_until(lock, deadline, [&] { return m_isEnding || m_stepNumber != number; });
        if (m_isEnding || m_stepNumber != number)
            continue;
        // The step has overrun: it fails when it comes back, and the run ends through the
        // window's close as after any failed step, so what the window runs is stopped on the
        // handset. Only a step that does not come back at all ends the program here.
        m_overranStep = m_step;
        const auto last = std::chrono::steady_clock::now() + std::chrono::milliseconds(kGraceMs);
        m_changed.wait_until(lock, last, [&] { return m_isEnding || m_stepNumber != number; });
        if (m_isEnding || m_stepNumber != number)
            continue;
        const QByteArray line =
            QStringLiteral("QuilHost: step \"%1\": not done within %2 ms\n").arg(m_step).arg(m_timeoutMs).toLocal8Bit();
        // What the plug-in wrote before it hung tells where it hangs.
        hosttrace::TryFlush();
        std::fputs(line.constData(), stderr);
        std::fflush(stdout);
        std::fflush(stderr);
        _exit(m_exitCode);
    }
}

bool CHostDialogWatcher::HasOverrun()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return !m_overranStep.isEmpty();
}

bool CHostDialogWatcher::TakeOverrun()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const bool overran = !m_overranStep.isEmpty();
    m_overranStep.clear();
    return overran;
}
