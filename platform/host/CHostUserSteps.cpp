#include "CHostUserSteps.h"

#include "CHostDialogWatcher.h"
#include "CHostScript.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QDoubleSpinBox>
#include <QLocale>
#include <QSpinBox>
#include <QStatusBar>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QEventLoop>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QTextStream>
#include <QTimer>

namespace {

const QStringList kVerbs = {QStringLiteral("edit"),      QStringLiteral("type"),      QStringLiteral("click"),
                            QStringLiteral("press"),     QStringLiteral("wait-busy"), QStringLiteral("wait-idle"),
                            QStringLiteral("expect"),    QStringLiteral("shot"),      QStringLiteral("shot-busy"),
                            QStringLiteral("expect-box"), QStringLiteral("file"),    QStringLiteral("answer-file"),
                            QStringLiteral("choose"),    QStringLiteral("edit-tree"), QStringLiteral("expect-tree"),
                            QStringLiteral("menu"),      QStringLiteral("clipboard"), QStringLiteral("expect-clipboard"),
                            QStringLiteral("page"),      QStringLiteral("set"),       QStringLiteral("expect-status"),
                            QStringLiteral("expect-cell"), QStringLiteral("expect-any"), QStringLiteral("expect-rows"),
                            QStringLiteral("handset"),   QStringLiteral("reset"),     QStringLiteral("stall-from-here"),
                            QStringLiteral("drag"),      QStringLiteral("list-pages")};

QString VerbOf(const QString& step)
{
    return step.section(QLatin1Char(' '), 0, 0);
}

}  // namespace

CHostUserSteps::CHostUserSteps(QWidget* window, std::function<bool()> isBusy, Photographer photograph, int timeoutMs)
    : m_window(window), m_isBusy(std::move(isBusy)), m_photograph(std::move(photograph)), m_timeoutMs(timeoutMs)
{
}

QString CHostUserSteps::FirstUnknown(const QStringList& steps)
{
    // "allow-box" is taken by the host at the head of the list only (the boxes of the start).
    bool leading = true;
    for (const QString& step : steps) {
        const QString verb = step.section(QLatin1Char(' '), 0, 0);
        if (verb == QLatin1String("allow-box") && leading)
            continue;
        leading = leading && verb == QLatin1String("expect-box");
        if (!kVerbs.contains(verb))
            return step;
    }
    return QString();
}

QString CHostUserSteps::FirstMalformed(const QStringList& steps)
{
    for (const QString& step : steps) {
        if (VerbOf(step) == QLatin1String("drag")) {
            // A widget and four whole numbers: where the press and the release are.
            const QStringList parts = step.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            bool numbers = parts.size() == 6;
            for (int i = 2; numbers && i < 6; ++i)
                parts.at(i).toInt(&numbers);
            if (!numbers)
                return step;
            continue;
        }
        if (VerbOf(step) != QLatin1String("expect-rows"))
            continue;
        bool isNumber = false;
        const int rows = step.section(QLatin1Char(' '), 2, 2).toInt(&isNumber);
        if (!isNumber || rows < 0 || !step.section(QLatin1Char(' '), 3).isEmpty())
            return step;
    }
    return QString();
}

bool CHostUserSteps::Run(const QStringList& steps, QString* error)
{
    CHostDialogWatcher watcher(m_timeoutMs, CHostScript::kStepFailed);
    m_watcher = &watcher;
    QList<int> metBoxes;  // the expect-box steps whose box has come and gone
    bool isDone = true;
    for (int i = 0; i < steps.size() && isDone; ++i) {
        const QString& step = steps[i];
        // A box opened by this step, or while it waits, is the one the expect-box steps right
        // after it (or this one) are about.
        QList<QPair<int, QString>> expected;
        for (int j = VerbOf(step) == QLatin1String("expect-box") ? i : i + 1;
             j < steps.size() && VerbOf(steps[j]) == QLatin1String("expect-box"); ++j) {
            if (!metBoxes.contains(j))
                expected << qMakePair(j, steps[j].section(QLatin1Char(' '), 1));
        }
        watcher.BeginStep(step, expected);
        const bool isDialogStep = VerbOf(step) == QLatin1String("expect-box") || VerbOf(step) == QLatin1String("file") ||
                                  VerbOf(step) == QLatin1String("answer-file");
        isDone = isDialogStep ? RunDialogStep(i, step, &metBoxes, error) : RunOne(step, error);
        // Boxes the step's last moments opened are caught before it is judged.
        QApplication::processEvents();
        watcher.EndStep();
        metBoxes << watcher.TakeMetExpectations();
        const QStringList unexpected = watcher.TakeUnexpected();
        if (isDone && !unexpected.isEmpty()) {
            *error = QStringLiteral("the plug-in opened %1").arg(unexpected.join(QStringLiteral("; ")));
            isDone = false;
        }
        if (!isDone)
            *error = QStringLiteral("step \"%1\": %2").arg(step, *error);
    }
    m_watcher = nullptr;
    return isDone;
}

void CHostUserSteps::SettleLayout() const
{
    // A layout run can post further requests (nested layouts, size hints that changed), so a
    // few rounds; the window's own layout is then brought up to date at once.
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    if (m_window->layout())
        m_window->layout()->activate();
}

bool CHostUserSteps::RunDialogStep(int index, const QString& step, QList<int>* metBoxes, QString* error)
{
    const QString argument = step.section(QLatin1Char(' '), 1);
    if (argument.isEmpty()) {
        *error = QStringLiteral("it names nothing");
        return false;
    }
    if (VerbOf(step) == QLatin1String("file") || VerbOf(step) == QLatin1String("answer-file")) {
        m_watcher->AnswerNextFileDialog(QFileInfo(argument).absoluteFilePath());
        return true;
    }
    if (!WaitUntil([&] {
            *metBoxes << m_watcher->TakeMetExpectations();
            return metBoxes->contains(index);
        })) {
        *error = QStringLiteral("no box holding \"%1\" appeared within %2 ms").arg(argument).arg(m_timeoutMs);
        return false;
    }
    return true;
}

QWidget* CHostUserSteps::Find(const QString& name, QString* error) const
{
    QWidget* scope = m_page ? m_page.data() : m_window;
    QWidget* widget = scope->findChild<QWidget*>(name);
    if (!widget)
        *error = QStringLiteral("the window has no widget named %1").arg(name);
    return widget;
}

bool CHostUserSteps::WaitUntil(const std::function<bool()>& done) const
{
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    bool isDone = done();
    // The plug-in's answers come queued from its worker threads: its state is read again
    // whenever the event loop has run for a moment.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        isDone = done();
        if (isDone || clock.elapsed() > m_timeoutMs)
            loop.quit();
    });
    if (!isDone) {
        poll.start(20);
        loop.exec();
    }
    return isDone;
}

namespace {

QString TextOf(QWidget* widget)
{
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->text();
    if (auto* field = qobject_cast<QLineEdit*>(widget))
        return field->text();
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return button->text();
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        return combo->currentText();
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget))
        return spin->text();
    return widget->property("text").toString();
}

}  // namespace

bool CHostUserSteps::RunOne(const QString& step, QString* error)
{
    const QString verb = step.section(QLatin1Char(' '), 0, 0);
    if (verb == QLatin1String("handset") || verb == QLatin1String("reset") || verb == QLatin1String("stall-from-here")) {
        if (!m_hostAction) {
            *error = QStringLiteral("this host runs no host steps");
            return false;
        }
        if (!m_hostAction(step, error))
            return false;
        // The window stays disabled while it builds its pages again.
        if (verb == QLatin1String("reset") && !WaitUntil([this] { return m_window->isEnabled() && !m_isBusy(); })) {
            *error = QStringLiteral("the plug-in was still busy after %1 ms").arg(m_timeoutMs);
            return false;
        }
        return true;
    }
    if (verb == QLatin1String("list-pages")) {
        // One line per page, in the window's order: its object name and, for a page that moves
        // calibration data, each exchange with its button ("Read=m_btnUpload"), ":off" after a
        // button the page keeps disabled (an exchange this handset does not offer).
        QTextStream out(stdout);
        for (const QDockWidget* page : m_window->findChildren<QDockWidget*>()) {
            QStringList line = {QStringLiteral("Page"), page->objectName()};
            for (const QString& exchange : page->property("exchangeButtons").toStringList()) {
                const auto* button = page->findChild<QAbstractButton*>(exchange.section(QLatin1Char('='), 1));
                line << (button && !button->isEnabled() ? exchange + QStringLiteral(":off") : exchange);
            }
            out << line.join(QLatin1Char(' ')) << Qt::endl;
        }
        return true;
    }
    if (verb == QLatin1String("edit")) {
        bool isRow = false;
        bool isColumn = false;
        const int row = step.section(QLatin1Char(' '), 2, 2).toInt(&isRow);
        const int column = step.section(QLatin1Char(' '), 3, 3).toInt(&isColumn);
        const QString text = step.section(QLatin1Char(' '), 4);
        auto* table = qobject_cast<QTableWidget*>(Find(step.section(QLatin1Char(' '), 1, 1), error));
        if (!table) {
            if (error->isEmpty())
                *error = QStringLiteral("not a table");
            return false;
        }
        // A cell that holds a widget (a spin box, a line field) is typed into as a person does.
        QWidget* cellWidget = isRow && isColumn ? table->cellWidget(row, column) : nullptr;
        if (cellWidget && table->isEnabled() && cellWidget->isEnabled()) {
            QWidget* target = cellWidget;
            if (auto* spin = qobject_cast<QAbstractSpinBox*>(cellWidget))
                target = spin->findChild<QLineEdit*>();
            auto* field = qobject_cast<QLineEdit*>(target);
            if (!field) {
                *error = QStringLiteral("the cell's widget takes no text");
                return false;
            }
            table->scrollTo(table->model()->index(row, column));
            field->setFocus();
            field->selectAll();
            QTest::keyClicks(field, text, Qt::NoModifier, 20);
            QTest::keyClick(field, Qt::Key_Return);
            QApplication::processEvents();
            return true;
        }
        if (!isRow || !isColumn || !table->item(row, column) || !table->isEnabled()) {
            *error = QStringLiteral("no enabled cell there");
            return false;
        }
        table->scrollToItem(table->item(row, column));
        table->editItem(table->item(row, column));
        // Editors of earlier edits are hidden until they go: the open one is the visible one.
        QLineEdit* editor = nullptr;
        for (QLineEdit* field : table->viewport()->findChildren<QLineEdit*>()) {
            if (field->isVisible())
                editor = field;
        }
        // A list cell's editor is a drop-down: the text is picked from it, as a person does.
        QComboBox* list = nullptr;
        for (QComboBox* box : table->viewport()->findChildren<QComboBox*>()) {
            if (box->isVisible())
                list = box;
        }
        if (list && !list->isEditable()) {
            const int index = list->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
            if (index < 0) {
                QTest::keyClick(list, Qt::Key_Escape);
                *error = QStringLiteral("the cell's list offers no \"%1\"").arg(text);
                return false;
            }
            list->setCurrentIndex(index);
            emit list->activated(index);
            QTest::keyClick(list, Qt::Key_Return);
            QApplication::processEvents();
            return true;
        }
        if (!editor) {
            *error = QStringLiteral("the cell opens no editor");
            return false;
        }
        QTest::keyClicks(editor, text, Qt::NoModifier, 20);
        QTest::keyClick(editor, Qt::Key_Return);
        // The view commits and closes the editor queued.
        QApplication::processEvents();
        return true;
    }
    if (verb == QLatin1String("type")) {
        auto* field = qobject_cast<QLineEdit*>(Find(step.section(QLatin1Char(' '), 1, 1), error));
        if (!field) {
            if (error->isEmpty())
                *error = QStringLiteral("not a line field");
            return false;
        }
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, step.section(QLatin1Char(' '), 2), Qt::NoModifier, 20);
        return true;
    }
    if (verb == QLatin1String("click") || verb == QLatin1String("press")) {
        auto* button = qobject_cast<QAbstractButton*>(Find(step.section(QLatin1Char(' '), 1, 1), error));
        if (!button) {
            if (error->isEmpty())
                *error = QStringLiteral("not a button");
            return false;
        }
        if (!button->isEnabled()) {
            *error = QStringLiteral("the button is disabled");
            return false;
        }
        QTest::mouseClick(button, Qt::LeftButton);
        if (verb == QLatin1String("click") && !WaitUntil([this] { return !m_isBusy(); })) {
            *error = QStringLiteral("the plug-in stayed busy");
            return false;
        }
        return true;
    }
    if (verb == QLatin1String("drag")) {
        // Press, move and release with the left button, in the widget's own pixels.
        QWidget* widget = Find(step.section(QLatin1Char(' '), 1, 1), error);
        if (!widget)
            return false;
        if (!widget->isEnabled()) {
            *error = QStringLiteral("the widget is disabled");
            return false;
        }
        const QStringList parts = step.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const QPoint from(parts.at(2).toInt(), parts.at(3).toInt());
        const QPoint to(parts.at(4).toInt(), parts.at(5).toInt());
        QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseMove(widget, to);
        QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, to);
        QApplication::processEvents();
        return true;
    }
    if (verb == QLatin1String("wait-busy") || verb == QLatin1String("wait-idle")) {
        const bool busy = verb == QLatin1String("wait-busy");
        if (!WaitUntil([&] { return m_isBusy() == busy; })) {
            *error = QStringLiteral("not reached within %1 ms").arg(m_timeoutMs);
            return false;
        }
        return true;
    }
    if (verb == QLatin1String("shot") || verb == QLatin1String("shot-busy")) {
        // Signals from the plug-in's threads are queued to this thread, so nothing changes
        // between this check and the picture.
        if (verb == QLatin1String("shot-busy") && !m_isBusy()) {
            *error = QStringLiteral("the plug-in is no longer busy");
            return false;
        }
        SettleLayout();
        return m_photograph(step.section(QLatin1Char(' '), 1), error);
    }
    if (verb == QLatin1String("expect")) {
        QWidget* widget = Find(step.section(QLatin1Char(' '), 1, 1), error);
        if (!widget)
            return false;
        const QString text = step.section(QLatin1Char(' '), 2);
        if (!WaitUntil([&] { return TextOf(widget).contains(text); })) {
            *error = QStringLiteral("it shows \"%1\"").arg(TextOf(widget));
            return false;
        }
        return true;
    }
    if (verb == QLatin1String("page")) {
        const QString name = step.section(QLatin1Char(' '), 1);
        QDockWidget* page = FindPage(name);
        if (!page) {
            *error = QStringLiteral("the window has no page named %1").arg(name);
            return false;
        }
        page->show();
        page->raise();
        m_page = page;
        SettleLayout();
        return true;
    }
    if (verb == QLatin1String("set"))
        return SetValue(step.section(QLatin1Char(' '), 1, 1), step.section(QLatin1Char(' '), 2), error);
    if (verb == QLatin1String("expect-status")) {
        auto* bar = m_window->findChild<QStatusBar*>();
        const QString text = step.section(QLatin1Char(' '), 1);
        if (!bar) {
            *error = QStringLiteral("the window has no status bar");
            return false;
        }
        if (!WaitUntil([&] { return bar->currentMessage().contains(text); })) {
            *error = QStringLiteral("the status bar shows \"%1\"").arg(bar->currentMessage());
            return false;
        }
        return true;
    }
    if (verb == QLatin1String("expect-cell") || verb == QLatin1String("expect-rows")) {
        auto* table = qobject_cast<QTableWidget*>(Find(step.section(QLatin1Char(' '), 1, 1), error));
        if (!table) {
            if (error->isEmpty())
                *error = QStringLiteral("not a table");
            return false;
        }
        if (verb == QLatin1String("expect-rows")) {
            const int rows = step.section(QLatin1Char(' '), 2, 2).toInt();
            if (!WaitUntil([&] { return table->rowCount() >= rows; })) {
                *error = QStringLiteral("the table has %1 rows").arg(table->rowCount());
                return false;
            }
            return true;
        }
        const int row = step.section(QLatin1Char(' '), 2, 2).toInt();
        const int column = step.section(QLatin1Char(' '), 3, 3).toInt();
        const QString text = step.section(QLatin1Char(' '), 4);
        auto cellText = [&] {
            if (QWidget* widget = table->cellWidget(row, column)) {
                if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget))
                    return spin->text();
                if (auto* field = qobject_cast<QLineEdit*>(widget))
                    return field->text();
                if (auto* label = qobject_cast<QLabel*>(widget))
                    return label->text();
                if (auto* combo = qobject_cast<QComboBox*>(widget))
                    return combo->currentText();
            }
            QTableWidgetItem* item = table->item(row, column);
            return item ? item->text() : QString();
        };
        if (!WaitUntil([&] { return cellText().contains(text); })) {
            *error = QStringLiteral("the cell shows \"%1\"").arg(cellText());
            return false;
        }
        return true;
    }
    if (verb == QLatin1String("expect-any")) {
        const QString text = step.section(QLatin1Char(' '), 1);
        if (!WaitUntil([&] { return AnyShows(text); })) {
            *error = QStringLiteral("no label, field or cell shows it");
            return false;
        }
        return true;
    }
    return RunWindowStep(step, error);
}

bool CHostUserSteps::SetValue(const QString& name, const QString& value, QString* error)
{
    QWidget* widget = Find(name, error);
    if (!widget)
        return false;
    if (!widget->isEnabled()) {
        *error = QStringLiteral("the widget is disabled");
        return false;
    }
    // A person clicks into the widget first: its focus-in handling runs as it would then.
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(2, widget->height() / 2));
    widget->setFocus(Qt::MouseFocusReason);
    bool ok = false;
    if (auto* spin = qobject_cast<QSpinBox*>(widget)) {
        const int v = QLocale::c().toInt(value, &ok);
        if (ok)
            spin->setValue(v);
    } else if (auto* decimal = qobject_cast<QDoubleSpinBox*>(widget)) {
        const double v = QLocale::c().toDouble(value, &ok);
        if (ok)
            decimal->setValue(v);
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        const int index = combo->findText(value);
        ok = index >= 0;
        if (ok)
            combo->setCurrentIndex(index);
    } else if (auto* check = qobject_cast<QCheckBox*>(widget)) {
        ok = value == QLatin1String("true") || value == QLatin1String("false");
        if (ok)
            check->setChecked(value == QLatin1String("true"));
    } else {
        *error = QStringLiteral("not a spin box, list or check box");
        return false;
    }
    if (!ok) {
        *error = QStringLiteral("it takes no \"%1\"").arg(value);
        return false;
    }
    QApplication::processEvents();
    return true;
}

QDockWidget* CHostUserSteps::FindPage(const QString& name) const
{
    const QList<QDockWidget*> pages = m_window->findChildren<QDockWidget*>();
    // The object name first, then the class, then the page's name toward its core (an RF page
    // carries it as the "pageName" property), then the tab caption.
    const std::function<bool(const QDockWidget*)> matches[] = {
        [&name](const QDockWidget* page) { return page->objectName() == name; },
        [&name](const QDockWidget* page) { return QLatin1String(page->metaObject()->className()) == name; },
        [&name](const QDockWidget* page) { return page->property("pageName").toString() == name; },
        [&name](const QDockWidget* page) { return page->windowTitle() == name; },
    };
    for (const auto& match : matches)
        for (QDockWidget* page : pages)
            if (match(page))
                return page;
    return nullptr;
}

namespace {

// Whether an item of the model below parent, or of its children, shows the text in a column.
bool ModelShows(const QAbstractItemModel* model, const QModelIndex& parent, const QString& text)
{
    for (int r = 0; r < model->rowCount(parent); ++r) {
        for (int c = 0; c < model->columnCount(parent); ++c)
            if (model->index(r, c, parent).data(Qt::DisplayRole).toString().contains(text))
                return true;
        const QModelIndex first = model->index(r, 0, parent);
        if (model->hasChildren(first) && ModelShows(model, first, text))
            return true;
    }
    return false;
}

}  // namespace

bool CHostUserSteps::AnyShows(const QString& text) const
{
    QWidget* scope = m_page ? m_page.data() : m_window;
    for (QWidget* widget : scope->findChildren<QWidget*>()) {
        if (!widget->isVisible())
            continue;
        // Tables, trees and lists: the texts of their items; a cell's own widget is a child
        // of the view and is looked at by itself.
        if (auto* view = qobject_cast<QAbstractItemView*>(widget)) {
            if (view->model() && ModelShows(view->model(), view->rootIndex(), text))
                return true;
            continue;
        }
        if (qobject_cast<QLabel*>(widget) || qobject_cast<QLineEdit*>(widget)) {
            if (TextOf(widget).contains(text))
                return true;
        } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget)) {
            if (spin->text().contains(text))
                return true;
        } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            if (combo->currentText().contains(text))
                return true;
        }
    }
    return false;
}
