#include "CHostUserSteps.h"

#include "CHostDialogWatcher.h"
#include "CHostReadWork.h"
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
#include <QPointF>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyle>
#include <memory>

#include <QAbstractItemDelegate>
#include <QStyleOptionButton>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QEventLoop>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPalette>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

// The one list of the steps: the parser knows a verb by it, and --help prints it.
const QList<SHostStepKind> kStepTable = {
    {"edit", "TABLE ROW COLUMN TEXT", "opens the cell's editor (or the spin box or field it holds), types the text, Enter"},
    {"type", "FIELD TEXT", "replaces a line field's text, typed key by key, and ends the typing"},
    {"click", "BUTTON", "clicks, then waits until the plug-in is no longer busy"},
    {"press", "BUTTON", "clicks and goes on at once (to watch what it started)"},
    {"wait-busy", "", "waits until the plug-in says it is busy"},
    {"wait-idle", "", "waits until the plug-in says it is no longer busy"},
    {"wait-on", "WIDGET", "waits until the widget is on (a Stop once the test it stops runs)"},
    {"expect", "WIDGET TEXT", "waits until the widget's text contains the text"},
    {"shot", "FILE", "photographs the window"},
    {"shot-busy", "FILE", "the same, failing when the plug-in is not busy then"},
    {"expect-box", "TEXT", "a box holding the text appears (during this step or the one before); printed and closed"},
    {"allow-box", "TEXT", "at the head of the steps only: takes such a box of the start when there is one"},
    {"file", "PATH", "answers the next file dialog with the path"},
    {"answer-file", "PATH", "the same as file"},
    {"cancel-file", "", "cancels the next file dialog, as a person who chose no file"},
    {"choose", "COMBO TEXT", "clicks the list, which opens its popup, and picks the item with the text there"},
    {"edit-tree", "TREE PATH TEXT",
     "clicks the value cell of the item reached by the column-0 texts of PATH (\"top/child/leaf\", in double "
     "quotes when it holds blanks), types the text and presses Enter, or picks it in its drop-down list"},
    {"expect-tree", "TREE PATH TEXT", "waits until that item's value reads the text (no text: it is empty)"},
    {"tick-tree", "TREE PATH",
     "opens the branches above the item, then clicks its check box (a tick set or cleared), as a person does; "
     "fails on an item that is hidden, disabled or has no check box"},
    {"select-tree", "TREE PATH", "opens the branches above the item, then clicks its text: it becomes the current item"},
    {"menu", "WIDGET ACTION",
     "opens the widget's context menu as a right click does (again where it did not stay open) and clicks the action"},
    {"clipboard", "TEXT", "puts the text on the clipboard"},
    {"expect-clipboard", "TEXT", "waits until the clipboard holds the text"},
    {"page", "PAGE", "raises the page (object name, class name or tab caption); later steps look inside it"},
    {"set", "WIDGET VALUE",
     "clicks into a spin box, types the value over what it shows key by key and presses Enter (where the box "
     "then holds another number, a line Set, the widget, the value and \"the page made it\" the one it holds, "
     "separated by tabs); picks a list's item of that text as choose does; clicks a check box to the state "
     "(true/false)"},
    {"would-set", "WIDGET VALUE",
     "prints a line Would-set, the widget, the value and taken, or why set would refuse it (hidden, disabled, no "
     "such item) or send another value (\"the page would make it\" the one), separated by tabs; the page keeps "
     "what it holds"},
    {"would-edit", "TABLE ROW COLUMN TEXT",
     "prints a line Would-edit, the table with the row and column, the text and taken, or why edit would refuse "
     "the cell (hidden, disabled, no cell there), separated by tabs; nothing is typed"},
    {"where", "WIDGET",
     "prints a line Where, the widget and its place on the screen (x, y, width, height), separated by tabs, once its "
     "tab is in front and its layout done: where a person's pointer goes"},
    {"wait-file", "PATH",
     "waits until the file exists: a script's word that what it does meanwhile (a person's keys and pointer on the "
     "screen) is done"},
    {"steps-from", "PATH",
     "prints a line Waiting PATH, waits until the file exists and runs the steps it holds (one a line) in its place: "
     "a script's answer to what the window printed before"},
    {"expect-status", "TEXT", "waits until the status bar's message contains the text"},
    {"expect-cell", "TABLE ROW COLUMN TEXT", "waits until the cell's text contains the text"},
    {"expect-any", "TEXT", "waits until a visible label, field, spin box, list, cell or tree item shows the text"},
    {"expect-rows", "TABLE N", "waits until the table has at least N rows"},
    {"drag", "WIDGET X1 Y1 X2 Y2", "presses the left button at (X1, Y1) of the widget, moves to (X2, Y2), releases"},
    {"close", "", "closes the window as a person does and waits for its close flow"},
    {"press-close", "BUTTON",
     "clicks and closes the window in the same turn, before any answer of what the click started; waits as close "
     "does"},
    {"list-pages", "",
     "prints a line per page of the window, with a calibration page's exchanges and their buttons, and after the line "
     "of a page whose test runs until stopped a line Test NAME with its Start and Stop, of a page whose measurement "
     "runs to its end a line Measure NAME with its Start, of a page whose commands send its boxes for the handset to "
     "keep a line Send NAME and their buttons"},
    {"list-selectors", "",
     "prints a line per list of the raised page that chooses its calibration data and a person can use: its object "
     "name, its current entry and its entries, separated by tabs"},
    {"list-cells", "[every|sent]",
     "prints a line per box of the raised page's calibration data a person can edit and per column of its tables "
     "(with every: per cell of its tables a person can type into; with sent: the boxes of what its commands send "
     "too): "
     "Cell, the page, the step that edits there without its text (a column's first cell a person can type into: edit "
     "TABLE ROW COLUMN; a spin box, list or check box: set WIDGET; a line field: type WIDGET) and what it shows, then "
     "what it takes (range MIN MAX for a spin box or a cell edited in a line field, with base BASE after it where it "
     "shows another base than ten, list "
     "and its entries for a list or check box; for a number place "
     "then ranges and the range list of its tool tip where that is more than its limits, and record-values where "
     "the box (or the cell's table) shows what its record keeps of an edit), separated by tabs"},
    {"list-values", "",
     "prints a line per shown box of the raised page's calibration data and per shown cell of its tables: Value, the "
     "page, the place (the box's object name, or TABLE ROW COLUMN) and what it shows (a list its current entry, a check "
     "box true or false), separated by tabs"},
    {"list-rows", "",
     "prints what the raised page shows of its calibration data beyond its values: a line Marks, the page and the "
     "fields it marks as keeping a value beyond their limits or lists (joined by \", \"), then a line per row of each "
     "of its tables: Row, the page, the table, the row, its label and a letter per column (e a cell a person can type "
     "into, - one that is off or takes no typing, . a hidden column; K and k for such cells drawn tinted), separated "
     "by tabs"},
    {"list-import-cover", "",
     "prints a line Cover, the raised calibration page, how many selections its lists offer, how many of them the "
     "Import's judge fills, the judge's budget, how many it leaves out, how many file entries the selections show "
     "(counted where some are left out, otherwise 0) and the entries only those left out show (joined by \", \"), "
     "separated by tabs"},
    {"list-page-selectors", "",
     "list-pages, then raises each page with an exchange in turn, as page does, and prints a line Selectors NAME "
     "followed by its list-selectors lines"},
    {"list-page-cells", "",
     "list-pages, then raises each page with an exchange in turn, as page does, and prints its list-cells lines"},
    {"read-pages", "",
     "raises each page with a Read in turn, as page does, clicks its Read and waits as click does, printing a line "
     "Read NAME (a Read the page keeps disabled is passed over)"},
    {"write-pages", "",
     "raises each page with a Write in turn, as page does, clicks its Write and waits as click does, printing a line "
     "Wrote NAME, the status bar's message the Write left and the boxes it opened (each printed and closed, joined "
     "by \" | \"), separated by tabs (a Write the page keeps disabled is passed over)"},
    {"import-pages", "FILE",
     "the same with the Import of each page, answering its file dialog with the file, printing a line Imported NAME, "
     "the status and the boxes as write-pages does"},
    {"export-pages", "FOLDER",
     "the same with the Export of each page, answering its file dialog with FOLDER/NAME.ini, printing a line "
     "Exported NAME, the status and the boxes as write-pages does"},
    {"measure-pages", "",
     "raises each page whose measurement runs to its end in turn, clicks its Start and waits as click does, printing "
     "a line Measured NAME"},
    {"expect-unmarked", "",
     "fails when the raised page keeps a value it read that its limits or lists do not take (its marked fields)"},
    {"handset", "PROFILE",
     "the host's own: Disconnect, the simulated target takes the profile, Connect; a plug-in that declines the "
     "handset the window opens on goes on to the first handset followed by reset"},
    {"reset", "", "the host's own: Reset, Hide and Open of the plug-in, waiting until it has built its pages"},
    {"stall-from-here", "",
     "the host's own (with --max-stall or --stall-limit): prints the figures so far and measures anew from here"},
    {"journal-note", "TEXT",
     "the host's own: a line # TEXT in the simulated target's journal file (QUIL_SIM_JOURNAL), after the calls "
     "that returned before it"},
    {"check-text", "",
     "the host's own: looks at every page as --check-text does, here, printing a line Cut text per cut text; a cut "
     "text fails the step"},
    {"list-held", "LABEL",
     "the host's own: prints what the simulated handset holds (its state folder, QUIL_SIM_STATE) otherwise than at "
     "the run's last list-held (at the first: than nothing): a line Held, the label, the record, its size in bytes, "
     "the offset and the bytes from there in hexadecimal per run of changed bytes, a line HeldValue, the label, the "
     "key and the text per changed value, and a line Held and the label"},
};

bool IsVerb(const QString& verb)
{
    for (const SHostStepKind& kind : kStepTable)
        if (verb == QLatin1String(kind.verb))
            return true;
    return false;
}

QString VerbOf(const QString& step)
{
    return step.section(QLatin1Char(' '), 0, 0);
}

}  // namespace

const QList<SHostStepKind>& CHostUserSteps::Kinds()
{
    return kStepTable;
}

QString CHostUserSteps::HelpText()
{
    QString text;
    for (const SHostStepKind& kind : kStepTable) {
        QString head = QStringLiteral("  ") + QLatin1String(kind.verb);
        if (*kind.arguments)
            head += QLatin1Char(' ') + QLatin1String(kind.arguments);
        text += head.leftJustified(34) + QLatin1Char(' ') + QLatin1String(kind.what) + QLatin1Char('\n');
    }
    return text;
}

void CHostUserSteps::TypeText(QWidget* widget, const QString& text)
{
    // Between two key events the window runs what the last one set going, as it does between a
    // person's keys: what was posted, and the objects it let go. It does not sit out a person's
    // pause: no page times its typing, and a pause of 20 ms before each press and each release
    // made a number's typing take a third of a second of a run, most of a sweep of edits.
    const auto settle = [] {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    // The test library's own typing knows ASCII keys only (any other character aborts it): a
    // character beyond them arrives as a key event that carries its text, as an input method's
    // does.
    for (const uint codePoint : text.toUcs4()) {
        for (const QTest::KeyAction action : {QTest::Press, QTest::Release}) {
            settle();
            if (codePoint < 0x80) {
                QTest::sendKeyEvent(action, widget, QTest::asciiToKey(char(codePoint)), char(codePoint), Qt::NoModifier,
                                    0);
                continue;
            }
            QTest::sendKeyEvent(action, widget, Qt::Key_unknown, QString::fromUcs4(&codePoint, 1), Qt::NoModifier, 0);
        }
    }
}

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
        if (!IsVerb(verb) || (verb == QLatin1String("allow-box") && !leading))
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

bool CHostUserSteps::Run(const QStringList& given, QString* error)
{
    CHostDialogWatcher watcher(m_timeoutMs, CHostScript::kStepFailed);
    m_watcher = &watcher;
    QList<int> metBoxes;  // the expect-box steps whose box has come and gone
    bool isDone = true;
    QStringList steps = given;
    for (int i = 0; i < steps.size() && isDone; ++i) {
        const QString step = steps[i];
        if (VerbOf(step) == QLatin1String("steps-from")) {
            isDone = TakeStepsFrom(step, i + 1, &steps, error);
            if (!isDone)
                *error = QStringLiteral("step \"%1\": %2").arg(step, *error);
            continue;
        }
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
                                  VerbOf(step) == QLatin1String("answer-file") ||
                                  VerbOf(step) == QLatin1String("cancel-file");
        isDone = isDialogStep ? RunDialogStep(i, step, &metBoxes, error) : RunOne(step, error);
        // Boxes the step's last moments opened are caught before it is judged.
        QApplication::processEvents();
        watcher.EndStep();
        metBoxes << watcher.TakeMetExpectations();
        if (watcher.TakeOverrun()) {
            *error = QStringLiteral("not done within %1 ms").arg(m_timeoutMs);
            isDone = false;
        }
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
    if (VerbOf(step) == QLatin1String("cancel-file")) {
        m_watcher->CancelNextFileDialog();
        return true;
    }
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
    QWidget* scope = m_page ? m_page.data() : m_window.data();
    QWidget* widget = scope->findChild<QWidget*>(name);
    if (!widget)
        *error = QStringLiteral("the window has no widget named %1").arg(name);
    return widget;
}

void CHostUserSteps::PrintPages() const
{
    // One line per page, in the window's order: its object name and, for a page that moves
    // calibration data, each exchange with its button ("Read=m_btnUpload"), ":off" after a
    // button the page keeps disabled (an exchange this handset does not offer).
    QTextStream out(stdout);
    for (const QDockWidget* page : m_window->findChildren<QDockWidget*>()) {
        QStringList line = {QStringLiteral("Page"), page->objectName()};
        const auto marked = [page](const QString& entry) {
            const auto* button = page->findChild<QAbstractButton*>(entry.section(QLatin1Char('='), 1));
            return button && !button->isEnabled() ? entry + QStringLiteral(":off") : entry;
        };
        QStringList reasons;
        for (const QString& exchange : page->property("exchangeButtons").toStringList()) {
            line << marked(exchange);
            // Why the page keeps it off, where the page says so: "Off NAME Export=m_btnSave: why".
            const auto* button = page->findChild<QAbstractButton*>(exchange.section(QLatin1Char('='), 1));
            const QString reason = button ? button->property("offReason").toString() : QString();
            if (!reason.isEmpty())
                reasons << QStringLiteral("Off %1 %2: %3").arg(page->objectName(), exchange, reason);
        }
        out << line.join(QLatin1Char(' ')) << Qt::endl;
        for (const QString& reason : reasons)
            out << reason << Qt::endl;
        // A page whose test runs until it is stopped: a line of its own with its Start and Stop
        // ("Test NAME Start=m_start Stop=m_stop").
        // A page whose measurement runs to its end, which a close stops: "Measure NAME Start=m_start".
        for (const auto& [property, word] : {std::pair{"testButtons", "Test"}, std::pair{"measureButtons", "Measure"},
                                             std::pair{"sendButtons", "Send"}}) {
            const QStringList test = page->property(property).toStringList();
            if (test.isEmpty())
                continue;
            QStringList testLine = {QLatin1String(word), page->objectName()};
            for (const QString& entry : test) {
                // A send button the page hides (a command this handset does not offer) is off too.
                const QWidget* button = page->findChild<QAbstractButton*>(entry.section(QLatin1Char('='), 1));
                const bool isHidden = QLatin1String(word) == QLatin1String("Send") && button && !button->isVisibleTo(page);
                testLine << (isHidden && !marked(entry).endsWith(QLatin1String(":off")) ? entry + QStringLiteral(":off")
                                                                                         : marked(entry));
            }
            out << testLine.join(QLatin1Char(' ')) << Qt::endl;
        }
    }
}

void CHostUserSteps::PrintSelectors(QWidget* scope) const
{
    // The lists a calibration page follows with an exchange: its config part's lists (not
    // their captions) and those the form names a selector; hidden or disabled ones are no
    // person's to change.
    QTextStream out(stdout);
    for (QComboBox* box : scope->findChildren<QComboBox*>()) {
        const QString name = box->objectName();
        const bool isSelector =
            (name.startsWith(QLatin1String("calDataIf_config_")) && !name.contains(QLatin1String("caption"))) ||
            box->property("calDataSelector").toBool();
        if (!isSelector || !box->isVisible() || !box->isEnabled())
            continue;
        QStringList line = {QStringLiteral("Selector"), name, box->currentText()};
        for (int i = 0; i < box->count(); ++i)
            line << box->itemText(i);
        out << line.join(QLatin1Char('\t')) << Qt::endl;
    }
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

// The steps the host itself runs: they work while the window is closed.
bool IsHostVerb(const QString& verb)
{
    return verb == QLatin1String("handset") || verb == QLatin1String("reset") ||
           verb == QLatin1String("stall-from-here") || verb == QLatin1String("journal-note") ||
           verb == QLatin1String("check-text") || verb == QLatin1String("list-held");
}

// What a cell shows: its widget's text when it holds one, else its item's.
QString CellText(QTableWidget* table, int row, int column)
{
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
}

// Whether a person can type into the cell: a shown cell whose spin box or field is enabled and
// takes text, or whose item is enabled and opens an editor.
bool IsTypableCell(const QTableWidget* table, int row, int column)
{
    if (table->isRowHidden(row) || table->isColumnHidden(column))
        return false;
    if (QWidget* inCell = table->cellWidget(row, column)) {
        auto* spin = qobject_cast<QAbstractSpinBox*>(inCell);
        auto* field = qobject_cast<QLineEdit*>(inCell);
        return inCell->isEnabled() && ((spin && !spin->isReadOnly()) || (field && !field->isReadOnly()));
    }
    const QTableWidgetItem* item = table->item(row, column);
    return item && table->isEnabled() && table->editTriggers() != QAbstractItemView::NoEditTriggers &&
           (item->flags() & Qt::ItemIsEditable) && (item->flags() & Qt::ItemIsEnabled);
}

// The first row of the table's column whose cell a person can type into.
bool FirstTypableRow(const QTableWidget* table, int column, int* row)
{
    for (*row = 0; *row < table->rowCount(); ++*row)
        if (IsTypableCell(table, *row, column))
            return true;
    return false;
}

// Whether the cell is drawn on a background of its own (a page tints a cell that keeps a value
// its limits do not take).
bool IsTintedCell(const QTableWidget* table, int row, int column)
{
    if (QWidget* inCell = table->cellWidget(row, column))
        return inCell->palette().color(QPalette::Base) != table->palette().color(QPalette::Base);
    const QTableWidgetItem* item = table->item(row, column);
    return item && item->data(Qt::BackgroundRole).isValid();
}

// Whether the widget is a table's cell (or inside one): the table stands for it.
bool IsInsideTable(const QWidget* widget)
{
    for (const QWidget* above = widget->parentWidget(); above; above = above->parentWidget())
        if (qobject_cast<const QTableWidget*>(above) != nullptr)
            return true;
    return false;
}

// The calibration data a page shows: its data part's widgets and its results, not their captions.
bool IsDataWidgetName(const QString& name)
{
    return (name.startsWith(QLatin1String("calDataIf_data_")) || name.startsWith(QLatin1String("cmdIf_response_"))) &&
           !name.contains(QLatin1String("caption"));
}

}  // namespace

bool CHostUserSteps::RunOne(const QString& step, QString* error)
{
    // A step a person takes, its verb a row and its work a member function; the verbs not here
    // are the combo, tree, menu and clipboard steps of RunWindowStep.
    using Runner = bool (CHostUserSteps::*)(const QString& step, QString* error);
    struct SRunnerRow {
        const char* verb;
        Runner run;
    };
    static const SRunnerRow kRunners[] = {
        {"handset", &CHostUserSteps::RunHostStep},
        {"reset", &CHostUserSteps::RunHostStep},
        {"stall-from-here", &CHostUserSteps::RunHostStep},
        {"journal-note", &CHostUserSteps::RunHostStep},
        {"list-held", &CHostUserSteps::RunHostStep},
        {"check-text", &CHostUserSteps::RunHostStep},
        {"list-pages", &CHostUserSteps::RunListPages},
        {"list-selectors", &CHostUserSteps::RunListSelectors},
        {"list-page-selectors", &CHostUserSteps::RunListPageSelectors},
        {"list-page-cells", &CHostUserSteps::RunListPageCells},
        {"list-cells", &CHostUserSteps::RunListCells},
        {"list-rows", &CHostUserSteps::RunListRows},
        {"list-import-cover", &CHostUserSteps::RunListImportCover},
        {"list-values", &CHostUserSteps::RunListValues},
        {"read-pages", &CHostUserSteps::RunEachPage},
        {"write-pages", &CHostUserSteps::RunEachPage},
        {"import-pages", &CHostUserSteps::RunEachPage},
        {"export-pages", &CHostUserSteps::RunEachPage},
        {"measure-pages", &CHostUserSteps::RunEachPage},
        {"edit", &CHostUserSteps::RunEdit},
        {"type", &CHostUserSteps::RunType},
        {"click", &CHostUserSteps::RunClick},
        {"press", &CHostUserSteps::RunClick},
        {"drag", &CHostUserSteps::RunDrag},
        {"wait-busy", &CHostUserSteps::RunWaitBusy},
        {"wait-idle", &CHostUserSteps::RunWaitBusy},
        {"wait-on", &CHostUserSteps::RunWaitOn},
        {"shot", &CHostUserSteps::RunShot},
        {"shot-busy", &CHostUserSteps::RunShot},
        {"expect", &CHostUserSteps::RunExpect},
        {"page", &CHostUserSteps::RunPage},
        {"close", &CHostUserSteps::RunClose},
        {"press-close", &CHostUserSteps::RunPressClose},
        {"set", &CHostUserSteps::RunSet},
        {"would-set", &CHostUserSteps::RunWouldSet},
        {"would-edit", &CHostUserSteps::RunWouldEdit},
        {"where", &CHostUserSteps::RunWhere},
        {"wait-file", &CHostUserSteps::RunWaitFile},
        {"expect-status", &CHostUserSteps::RunExpectStatus},
        {"expect-unmarked", &CHostUserSteps::RunExpectUnmarked},
        {"expect-cell", &CHostUserSteps::RunExpectCell},
        {"expect-rows", &CHostUserSteps::RunExpectRows},
        {"expect-any", &CHostUserSteps::RunExpectAny},
    };
    const QString verb = step.section(QLatin1Char(' '), 0, 0);
    if (!m_window || (!m_window->isVisible() && !IsHostVerb(verb))) {
        *error = QStringLiteral("the window is closed");
        return false;
    }
    for (const SRunnerRow& row : kRunners) {
        if (verb == QLatin1String(row.verb))
            return (this->*row.run)(step, error);
    }
    return RunWindowStep(step, error);
}

bool CHostUserSteps::RunHostStep(const QString& step, QString* error)
{
    if (!m_hostAction) {
        *error = QStringLiteral("this host runs no host steps");
        return false;
    }
    if (!m_hostAction(step, error))
        return false;
    // The window stays disabled while it builds its pages again.
    if (VerbOf(step) == QLatin1String("reset") && !WaitUntil([this] { return m_window->isEnabled() && !m_isBusy(); })) {
        *error = QStringLiteral("the plug-in was still busy after %1 ms").arg(m_timeoutMs);
        return false;
    }
    return true;
}

bool CHostUserSteps::RunListPages(const QString&, QString*)
{
    PrintPages();
    return true;
}

bool CHostUserSteps::RunListSelectors(const QString&, QString*)
{
    PrintSelectors(m_page ? m_page.data() : m_window.data());
    return true;
}

bool CHostUserSteps::RunListCells(const QString& step, QString* error)
{
    // Where a person edits the raised page's calibration data: its data part's boxes and tables
    // (the widgets its answers fill, not their captions), each with the step that edits there.
    // Hidden or disabled ones are no person's to change.
    if (!m_page) {
        *error = QStringLiteral("no page raised");
        return false;
    }
    const QString option = step.section(QLatin1Char(' '), 1).trimmed();
    if (!option.isEmpty() && option != QLatin1String("every") && option != QLatin1String("sent")) {
        *error = QStringLiteral("list-cells takes nothing, \"every\" or \"sent\", not \"%1\"").arg(option);
        return false;
    }
    const bool everyCell = option == QLatin1String("every");
    const bool isSent = option == QLatin1String("sent");
    SettleLayout();
    QTextStream out(stdout);
    const auto print = [&](const QString& typing, const QString& text, const QStringList& takes = {}) {
        out << (QStringList{QStringLiteral("Cell"), m_page->objectName(), typing, text} + takes).join(QLatin1Char('\t'))
            << Qt::endl;
    };
    // What a spin box takes: its limits, as it shows numbers. A box showing a kept value beyond
    // them reaches out to it only until the person's change; its own limits are in
    // "quilKeptLimits".
    const auto limits = [](QAbstractSpinBox* box) {
        const QVariant own = box ? box->property("quilKeptLimits") : QVariant();
        if (auto* whole = qobject_cast<QSpinBox*>(box)) {
            // (its limits as its properties give them: a box of a 32-bit unsigned word steps
            // through ints of its own but takes the words)
            const qlonglong minimum = own.isValid() ? qlonglong(own.toPointF().x()) : whole->property("minimum").toLongLong();
            const qlonglong maximum = own.isValid() ? qlonglong(own.toPointF().y()) : whole->property("maximum").toLongLong();
            // A box that shows another base than ten says so: it takes its own digits.
            const int base = whole->displayIntegerBase();
            return QStringList{QStringLiteral("range"), QString::number(minimum), QString::number(maximum)} +
                   (base == 10 ? QStringList() : QStringList{QStringLiteral("base"), QString::number(base)});
        }
        if (auto* decimal = qobject_cast<QDoubleSpinBox*>(box)) {
            const double minimum = own.isValid() ? own.toPointF().x() : decimal->minimum();
            const double maximum = own.isValid() ? own.toPointF().y() : decimal->maximum();
            return QStringList{QStringLiteral("range"), QLocale::c().toString(minimum, 'f', decimal->decimals()),
                               QLocale::c().toString(maximum, 'f', decimal->decimals())};
        }
        return QStringList();
    };
    // What a number place takes beyond its limits: the range list of its tool tip, which the place
    // replaces a value it does not allow by (where that list is more than the limits printed), and
    // whether the box keeps only the values its record holds (the mark the page puts on such a box).
    const auto beyondLimits = [](const QString& tip, const QStringList& printed, const QObject* box) {
        static const QRegularExpression rangeList(QStringLiteral(
            "^\\s*(-?[0-9.]+(?:[eE][-+]?[0-9]+)?)(?:\\s*~\\s*(-?[0-9.]+(?:[eE][-+]?[0-9]+)?))?"
            "(?:\\s*,\\s*-?[0-9.]+(?:[eE][-+]?[0-9]+)?(?:\\s*~\\s*-?[0-9.]+(?:[eE][-+]?[0-9]+)?)?)*\\s*$"));
        QStringList out;
        const QRegularExpressionMatch m = rangeList.match(tip);
        // A tool tip gives the limits to six digits.
        const auto isNear = [](const QString& tipEnd, const QString& limit) {
            const double a = tipEnd.toDouble();
            const double b = limit.toDouble();
            return std::abs(a - b) <= 1e-5 * std::max(1.0, std::max(std::abs(a), std::abs(b)));
        };
        const bool isLimits = m.hasMatch() && !tip.contains(QLatin1Char(',')) && printed.size() >= 3 &&
                              isNear(m.captured(1), printed.at(1)) &&
                              isNear(m.captured(2).isEmpty() ? m.captured(1) : m.captured(2), printed.at(2));
        if (m.hasMatch() && !isLimits)
            out << QStringLiteral("ranges") << tip.trimmed();
        if (box && box->property("keepsRecordValues").toBool())
            out << QStringLiteral("record-values");
        return out;
    };
    for (QWidget* widget : m_page->findChildren<QWidget*>()) {
        const QString name = widget->objectName();
        const bool isSentBox = isSent && name.startsWith(QLatin1String("cmdIf_request_")) && !name.contains(QLatin1String("caption"));
        if ((!IsDataWidgetName(name) && !isSentBox) || !widget->isVisible() || !widget->isEnabled())
            continue;
        auto* table = qobject_cast<QTableWidget*>(widget);
        if (!table) {
            // A box of its own (one a table holds is that table's cell), as `set` or `type` takes it.
            if (IsInsideTable(widget))
                continue;
            if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget)) {
                if ((qobject_cast<QSpinBox*>(widget) || qobject_cast<QDoubleSpinBox*>(widget)) && !spin->isReadOnly()) {
                    // A box showing a kept value says so in its tool tip; its range list waits aside.
                    const QVariant rangeTip = spin->property("quilRangeTip");
                    print(QStringLiteral("set ") + name, TextOf(widget),
                          limits(spin) + beyondLimits(rangeTip.isValid() ? rangeTip.toString() : spin->toolTip(),
                                                      limits(spin), spin));
                }
            } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
                QStringList entries = {QStringLiteral("list")};
                for (int i = 0; i < combo->count(); ++i)
                    entries << combo->itemText(i);
                print(QStringLiteral("set ") + name, combo->currentText(), entries);
            } else if (auto* check = qobject_cast<QCheckBox*>(widget)) {
                print(QStringLiteral("set ") + name, check->isChecked() ? QStringLiteral("true") : QStringLiteral("false"),
                      {QStringLiteral("list"), QStringLiteral("false"), QStringLiteral("true")});
            } else if (auto* field = qobject_cast<QLineEdit*>(widget); field && !field->isReadOnly()) {
                print(QStringLiteral("type ") + name, field->text());
            }
            continue;
        }
        // One row of each column: the first a person can type into; or every such row.
        for (int column = 0; column < table->columnCount(); ++column) {
            int row = 0;
            if (!FirstTypableRow(table, column, &row))
                continue;
            for (; row < table->rowCount(); ++row) {
                if (!IsTypableCell(table, row, column))
                    continue;
                QWidget* inCell = table->cellWidget(row, column);
                auto* spin = qobject_cast<QAbstractSpinBox*>(inCell);
                const QTableWidgetItem* item = table->item(row, column);
                const QStringList printed = spin ? limits(spin) : !inCell && item ? EditorLimits(table, row, column) : QStringList();
                const QString tip = inCell ? inCell->toolTip() : item ? item->toolTip() : QString();
                // A table whose page shows what the record keeps of an edit carries the mark itself.
                print(QStringLiteral("edit %1 %2 %3").arg(name).arg(row).arg(column), CellText(table, row, column),
                      printed + beyondLimits(tip, printed, inCell ? static_cast<QObject*>(inCell) : table));
                if (!everyCell)
                    break;
            }
        }
    }
    return true;
}

QStringList CHostUserSteps::EditorLimits(QTableWidget* table, int row, int column)
{
    // A cell edited in a line field (an unsigned word, in the base it shows) has no spin box to
    // ask: the editor it opens says what it takes ("quilMinimum", "quilMaximum", "quilBase"), as
    // a person reads it from the digits it lets them type.
    const QModelIndex index = table->model()->index(row, column);
    QAbstractItemDelegate* delegate = table->itemDelegate(index);
    if (!delegate)
        return {};
    std::unique_ptr<QWidget> editor(delegate->createEditor(table->viewport(), QStyleOptionViewItem(), index));
    if (!editor || !editor->property("quilBase").isValid())
        return {};
    const int base = editor->property("quilBase").toInt();
    return QStringList{QStringLiteral("range"), QString::number(editor->property("quilMinimum").toULongLong()),
                       QString::number(editor->property("quilMaximum").toULongLong())} +
           (base == 10 ? QStringList() : QStringList{QStringLiteral("base"), QString::number(base)});
}

bool CHostUserSteps::RunListValues(const QString&, QString* error)
{
    // Everything the raised page shows of its data, each cell of each table and not only the
    // places a person edits, so two moments of a page can be compared value by value.
    if (!m_page) {
        *error = QStringLiteral("no page raised");
        return false;
    }
    SettleLayout();
    QTextStream out(stdout);
    const auto print = [&](const QString& place, const QString& text) {
        out << (QStringList{QStringLiteral("Value"), m_page->objectName(), place, text}).join(QLatin1Char('\t'))
            << Qt::endl;
    };
    for (QWidget* widget : m_page->findChildren<QWidget*>()) {
        const QString name = widget->objectName();
        if (!IsDataWidgetName(name) || !widget->isVisible())
            continue;
        if (auto* table = qobject_cast<QTableWidget*>(widget)) {
            for (int row = 0; row < table->rowCount(); ++row)
                for (int column = 0; column < table->columnCount(); ++column)
                    if (!table->isRowHidden(row) && !table->isColumnHidden(column))
                        print(QStringLiteral("%1 %2 %3").arg(name).arg(row).arg(column), CellText(table, row, column));
            continue;
        }
        if (IsInsideTable(widget))
            continue;
        if (auto* check = qobject_cast<QCheckBox*>(widget))
            print(name, check->isChecked() ? QStringLiteral("true") : QStringLiteral("false"));
        else if (qobject_cast<QAbstractSpinBox*>(widget) || qobject_cast<QComboBox*>(widget) ||
                 qobject_cast<QLineEdit*>(widget) || qobject_cast<QLabel*>(widget))
            print(name, TextOf(widget));
    }
    return true;
}

bool CHostUserSteps::RunListRows(const QString&, QString* error)
{
    // What a person sees of the raised page's data beside its values: the fields it marks, and
    // each shown row of its tables with its label and which of its cells take typing.
    if (!m_page) {
        *error = QStringLiteral("no page raised");
        return false;
    }
    SettleLayout();
    QTextStream out(stdout);
    out << (QStringList{QStringLiteral("Marks"), m_page->objectName(),
                        m_page->property("keptOutsideLimits").toStringList().join(QStringLiteral(", "))})
               .join(QLatin1Char('\t'))
        << Qt::endl;
    for (QTableWidget* table : m_page->findChildren<QTableWidget*>()) {
        if (!IsDataWidgetName(table->objectName()) || !table->isVisible())
            continue;
        for (int row = 0; row < table->rowCount(); ++row) {
            if (table->isRowHidden(row))
                continue;
            QString cells;
            for (int column = 0; column < table->columnCount(); ++column) {
                const bool isTinted = IsTintedCell(table, row, column);
                cells += table->isColumnHidden(column)        ? QLatin1Char('.')
                         : IsTypableCell(table, row, column) ? QLatin1Char(isTinted ? 'K' : 'e')
                                                             : QLatin1Char(isTinted ? 'k' : '-');
            }
            out << (QStringList{QStringLiteral("Row"), m_page->objectName(), table->objectName(), QString::number(row),
                                table->model()->headerData(row, Qt::Vertical).toString(), cells})
                       .join(QLatin1Char('\t'))
                << Qt::endl;
        }
    }
    return true;
}

bool CHostUserSteps::RunListPageSelectors(const QString&, QString*)
{
    // The pages and then each exchanging page's selectors, as list-pages and a page and
    // list-selectors step per page give them, from one opening of the window.
    PrintPages();
    for (QDockWidget* page : m_window->findChildren<QDockWidget*>()) {
        if (page->property("exchangeButtons").toStringList().isEmpty())
            continue;
        page->show();
        page->raise();
        m_page = page;
        SettleLayout();
        QTextStream(stdout) << QStringLiteral("Selectors ") << page->objectName() << Qt::endl;
        PrintSelectors(page);
    }
    return true;
}

bool CHostUserSteps::RunListPageCells(const QString&, QString* error)
{
    // The pages and where a person edits each exchanging page's data as it opened, as list-pages
    // and a page and list-cells step per page give them, from one opening of the window: a
    // handset's places without a window per page.
    PrintPages();
    for (QDockWidget* page : m_window->findChildren<QDockWidget*>()) {
        if (page->property("exchangeButtons").toStringList().isEmpty())
            continue;
        if (!RunPage(QStringLiteral("page ") + page->objectName(), error) ||
            !RunListCells(QStringLiteral("list-cells"), error))
            return false;
    }
    return true;
}

bool CHostUserSteps::RunEachPage(const QString& step, QString* error)
{
    // What a person does to fill every page, one page after the other: the button each page
    // declares for it, raised and clicked as the page and click steps do. A page keeps its
    // buttons disabled while it is behind another one that ran an exchange, so whether it offers
    // the button is seen once it is in front.
    // The exchanges whose answer each page's line tells: the verb, the button's kind and the line's word.
    static const struct {
        const char* verb;
        const char* kind;
        const char* told;
    } kTold[] = {{"write-pages", "Write=", "Wrote "}, {"import-pages", "Import=", "Imported "}, {"export-pages", "Export=", "Exported "}};
    const bool isRead = VerbOf(step) == QLatin1String("read-pages");
    const char* told = nullptr;
    QString kind = isRead ? QStringLiteral("Read=") : QStringLiteral("Start=");
    for (const auto& row : kTold)
        if (VerbOf(step) == QLatin1String(row.verb)) {
            told = row.told;
            kind = QLatin1String(row.kind);
        }
    const bool isWrite = told != nullptr;
    const QString file = step.section(QLatin1Char(' '), 1);
    if (VerbOf(step) != QLatin1String("write-pages") && isWrite && file.isEmpty()) {
        *error = QStringLiteral("it names nothing");
        return false;
    }
    const char* property = isRead || isWrite ? "exchangeButtons" : "measureButtons";
    auto* bar = m_window->findChild<QStatusBar*>();
    for (QDockWidget* page : m_window->findChildren<QDockWidget*>()) {
        QString button;
        for (const QString& entry : page->property(property).toStringList())
            if (entry.startsWith(kind))
                button = entry.mid(kind.size());
        if (button.isEmpty())
            continue;
        if (!RunPage(QStringLiteral("page ") + page->objectName(), error))
            return false;
        const auto* found = page->findChild<QAbstractButton*>(button);
        if (!WaitUntil([this] { return !m_isBusy(); })) {
            *error = page->objectName() + QStringLiteral(": the plug-in stayed busy");
            return false;
        }
        if (!found || !found->isEnabled())
            continue;
        // What each Write, Import or Export answered is told page by page: the message left before
        // it is not its own, and the boxes it opens are its answer, not a fault of the step.
        if (isWrite && bar)
            bar->clearMessage();
        if (kind == QLatin1String("Import="))
            m_watcher->AnswerNextFileDialog(QFileInfo(file).absoluteFilePath());
        else if (kind == QLatin1String("Export="))
            m_watcher->AnswerNextFileDialog(QFileInfo(file + QLatin1Char('/') + page->objectName() + QStringLiteral(".ini")).absoluteFilePath());
        if (!RunClick(QStringLiteral("click ") + button, error)) {
            *error = page->objectName() + QStringLiteral(": ") + *error;
            return false;
        }
        if (isWrite) {
            QApplication::processEvents();
            QStringList boxes;
            for (const QString& seen : m_watcher->TakeUnexpected())
                boxes << QString(seen).remove(QStringLiteral("a box no step expects: "));
            const QString status = bar ? bar->currentMessage() : QString();
            QTextStream(stdout) << told << page->objectName() << '\t' << QString(status).replace(QLatin1Char('\n'), QLatin1Char(' '))
                                << '\t' << boxes.join(QStringLiteral(" | ")).replace(QLatin1Char('\n'), QLatin1Char(' '))
                                << Qt::endl;
            continue;
        }
        QTextStream(stdout) << (isRead ? "Read " : "Measured ") << page->objectName() << Qt::endl;
    }
    return true;
}

bool CHostUserSteps::PrintReadWork(const QString& page, QString* error)
{
    const SHostReadWork work = m_readWork->Settle(m_timeoutMs);
    if (!work.isAnswered) {
        *error = page + QStringLiteral(": its Read's answer was not seen, or the window did not go idle after it");
        return false;
    }
    QTextStream out(stdout);
    out << "Read work " << page << ": ";
    if (CHostReadWork::CountsInstructions())
        out << "callgrind dumps \"" << work.label << "\"";
    else
        out << QString::number(double(work.shownUs) / 1000.0, 'f', 3) << " ms until shown, "
            << QString::number(double(work.longestTurnUs) / 1000.0, 'f', 3) << " ms the longest timer's turn";
    out << Qt::endl;
    return true;
}

QTableWidget* CHostUserSteps::FindTable(const QString& name, QString* error) const
{
    auto* table = qobject_cast<QTableWidget*>(Find(name, error));
    if (!table && error->isEmpty())
        *error = QStringLiteral("not a table");
    return table;
}

QTableWidget* CHostUserSteps::EditableCell(const QString& step, int* row, int* column, QString* error) const
{
    bool isRow = false;
    bool isColumn = false;
    *row = step.section(QLatin1Char(' '), 2, 2).toInt(&isRow);
    *column = step.section(QLatin1Char(' '), 3, 3).toInt(&isColumn);
    const QString name = step.section(QLatin1Char(' '), 1, 1);
    QTableWidget* table = FindTable(name, error);
    if (!table)
        return nullptr;
    if (const QString why = Unusable(table, name); !why.isEmpty()) {
        *error = why;
        return nullptr;
    }
    if (!isRow || !isColumn || (!table->cellWidget(*row, *column) && !table->item(*row, *column))) {
        *error = QStringLiteral("no cell there");
        return nullptr;
    }
    if (table->isColumnHidden(*column) || table->isRowHidden(*row)) {
        *error = QStringLiteral("the cell %1,%2 of %3 is hidden: a person cannot reach it").arg(*row).arg(*column).arg(name);
        return nullptr;
    }
    QWidget* cellWidget = table->cellWidget(*row, *column);
    if (cellWidget ? !cellWidget->isEnabled() : !(table->item(*row, *column)->flags() & Qt::ItemIsEnabled)) {
        *error = QStringLiteral("the cell %1,%2 of %3 is disabled").arg(*row).arg(*column).arg(name);
        return nullptr;
    }
    return table;
}

bool CHostUserSteps::RunEdit(const QString& step, QString* error)
{
    int row = 0;
    int column = 0;
    QTableWidget* table = EditableCell(step, &row, &column, error);
    if (!table)
        return false;
    const QString text = step.section(QLatin1Char(' '), 4);
    // A cell that holds a widget (a spin box, a line field) is typed into as a person does.
    if (table->cellWidget(row, column))
        return EditCellWidget(table, row, column, text, error);
    return EditCellItem(table, row, column, text, error);
}

bool CHostUserSteps::RunWouldEdit(const QString& step, QString*)
{
    // The answer of an edit as far as reaching the cell goes, without typing: a script asks many
    // of one page as it stands.
    int row = 0;
    int column = 0;
    QString why;
    EditableCell(step, &row, &column, &why);
    QTextStream(stdout) << QStringList{QStringLiteral("Would-edit"), step.section(QLatin1Char(' '), 1, 3), step.section(QLatin1Char(' '), 4),
                                       why.isEmpty() ? QStringLiteral("taken") : why}
                               .join(QLatin1Char('\t'))
                        << Qt::endl;
    return true;
}

bool CHostUserSteps::EditCellWidget(QTableWidget* table, int row, int column, const QString& text, QString* error)
{
    QWidget* target = table->cellWidget(row, column);
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(target))
        target = spin->findChild<QLineEdit*>();
    auto* field = qobject_cast<QLineEdit*>(target);
    if (!field) {
        *error = QStringLiteral("the cell's widget takes no text");
        return false;
    }
    table->scrollTo(table->model()->index(row, column));
    field->setFocus();
    field->selectAll();
    TypeText(field, text);
    QTest::keyClick(field, Qt::Key_Return);
    QApplication::processEvents();
    return true;
}

bool CHostUserSteps::EditCellItem(QTableWidget* table, int row, int column, const QString& text, QString* error)
{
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
    if (list && !list->isEditable())
        return PickInCellList(list, text, error);
    if (!editor) {
        *error = QStringLiteral("the cell opens no editor");
        return false;
    }
    TypeText(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    // The view commits and closes the editor queued.
    QApplication::processEvents();
    return true;
}

bool CHostUserSteps::PickInCellList(QComboBox* list, const QString& text, QString* error)
{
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

bool CHostUserSteps::RunType(const QString& step, QString* error)
{
    auto* field = qobject_cast<QLineEdit*>(Find(step.section(QLatin1Char(' '), 1, 1), error));
    if (!field) {
        if (error->isEmpty())
            *error = QStringLiteral("not a line field");
        return false;
    }
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    TypeText(field, step.section(QLatin1Char(' '), 2));
    // The typing ends as a person's does, with Enter: what the field does then runs too.
    QTest::keyClick(field, Qt::Key_Return);
    QApplication::processEvents();
    return true;
}

QAbstractButton* CHostUserSteps::UsableButton(const QString& step, QString* error) const
{
    auto* button = qobject_cast<QAbstractButton*>(Find(step.section(QLatin1Char(' '), 1, 1), error));
    if (!button) {
        if (error->isEmpty())
            *error = QStringLiteral("not a button");
        return nullptr;
    }
    if (const QString why = Unusable(button, step.section(QLatin1Char(' '), 1, 1)); !why.isEmpty()) {
        *error = why;
        return nullptr;
    }
    return button;
}

bool CHostUserSteps::RunClick(const QString& step, QString* error)
{
    QAbstractButton* button = UsableButton(step, error);
    if (!button)
        return false;
    // The Read of a page (its exchangeButtons name it "Read=<button>"), measured with --read-work.
    QDockWidget* readPage = nullptr;
    if (m_readWork && VerbOf(step) == QLatin1String("click")) {
        for (QWidget* up = button->parentWidget(); up && !readPage; up = up->parentWidget())
            if (auto* page = qobject_cast<QDockWidget*>(up);
                page && page->property("exchangeButtons").toStringList().contains(QStringLiteral("Read=") + button->objectName()))
                readPage = page;
    }
    if (readPage)
        m_readWork->Arm(readPage->objectName());
    QTest::mouseClick(button, Qt::LeftButton);
    if (VerbOf(step) == QLatin1String("click") && !WaitUntil([this] { return !m_isBusy(); })) {
        *error = QStringLiteral("the plug-in stayed busy");
        return false;
    }
    return !readPage || PrintReadWork(readPage->objectName(), error);
}

bool CHostUserSteps::RunDrag(const QString& step, QString* error)
{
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

bool CHostUserSteps::RunWaitBusy(const QString& step, QString* error)
{
    const bool busy = VerbOf(step) == QLatin1String("wait-busy");
    if (!WaitUntil([&] { return m_isBusy() == busy; })) {
        *error = QStringLiteral("not reached within %1 ms").arg(m_timeoutMs);
        return false;
    }
    return true;
}

bool CHostUserSteps::RunWaitOn(const QString& step, QString* error)
{
    QWidget* widget = Find(step.section(QLatin1Char(' '), 1, 1), error);
    if (!widget)
        return false;
    if (!WaitUntil([&] { return widget->isEnabled(); })) {
        *error = QStringLiteral("still off after %1 ms").arg(m_timeoutMs);
        return false;
    }
    return true;
}

bool CHostUserSteps::RunShot(const QString& step, QString* error)
{
    // Signals from the plug-in's threads are queued to this thread, so nothing changes
    // between this check and the picture.
    if (VerbOf(step) == QLatin1String("shot-busy") && !m_isBusy()) {
        *error = QStringLiteral("the plug-in is no longer busy");
        return false;
    }
    SettleLayout();
    return m_photograph(step.section(QLatin1Char(' '), 1), error);
}

bool CHostUserSteps::RunExpect(const QString& step, QString* error)
{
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

bool CHostUserSteps::RunPage(const QString& step, QString* error)
{
    const QString name = step.section(QLatin1Char(' '), 1);
    QDockWidget* page = FindPage(name);
    if (!page) {
        *error = QStringLiteral("the window has no page named %1 (its pages: %2)")
                     .arg(name, PageNames().join(QStringLiteral(", ")));
        return false;
    }
    page->show();
    page->raise();
    m_page = page;
    SettleLayout();
    return true;
}

bool CHostUserSteps::RunClose(const QString&, QString* error)
{
    return CloseWindow(error);
}

bool CHostUserSteps::RunPressClose(const QString& step, QString* error)
{
    QAbstractButton* button = UsableButton(step, error);
    if (!button)
        return false;
    // No event is served between the click and the close: what the click started on the handset
    // has not been answered when the window closes, however fast the handset is.
    QTest::mouseClick(button, Qt::LeftButton);
    return CloseWindow(error);
}

bool CHostUserSteps::RunSet(const QString& step, QString* error)
{
    return SetValue(step.section(QLatin1Char(' '), 1, 1), step.section(QLatin1Char(' '), 2), error);
}

bool CHostUserSteps::RunWhere(const QString& step, QString* error)
{
    const QString name = step.section(QLatin1Char(' '), 1, 1);
    QWidget* widget = Find(name, error);
    if (!widget)
        return false;
    if (const QString why = Unusable(widget, name); !why.isEmpty()) {
        *error = why;
        return false;
    }
    SettleLayout();
    const QPoint at = widget->mapToGlobal(QPoint(0, 0));
    QTextStream(stdout) << QStringList{QStringLiteral("Where"), name, QString::number(at.x()), QString::number(at.y()),
                                       QString::number(widget->width()), QString::number(widget->height())}
                               .join(QLatin1Char('\t'))
                        << Qt::endl;
    return true;
}

bool CHostUserSteps::TakeStepsFrom(const QString& step, int at, QStringList* steps, QString* error)
{
    const QString path = step.section(QLatin1Char(' '), 1);
    // Whatever the steps before printed is out before the script is asked for what follows.
    QTextStream(stdout) << QStringLiteral("Waiting ") << path << Qt::endl;
    if (!WaitUntil([&] { return QFileInfo::exists(path); })) {
        *error = QStringLiteral("%1 did not appear").arg(path);
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1 cannot be read").arg(path);
        return false;
    }
    QStringList taken;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty())
            taken << line.trimmed();
    if (const QString unknown = FirstUnknown(taken); !unknown.isEmpty()) {
        *error = QStringLiteral("%1 holds the unknown step \"%2\"").arg(path, unknown);
        return false;
    }
    if (const QString malformed = FirstMalformed(taken); !malformed.isEmpty()) {
        *error = QStringLiteral("%1 holds the malformed step \"%2\"").arg(path, malformed);
        return false;
    }
    for (int k = 0; k < taken.size(); ++k)
        steps->insert(at + k, taken.at(k));
    return true;
}

bool CHostUserSteps::RunWaitFile(const QString& step, QString* error)
{
    const QString path = step.section(QLatin1Char(' '), 1);
    if (!WaitUntil([&] { return QFileInfo::exists(path); })) {
        *error = QStringLiteral("%1 did not appear").arg(path);
        return false;
    }
    return true;
}

bool CHostUserSteps::RunExpectStatus(const QString& step, QString* error)
{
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

bool CHostUserSteps::RunListImportCover(const QString&, QString* error)
{
    QStringList fields;
    if (!m_page || !QMetaObject::invokeMethod(m_page.data(), "ImportCoverFields", Qt::DirectConnection, Q_RETURN_ARG(QStringList, fields))) {
        *error = QStringLiteral("no calibration page raised");
        return false;
    }
    QTextStream(stdout) << (QStringList{QStringLiteral("Cover"), m_page->objectName()} + fields).join(QLatin1Char('\t'))
                        << Qt::endl;
    return true;
}

bool CHostUserSteps::RunExpectUnmarked(const QString&, QString* error)
{
    if (!m_page) {
        *error = QStringLiteral("no page raised");
        return false;
    }
    const QStringList kept = m_page->property("keptOutsideLimits").toStringList();
    if (!kept.isEmpty()) {
        *error = QStringLiteral("the page keeps values outside its limits in %1").arg(kept.join(QStringLiteral(", ")));
        return false;
    }
    return true;
}

bool CHostUserSteps::RunExpectRows(const QString& step, QString* error)
{
    QTableWidget* table = FindTable(step.section(QLatin1Char(' '), 1, 1), error);
    if (!table)
        return false;
    const int rows = step.section(QLatin1Char(' '), 2, 2).toInt();
    if (!WaitUntil([&] { return table->rowCount() >= rows; })) {
        *error = QStringLiteral("the table has %1 rows").arg(table->rowCount());
        return false;
    }
    return true;
}

bool CHostUserSteps::RunExpectCell(const QString& step, QString* error)
{
    QTableWidget* table = FindTable(step.section(QLatin1Char(' '), 1, 1), error);
    if (!table)
        return false;
    const int row = step.section(QLatin1Char(' '), 2, 2).toInt();
    const int column = step.section(QLatin1Char(' '), 3, 3).toInt();
    const QString text = step.section(QLatin1Char(' '), 4);
    if (!WaitUntil([&] { return CellText(table, row, column).contains(text); })) {
        *error = QStringLiteral("the cell shows \"%1\"").arg(CellText(table, row, column));
        return false;
    }
    return true;
}

bool CHostUserSteps::RunExpectAny(const QString& step, QString* error)
{
    const QString text = step.section(QLatin1Char(' '), 1);
    if (!WaitUntil([&] { return AnyShows(text); })) {
        *error = QStringLiteral("no label, field or cell shows it");
        return false;
    }
    return true;
}

QString CHostUserSteps::SetRefusal(const QString& name, const QString& value, QWidget** found) const
{
    QString error;
    QWidget* widget = Find(name, &error);
    if (!widget)
        return error;
    if (const QString why = Unusable(widget, name); !why.isEmpty())
        return why;
    bool ok = false;
    // A whole number of any width a person can type; the box takes from it what it does.
    if (auto* spin = qobject_cast<QSpinBox*>(widget))
        value.toLongLong(&ok, spin->displayIntegerBase());
    else if (qobject_cast<QDoubleSpinBox*>(widget))
        QLocale::c().toDouble(value, &ok);
    else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        if (combo->findText(value) < 0)
            return QStringLiteral("it offers no item \"%1\"").arg(value);
        ok = true;
    } else if (qobject_cast<QCheckBox*>(widget))
        ok = value == QLatin1String("true") || value == QLatin1String("false");
    else
        return QStringLiteral("not a spin box, list or check box");
    if (!ok)
        return QStringLiteral("it takes no \"%1\"").arg(value);
    if (found)
        *found = widget;
    return QString();
}

bool CHostUserSteps::SetValue(const QString& name, const QString& value, QString* error)
{
    QWidget* widget = nullptr;
    if (const QString why = SetRefusal(name, value, &widget); !why.isEmpty()) {
        *error = why;
        return false;
    }
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        return PickEntry(combo, combo->findText(value), error);
    if (auto* check = qobject_cast<QCheckBox*>(widget)) {
        // A click on its box, where one is needed: what a person's click emits runs too.
        if (check->isChecked() != (value == QLatin1String("true"))) {
            QStyleOptionButton option;
            option.initFrom(check);
            const QPoint at = check->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, check).center();
            QTest::mouseClick(check, Qt::LeftButton, Qt::NoModifier, at);
        }
        QApplication::processEvents();
        if (check->isChecked() != (value == QLatin1String("true"))) {
            *error = QStringLiteral("the click on %1 did not set it").arg(name);
            return false;
        }
        return true;
    }
    auto* box = qobject_cast<QAbstractSpinBox*>(widget);
    // A person clicks into the box's field, selects what it shows and types the value key by key;
    // the typing ends as a person's does (Enter), so the box takes the text by its own rules
    // (a key it refuses is not typed) and the rule the page applies then (a range list's) runs.
    QLineEdit* field = box->findChild<QLineEdit*>();
    QWidget* clicked = field != nullptr ? static_cast<QWidget*>(field) : box;
    QTest::mouseClick(clicked, Qt::LeftButton, Qt::NoModifier, QPoint(2, clicked->height() / 2));
    QApplication::processEvents();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    TypeText(box, InBoxLocale(box, value));
    QTest::keyClick(box, Qt::Key_Return);
    QApplication::processEvents();
    const QString left = SpinBoxText(box);
    if (!IsSameNumber(box, left, value))
        QTextStream(stdout) << QStringList{QStringLiteral("Set"), name, value, QStringLiteral("the page made it ") + left}.join(
                                   QLatin1Char('\t'))
                            << Qt::endl;
    return true;
}

QString CHostUserSteps::InBoxLocale(const QAbstractSpinBox* box, const QString& value)
{
    // The value is written as the C locale writes numbers; a person types it as the box reads them.
    const QLocale locale = box->locale();
    QString typed;
    for (const QChar c : value) {
        if (c == QLatin1Char('.'))
            typed += locale.decimalPoint();
        else if (c == QLatin1Char('-'))
            typed += locale.negativeSign();
        else
            typed += c;
    }
    return typed;
}

bool CHostUserSteps::IsSameNumber(const QAbstractSpinBox* box, const QString& shown, const QString& given)
{
    if (const auto* spin = qobject_cast<const QSpinBox*>(box)) {
        bool shownOk = false;
        bool givenOk = false;
        const int base = spin->displayIntegerBase();
        const qlonglong a = shown.toLongLong(&shownOk, base);
        const qlonglong b = given.trimmed().toLongLong(&givenOk, base);
        return shownOk && givenOk ? a == b : shown == given;
    }
    bool shownOk = false;
    bool givenOk = false;
    const double a = QLocale::c().toDouble(shown, &shownOk);
    const double b = QLocale::c().toDouble(given, &givenOk);
    return shownOk && givenOk ? a == b : shown == given;
}

void CHostUserSteps::HoldInSpinBox(QAbstractSpinBox* box, const QString& value)
{
    if (auto* spin = qobject_cast<QSpinBox*>(box))
        spin->setProperty("value", value.toLongLong(nullptr, spin->displayIntegerBase()));
    else if (auto* decimal = qobject_cast<QDoubleSpinBox*>(box))
        decimal->setValue(QLocale::c().toDouble(value));
}

QString CHostUserSteps::WholeNumberText(qlonglong value, int base)
{
    // The magnitude's digits behind a sign, as the box takes them: a negative number of another
    // base than ten is never the digits of a 64-bit word ("fffffffffffffffb" for -5).
    const QString digits = QString::number(value < 0 ? 0 - qulonglong(value) : qulonglong(value), base);
    return value < 0 ? QLatin1Char('-') + digits : digits;
}

QString CHostUserSteps::SpinBoxText(const QAbstractSpinBox* box)
{
    // A whole number as the box writes it (a hexadecimal box in its digits).
    if (const auto* spin = qobject_cast<const QSpinBox*>(box))
        return WholeNumberText(spin->property("value").toLongLong(), spin->displayIntegerBase());
    if (const auto* decimal = qobject_cast<const QDoubleSpinBox*>(box))
        return QLocale::c().toString(decimal->value(), 'f', decimal->decimals());
    return QString();
}

QString CHostUserSteps::EndTyping(QAbstractSpinBox* box)
{
    emit box->editingFinished();
    QApplication::processEvents();
    return SpinBoxText(box);
}

QString CHostUserSteps::TypedText(QAbstractSpinBox* box, const QString& value)
{
    // What set's typing leaves in the box is what set's own keys make of it: its whole number
    // selected and replaced key by key through the box and whatever watches its keys (a key the
    // field refuses is not typed; one that would take the text past an end may make the box show
    // that end), then the box reads its text as at Enter. The box's word to the page is held
    // meanwhile, and the box then holds what it held, its marks as they were.
    const QString held = SpinBoxText(box);
    QList<QPair<QByteArray, QVariant>> marks;
    for (const QByteArray& name : box->dynamicPropertyNames())
        marks.append({name, box->property(name.constData())});
    const QSignalBlocker silent(box);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    TypeText(box, InBoxLocale(box, value));
    box->interpretText();
    const QString made = SpinBoxText(box);
    HoldInSpinBox(box, held);
    for (const QByteArray& name : box->dynamicPropertyNames())
        box->setProperty(name.constData(), QVariant());
    for (const auto& mark : marks)
        box->setProperty(mark.first.constData(), mark.second);
    return made;
}

QString CHostUserSteps::SpinBoxRule(QAbstractSpinBox* box, const QString& value)
{
    // The value held without a word to the page (its signals held), then the typing's end, to
    // which only the box's own rule answers; the box then holds what it held before, again in
    // silence. Where the rule moved the value the page heard the new one: it hears the old one back.
    const QString held = SpinBoxText(box);
    const auto silently = [box](const QString& text) {
        const QSignalBlocker silent(box);
        HoldInSpinBox(box, text);
    };
    silently(value);
    const QString typed = SpinBoxText(box);
    const QString left = EndTyping(box);
    if (left == typed) {
        silently(held);
        return QString();
    }
    HoldInSpinBox(box, held);
    EndTyping(box);
    return left;
}

bool CHostUserSteps::RunWouldSet(const QString& step, QString*)
{
    // The answer of a set, without the set: a script asks many of one page as it stands, and the
    // page stays as it was for the next.
    const QString name = step.section(QLatin1Char(' '), 1, 1);
    const QString value = step.section(QLatin1Char(' '), 2);
    QWidget* widget = nullptr;
    QString why = SetRefusal(name, value, &widget);
    // A box that would hold another number than the one given would send that one: the typing's
    // own (a key it refuses, a limit) or the rule the page applies when the typing ends.
    if (auto* box = qobject_cast<QAbstractSpinBox*>(widget); why.isEmpty() && box != nullptr) {
        QString made = TypedText(box, value);
        if (const QString ruled = SpinBoxRule(box, made); !ruled.isEmpty())
            made = ruled;
        if (!IsSameNumber(box, made, value))
            why = QStringLiteral("the page would make it ") + made;
    }
    QTextStream(stdout) << QStringList{QStringLiteral("Would-set"), name, value, why.isEmpty() ? QStringLiteral("taken") : why}.join(
                               QLatin1Char('\t'))
                        << Qt::endl;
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
        // A caption's trailing blank is not drawn ("RF Diagram "): the name a person reads takes it.
        [&name](const QDockWidget* page) { return page->windowTitle().trimmed() == name.trimmed(); },
    };
    for (const auto& match : matches)
        for (QDockWidget* page : pages)
            if (match(page))
                return page;
    // A name typed in another case still means the page (only when it means one page).
    QDockWidget* found = nullptr;
    for (QDockWidget* page : pages) {
        const QStringList names = {page->objectName(), QLatin1String(page->metaObject()->className()),
                                   page->property("pageName").toString(), page->windowTitle().trimmed()};
        bool isMatch = false;
        for (const QString& pageName : names)
            isMatch = isMatch || (!pageName.isEmpty() && pageName.compare(name, Qt::CaseInsensitive) == 0);
        if (!isMatch)
            continue;
        if (found && found != page)
            return nullptr;
        found = page;
    }
    return found;
}

QStringList CHostUserSteps::PageNames() const
{
    QStringList names;
    for (QDockWidget* page : m_window->findChildren<QDockWidget*>())
        if (!page->objectName().isEmpty())
            names << page->objectName();
    names.sort();
    return names;
}

QString CHostUserSteps::Unusable(QWidget* widget, const QString& name) const
{
    // A person brings the widget's tab to the front before working in it.
    for (QTabWidget* tabs : m_window->findChildren<QTabWidget*>()) {
        for (int i = 0; i < tabs->count(); ++i) {
            if (tabs->widget(i) && tabs->widget(i)->isAncestorOf(widget) && tabs->isEnabled())
                tabs->setCurrentIndex(i);
        }
    }
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (!widget->isVisible())
        return QStringLiteral("%1 is hidden: a person cannot reach it").arg(name);
    if (!widget->isEnabled())
        return QStringLiteral("%1 is disabled").arg(name);
    return QString();
}

bool CHostUserSteps::CloseWindow(QString* error)
{
    QPointer<QWidget> window = m_window;
    // The window's close event runs its close flow (a UBIN leave, its failure box) as it does
    // for a person; a window that refuses the close stays open.
    const bool isClosed = window->close();
    if (!isClosed) {
        *error = QStringLiteral("the window refused to close");
        return false;
    }
    if (!WaitUntil([&] { return (!window || !window->isVisible()) && !m_isBusy(); })) {
        *error = QStringLiteral("the plug-in was still busy %1 ms after the close").arg(m_timeoutMs);
        return false;
    }
    return true;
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
    QWidget* scope = m_page ? m_page.data() : m_window.data();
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
