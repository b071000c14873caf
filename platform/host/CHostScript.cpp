#include "CHostScript.h"
#include "HostTrace.h"

#include "CHostDialogWatcher.h"
#include "CHostReadWork.h"
#include "CHostStallProbe.h"
#include "CHostTextCheck.h"
#include "CHostTarget.h"
#include "CHostUserSteps.h"
#include "HostScreenshot.h"
#include "CPluginCatalog.h"
#include "QuilSimControl.h"
#include "common/AtomicFileWrite.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMessageBox>
#include <QPixmap>
#include <QTextStream>
#include <QTimer>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>

namespace {

// How long a check-text step waits for the window system to give a window the room its layout
// asked for.
constexpr int kRoomWaitMs = 2000;

// The trace lines collected so far go first: the host's own lines keep their place among them.
QTextStream& Out()
{
    hosttrace::Flush();
    static QTextStream out(stdout);
    return out;
}

QTextStream& Err()
{
    hosttrace::Flush();
    static QTextStream err(stderr);
    return err;
}

// What the host's own window loads before a person opens a plug-in from it (the font database,
// the style, the paint engine): loaded here when the scripted run has no host window, so that
// the stall probe sees the plug-in's work and not the host's start.
void LoadWhatTheHostWindowLoads()
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("QuilHost")));
    auto* tree = new QTreeWidget;
    tree->addTopLevelItem(new QTreeWidgetItem(QStringList{QStringLiteral("QuilHost")}));
    layout->addWidget(tree);
    layout->addWidget(new QPushButton(QStringLiteral("QuilHost")));
    window.setStyleSheet(QStringLiteral("QLabel { color: black; }"));
    window.grab();
}

int Fail(int code, const QString& message)
{
    Err() << "QuilHost: " << message << Qt::endl;
    return code;
}

}  // namespace

const QList<SHostExitCode>& CHostScript::ExitCodes()
{
    static const QList<SHostExitCode> codes = {
        {kOk, "all went well"},
        {kUsage, "usage: an unknown option or step, or a step without what it needs"},
        {kConnectFailed, "the target did not connect (or its profile file does not exist)"},
        {kNoSuchPlugin, "no such plug-in (the names there are printed), or it cannot be loaded"},
        {kRefused, "the plug-in does not support the target (its reason is printed)"},
        {kInitFailed, "the window did not finish its init, or reported problems"},
        {kScreenshotFailed, "the screenshot could not be written"},
        {kStepFailed, "a step failed (the step and the reason are printed)"},
        {kTextCut, "--check-text found a cut text"},
        {kStalled, "a part of the run stalled the window longer than --stall-limit"},
        {kNoDisplay, "the window system could not start: no display the host may use (QT_QPA_PLATFORM=offscreen needs none)"},
    };
    return codes;
}

CHostScript::CHostScript(CHostTarget* target, CPluginCatalog* catalog, SHostScriptOptions options)
    : m_target(target), m_catalog(catalog), m_options(std::move(options))
{
}

CHostScript::~CHostScript() = default;

int CHostScript::Run()
{
    if (m_options.maxStall || m_options.stallLimitMs >= 0) {
        // A person's run shows the host's own window before any plug-in, and so loads what the
        // windowing system needs once per program (under X its OpenGL integration, some 50 ms on
        // the GUI thread) before a plug-in window opens. The scripted run shows no window of its
        // own: a run that measures the plug-in's stalls makes a native window here, never shown,
        // so the figures are what the plug-in costs a person.
        QWidget first;
        first.setAttribute(Qt::WA_DontShowOnScreen);
        first.winId();
        m_stallProbe = std::make_unique<CHostStallProbe>();
    }
    int code = RunSteps();
    // The figures are the plug-in's work up to the end of the steps; the close that ends a --quit
    // run comes after them.
    const qint64 longest = m_stallProbe ? m_stallProbe->LongestStallMs() : 0;
    const qint64 mostWork = m_stallProbe ? m_stallProbe->MostWorkMs() : 0;
    if (code == kOk && EndsAfterRun())
        code = CloseAtQuit();
    else if (code != kOk)
        CloseAfterFailure();
    if (m_stallProbe) {
        Out() << "Most GUI work without a break: " << mostWork << " ms" << Qt::endl;
        Out() << "Longest GUI stall: " << longest << " ms" << Qt::endl;
        // Every part of the run is judged, the ones a stall-from-here closed too.
        const qint64 worst = std::max(longest, m_worstEarlierStallMs);
        if (code == kOk && m_options.stallLimitMs >= 0 && worst > m_options.stallLimitMs)
            code = Fail(kStalled, QStringLiteral("the window stalled %1 ms%2, more than the limit of %3 ms")
                                      .arg(worst)
                                      .arg(worst > longest ? QStringLiteral(" before a stall-from-here") : QString())
                                      .arg(m_options.stallLimitMs));
    }
    return code;
}

QString CHostScript::MisplacedStep() const
{
    for (const QString& step : m_options.steps)
        if (step.section(QLatin1Char(' '), 0, 0) == QLatin1String("stall-from-here") && !m_options.maxStall &&
            m_options.stallLimitMs < 0)
            return step;
    return QString();
}

int CHostScript::CloseAtQuit()
{
    // A person ends the work by closing the window: its close flow runs before the host goes.
    if (!m_window || !m_window->isVisible())
        return kOk;
    CHostUserSteps closing(m_window, [this] { return m_catalog->At(m_pluginIndex).isBusy; },
                           [](const QString&, QString*) { return true; }, m_options.timeoutMs);
    QString error;
    if (!closing.Run({QStringLiteral("close")}, &error))
        return Fail(kStepFailed, error);
    Out() << "Window closed" << Qt::endl;
    return kOk;
}

void CHostScript::CloseAfterFailure()
{
    // A failed run ends too, and what the window runs on the handset is stopped as at any end:
    // the window is closed here, where the boxes of its close flow are printed and closed,
    // rather than on the host's way out, where a box would wait for a person. The run keeps its
    // own failure.
    QWidget* window = m_window ? m_window.data() : FindPluginWindow();
    if (!window || !window->isVisible() || m_pluginIndex < 0)
        return;
    CHostUserSteps closing(window, [this] { return m_catalog->At(m_pluginIndex).isBusy; },
                           [](const QString&, QString*) { return true; }, m_options.timeoutMs);
    QString error;
    if (!closing.Run({QStringLiteral("close")}, &error))
        Err() << "QuilHost: closing the window after the failure: " << error << Qt::endl;
}

int CHostScript::RunSteps()
{
    QString error;
    if (const QString unknown = CHostUserSteps::FirstUnknown(m_options.steps); !unknown.isEmpty())
        return Fail(kUsage, QStringLiteral("unknown step \"%1\"").arg(unknown));
    if (const QString malformed = CHostUserSteps::FirstMalformed(m_options.steps); !malformed.isEmpty())
        return Fail(kUsage, malformed.section(QLatin1Char(' '), 0, 0) == QLatin1String("drag")
                                ? QStringLiteral("step \"%1\" needs a widget and four pixels: X1 Y1 X2 Y2").arg(malformed)
                                : QStringLiteral("step \"%1\" needs a row count (a whole number)").arg(malformed));
    if (const QString step = MisplacedStep(); !step.isEmpty())
        return Fail(kUsage, QStringLiteral("step \"%1\" needs --max-stall or --stall-limit").arg(step));
    if (m_target->Connect(&error) != 0)
        return Fail(kConnectFailed, error);
    Out() << "Target connected" << Qt::endl;

    for (const QString& line : m_catalog->Scan(m_options.pluginDir))
        Out() << "Skipped " << line << Qt::endl;
    const int index = m_catalog->Find(m_options.pluginName);
    if (index < 0)
        return Fail(kNoSuchPlugin, QStringLiteral("no plug-in named \"%1\" in %2 (its plug-ins: %3)")
                                       .arg(m_options.pluginName, m_options.pluginDir,
                                            m_catalog->Names().join(QStringLiteral(", "))));
    m_pluginIndex = index;
    const SHostPlugin& entry = m_catalog->At(index);
    Out() << "Found \"" << entry.name << "\" (type " << entry.type << ", version " << entry.version << ")"
          << Qt::endl;

    m_windowsBefore = QApplication::topLevelWidgets();
    // The probe watches the plug-in from the moment its object exists: it opens its window, starts
    // its init flow, reads, writes and runs.
    if (m_stallProbe) {
        if (!m_catalog->Instantiate(index, &error))
            return Fail(kNoSuchPlugin, error);
        LoadWhatTheHostWindowLoads();
        m_stallProbe->Start();
    }
    QStringList steps = m_options.steps;
    while (!m_catalog->Open(index, m_target, &error)) {
        if (!m_catalog->At(index).plugin)
            return Fail(kNoSuchPlugin, error);
        // A person whose plug-in declines the handset plugs in the next one the steps bring and
        // opens the plug-in again: the steps of the declined handset, which has no window, are
        // passed over. Without a next handset the refusal ends the run.
        int swap = -1;
        for (int i = 0; i + 1 < steps.size() && swap < 0; ++i)
            if (steps.at(i).section(QLatin1Char(' '), 0, 0) == QLatin1String("handset") &&
                steps.at(i + 1) == QLatin1String("reset"))
                swap = i;
        if (swap < 0)
            return Fail(kRefused, error);
        Out() << "Refused: " << error << Qt::endl;
        QString why;
        if (!RunHostStep(index, steps.at(swap), &why))
            return Fail(kStepFailed, QStringLiteral("step \"%1\": %2").arg(steps.at(swap), why));
        // The box steps that lead the steps are about the window that opens now.
        QStringList leading;
        for (const QString& step : steps) {
            const QString verb = step.section(QLatin1Char(' '), 0, 0);
            if (verb != QLatin1String("expect-box") && verb != QLatin1String("allow-box"))
                break;
            leading << step;
        }
        steps = leading + steps.mid(swap + 2);
        m_catalog->Reset(index);
        m_catalog->Hide(index);
        Out() << "Reset \"" << entry.name << "\"" << Qt::endl;
    }
    Out() << "Opened \"" << entry.name << "\"" << Qt::endl;
    FollowStatus(FindPluginWindow());

    QWidget* window = nullptr;
    if (m_options.waitInit || m_options.checkText || !m_options.screenshot.isEmpty() || !m_options.steps.isEmpty()) {
        const bool ready = WaitForInit(index, &window);
        // Leading expect-box steps are about the boxes the plug-in showed while it started;
        // leading allow-box steps take such a box when there is one (a plug-in whose pages are
        // not all there on every target) and are passed over when there is none.
        while (!steps.isEmpty()) {
            const QString verb = steps.first().section(QLatin1Char(' '), 0, 0);
            if (verb != QLatin1String("expect-box") && verb != QLatin1String("allow-box"))
                break;
            const QString text = steps.first().section(QLatin1Char(' '), 1);
            int found = -1;
            for (int i = 0; i < m_boxes.size() && found < 0; ++i)
                if (m_boxes.at(i).contains(text))
                    found = i;
            if (found < 0 && verb == QLatin1String("expect-box"))
                break;
            if (found >= 0)
                Out() << "Box at start: " << m_boxes.takeAt(found) << Qt::endl;
            steps.removeFirst();
        }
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
    m_window = window;
    if (!steps.isEmpty()) {
        if (!window)
            return Fail(kStepFailed, QStringLiteral("\"%1\" shows no window for its steps").arg(entry.name));
        const auto photograph = [this, window](const QString& file, QString* why) {
            return Photograph(window, file, why);
        };
        CHostUserSteps userSteps(window, [this, index] { return m_catalog->At(index).isBusy; }, photograph,
                             m_options.timeoutMs);
        userSteps.SetHostAction([this, index](const QString& step, QString* why) {
            return RunHostStep(index, step, why);
        });
        std::unique_ptr<CHostReadWork> readWork;
        if (m_options.readWork) {
            readWork = std::make_unique<CHostReadWork>([this, index] { return m_catalog->At(index).isBusy; });
            userSteps.SetReadWork(readWork.get());
        }
        if (!userSteps.Run(steps, &error))
            return Fail(kStepFailed, error);
        Out() << "Steps done" << Qt::endl;
        // A close step may have taken the window away.
        window = m_window;
    }
    if (!m_options.screenshot.isEmpty()) {
        if (!window)
            return Fail(kScreenshotFailed, QStringLiteral("\"%1\" shows no window").arg(entry.name));
        if (QString why; !Photograph(window, m_options.screenshot, &why))
            return Fail(kScreenshotFailed, why);
    }
    if (m_options.checkText) {
        if (!window)
            return Fail(kTextCut, QStringLiteral("\"%1\" shows no window to check").arg(entry.name));
        if (const int cut = CheckText(window); cut > 0)
            return Fail(kTextCut, QStringLiteral("%1 texts of \"%2\" are cut").arg(cut).arg(entry.name));
    }
    return kOk;
}

int CHostScript::CheckText(QWidget* window)
{
    const QStringList cut = CHostTextCheck::CheckPages(window);
    for (const QString& line : cut)
        Out() << "Cut text: " << line << Qt::endl;
    if (cut.isEmpty())
        Out() << "No text cut" << Qt::endl;
    return static_cast<int>(cut.size());
}

bool CHostScript::RunHostStep(int index, const QString& step, QString* error)
{
    if (step.section(QLatin1Char(' '), 0, 0) == QLatin1String("stall-from-here")) {
        // What comes next is measured alone: the window's opening no longer counts.
        if (!m_stallProbe) {
            *error = QStringLiteral("it needs --max-stall or --stall-limit");
            return false;
        }
        // The steps before it are measured on their own too: a run can time each page it raises.
        Out() << "Most GUI work without a break until here: " << m_stallProbe->MostWorkMs() << " ms" << Qt::endl;
        Out() << "Longest GUI stall until here: " << m_stallProbe->LongestStallMs() << " ms" << Qt::endl;
        m_worstEarlierStallMs = std::max(m_worstEarlierStallMs, m_stallProbe->LongestStallMs());
        m_stallProbe->Start();
        Out() << "Stalls counted from here" << Qt::endl;
        return true;
    }
    if (step.section(QLatin1Char(' '), 0, 0) == QLatin1String("journal-note")) {
        // A script's mark between the calls of two of its parts; the window is left as it is.
        const QString text = step.section(QLatin1Char(' '), 1).trimmed();
        if (text.isEmpty()) {
            *error = QStringLiteral("it names no text");
            return false;
        }
        quilsim::NoteInJournalFile(text.toStdString());
        return true;
    }
    if (step.section(QLatin1Char(' '), 0, 0) == QLatin1String("list-held"))
        return ListHeld(step.section(QLatin1Char(' '), 1).trimmed(), error);
    if (step.section(QLatin1Char(' '), 0, 0) == QLatin1String("check-text")) {
        // The check of --check-text at this point of the run: the pages as the steps before left them.
        if (!m_window) {
            *error = QStringLiteral("no window is open to check");
            return false;
        }
        // A window whose layout has just asked for more room is checked once the window system has
        // given it that room, as a person sees it a moment later.
        QElapsedTimer waited;
        waited.start();
        const auto hasItsRoom = [this] {
            const QLayout* layout = m_window->layout();
            const QSize needs = layout ? layout->totalMinimumSize() : m_window->minimumSize();
            return m_window->size().expandedTo(needs) == m_window->size();
        };
        while (!hasItsRoom() && waited.elapsed() < kRoomWaitMs)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        if (const int cut = CheckText(m_window); cut > 0) {
            *error = QStringLiteral("%1 texts are cut").arg(cut);
            return false;
        }
        return true;
    }
    if (step.section(QLatin1Char(' '), 0, 0) == QLatin1String("reset")) {
        // A person presses Reset, Hide and Open: shown again, the plug-in builds its pages for
        // the handset now connected.
        m_catalog->Reset(index);
        m_catalog->Hide(index);
        Out() << "Reset \"" << m_catalog->At(index).name << "\"" << Qt::endl;
        return m_catalog->Open(index, m_target, error);
    }
    // Another handset: what a person does by hand (disconnect, plug the other one in, connect);
    // the simulated target plays the new handset from the profile.
    const QString profile = step.section(QLatin1Char(' '), 1);
    if (profile.isEmpty()) {
        *error = QStringLiteral("it names no profile");
        return false;
    }
    if (m_target->Disconnect(error) != 0)
        return false;
    std::string why;
    if (!quilsim::LoadProfile(profile.toStdString(), &why)) {
        *error = QStringLiteral("the profile %1 cannot be used: %2").arg(profile, QString::fromStdString(why));
        return false;
    }
    if (m_target->Connect(error) != 0)
        return false;
    Out() << "Target connected with " << profile << Qt::endl;
    return true;
}

bool CHostScript::ListHeld(const QString& label, QString* error)
{
    // What an edit and its Write left in the handset, read from the simulated target's own state
    // as a person would read the handset's memory: a record's bytes that changed, in runs, so a
    // script tells which field of which record an edit moved and what word it holds there.
    if (label.isEmpty() || label.contains(QLatin1Char('\t'))) {
        *error = QStringLiteral("it names no label (one without tabs)");
        return false;
    }
    const QString folder = qEnvironmentVariable("QUIL_SIM_STATE");
    if (folder.isEmpty()) {
        *error = QStringLiteral("the simulated target keeps no state folder (QUIL_SIM_STATE)");
        return false;
    }
    const quilsim::HeldState held = quilsim::ReadHeldState(folder.toStdString());
    QTextStream& out = Out();
    const auto hex = [](const std::string& bytes, std::size_t from, std::size_t to) {
        return QByteArray(bytes.data() + from, int(to - from)).toHex();
    };
    for (const auto& [name, data] : held.records) {
        const auto was = m_heldRecords.find(name);
        const std::string old = was == m_heldRecords.end() ? std::string() : was->second;
        if (old == data)
            continue;
        // A new record, or one of another size, is given whole.
        const bool isWhole = old.size() != data.size();
        std::size_t at = 0;
        while (at < data.size()) {
            if (!isWhole && old[at] == data[at]) {
                ++at;
                continue;
            }
            std::size_t end = at + 1;
            while (end < data.size() && (isWhole || old[end] != data[end]))
                ++end;
            out << "Held\t" << label << '\t' << QString::fromStdString(name) << '\t' << data.size() << '\t' << at << '\t'
                << hex(data, at, end) << Qt::endl;
            at = end;
        }
    }
    for (const auto& [key, text] : held.values) {
        const auto was = m_heldValues.find(key);
        if (was == m_heldValues.end() || was->second != text)
            out << "HeldValue\t" << label << '\t' << QString::fromStdString(key) << '\t' << QString::fromStdString(text)
                << Qt::endl;
    }
    out << "Held\t" << label << Qt::endl;
    m_heldRecords = held.records;
    m_heldValues = held.values;
    return true;
}

bool CHostScript::Photograph(QWidget* window, const QString& file, QString* why)
{
    // The picture is the host's work, not the plug-in's: the stall probe leaves it out. The layouts
    // still due are the window's own work, so they are done before the pause.
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    if (m_stallProbe)
        m_stallProbe->Pause();
    const bool written = PhotographNow(window, file, why);
    if (m_stallProbe)
        m_stallProbe->Resume();
    return written;
}

bool CHostScript::PhotographNow(QWidget* window, const QString& file, QString* why)
{
    // As a person sees it a moment later: with the layouts that are due done.
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    const QPixmap picture = window->grab();
    // Encoded in memory and written beside the path, then renamed over it: a link planted at the
    // path is replaced by the picture, never followed.
    // A folder named for the picture that is not there yet is made, as for every output.
    const QByteArray png = hostshot::EncodePng(picture);
    QString reason;
    if (png.isEmpty())
        reason = QStringLiteral("the window gave no picture");
    else if (QuilMakeFolderOf(file, &reason))
        QuilWriteFileAtomically(file, png, &reason);
    if (!reason.isEmpty()) {
        *why = QStringLiteral("cannot write the screenshot %1: %2").arg(file, reason);
        return false;
    }
    Out() << "Screenshot " << file << " " << picture.width() << "x" << picture.height() << Qt::endl;
    return true;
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

void CHostScript::FollowStatus(QWidget* window)
{
    // A message the window shows only for a moment (one the next step of its start replaces at
    // once) stays in the output.
    if (!window || m_statusFollowed.contains(window))
        return;
    m_statusFollowed.append(window);
    if (auto* bar = window->findChild<QStatusBar*>()) {
        if (!bar->currentMessage().isEmpty())
            Out() << "Status " << bar->currentMessage() << Qt::endl;
        QObject::connect(bar, &QStatusBar::messageChanged, bar, [](const QString& text) {
            if (!text.isEmpty())
                Out() << "Status " << text << Qt::endl;
        });
    }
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
            m_boxes.append(CHostDialogWatcher::BoxText(modal));
            modal->close();
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            return;
        }
        const SHostPlugin& entry = m_catalog->At(index);
        QWidget* found = FindPluginWindow();
        FollowStatus(found);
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
