// The TPC profile pages of every generation and the V7 APT page on connected handsets: edits kept
// across a selection round trip, the two Resets, the TX second path and its failure box, the
// V1 second-path switch by band, the V2 PGA labels, and written values read back.
#include <algorithm>
#include <functional>
#include <vector>
#include <map>
#include <memory>

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QScrollArea>
#include <QXmlStreamReader>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>
#include <QHBoxLayout>
#include <gtest/gtest.h>

#include <optional>
#include <tuple>

#include "View/Tx/CLteAptDockWidgetV7.h"
#include "View/Tx/CLteTpcDockWidget.h"
#include "View/Tx/CLteTpcDockWidgetV1.h"
#include "View/Tx/CLteTpcDockWidgetV2.h"
#include "View/Tx/CLteTpcDockWidgetV3.h"
#include "View/Tx/CLteTpcDockWidgetV5.h"
#include "framework/binding/WidgetBinderTable.h"
#include "testsupport/CConnectedTest.h"
#include "testsupport/HeldEdit.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/QuilTestPaths.h"
#include "testsupport/QuilWaitFor.h"

namespace {

// A generation's page under test: the example handset it connects to and the names by which the
// tests reach its widgets. The table names leave out the "calDataIf_data_" prefix, which Table()
// puts in front, and the selector is a bare member name that Selector() completes.
struct STpcPage {
    const char* profile;
    // Gives a new page at each call, so a test can have two pages on one handset; NewPage takes
    // ownership of the raw pointer.
    std::function<CBandRouteTablePage*()> make;
    const char* gainTable;  // the PA gain table the page's Reset PA gain clears
    // The power-detector table that m_btnResetPd sets to zero.
    const char* pdTable;
    const char* selector;   // a selector whose change moves the page to other data
};

// The factory only wraps the constructor call. kTpcPages is built before main runs, when there is
// no QApplication yet and no widget may be created, so the page itself must wait until a test
// calls the function.
template <typename Page>
std::function<CBandRouteTablePage*()> MakePage()
{
    return [] { return new Page; };
}

// The order of the rows is part of the contract: tests pick rows by index, 0 for the first TPC
// page, 1 for V1, 2 and 3 for the PGA labels and 5 for the APT page. A new row belongs at the end,
// or those indexes must move with it. The group numbers differ because the models number their
// tables differently: the PA gain table is group 9, 10 or 8.
const STpcPage kTpcPages[] = {
    {"lte-band", MakePage<CLteTpcDockWidget>(), "group9_memberProperty_paHighPaGain", "group10_memberProperty_paHighPd", "band"},
    {"lte-ca", MakePage<CLteTpcDockWidgetV1>(), "group9_memberProperty_paHighPaGain", "group10_memberProperty_paHighPd", "band"},
    {"lte-ca-v2", MakePage<CLteTpcDockWidgetV2>(), "group10_memberProperty_paHighPaGain", "group11_memberProperty_paHighPd", "band"},
    {"lte-ca-v3", MakePage<CLteTpcDockWidgetV3>(), "group8_memberProperty_paHighPaGain", "group9_memberProperty_paHighPd", "band"},
    {"lte-ca-v5", MakePage<CLteTpcDockWidgetV5>(), "group8_memberProperty_paHighPaGain", "group9_memberProperty_paHighPd", "band"},
    {"lte-v7", MakePage<CLteAptDockWidgetV7>(), "group8_memberProperty_paHighPaGain", "group9_memberProperty_paHighPd", "band"},
};

// Owns the pages a test opens and moves them from handset to handset. A test calls ConnectProfile
// first, then NewPage, and drives the page through Status, Choose and Cell.
class LteTpcPageTest : public CConnectedTest {
protected:
    void TearDown() override
    {
        // The pages are destroyed before the base fixture takes down what they were opened on.
        m_pages.clear();
        CConnectedTest::TearDown();
    }
    // Moves the fixture to another generation's handset. Page pointers from an earlier NewPage are
    // invalid after this call, so a loop over profiles must fetch its page again in each round.
    void ConnectProfile(const STpcPage& g)
    {
        m_pages.clear();
        // The caches are emptied before the new profile connects, so that nothing remembered of
        // the previous handset shapes the next page.
        ResetCapabilityCaches();
        UseProfileFile(QString::fromUtf8(quiltest::SourceDir()) + QString::fromUtf8("/examples/profiles/") +
                       QLatin1String(g.profile) + QString::fromUtf8(".ini"));
        Connect();
    }
    // Opens a page and waits up to ten seconds for its first fill. A timeout is recorded as a
    // failure but the page is still returned, since an ASSERT cannot leave a function that returns
    // a value.
    CBandRouteTablePage* NewPage(const STpcPage& g)
    {
        std::unique_ptr<CBandRouteTablePage> page(g.make());
        // The spy is attached before show(), so the signal is counted even if it is emitted during
        // that call.
        QSignalSpy init(page.get(), &CAutoBindingDataModelDockWidget::Signal_InitDone);
        page->show();
        EXPECT_TRUE(QuilWaitFor([&] { return init.count() == 1; }, 10000)) << g.profile;
        // The vector may move its smart pointers when it grows, but the pages stay where they are,
        // so a pointer handed out earlier stays valid when a second page is opened.
        m_pages.push_back(std::move(page));
        return m_pages.back().get();
    }
    // Finds a data table by its object name, which is its model path with underscores for dots:
    // "group9_memberProperty_paHighPaGain" becomes
    // "calDataIf_data_group9_memberProperty_paHighPaGain". The result is null if the page has no
    // such table.
    static QTableWidget* Table(CBandRouteTablePage* page, const char* name)
    {
        return page->findChild<QTableWidget*>(QString::fromUtf8("calDataIf_data_") + QLatin1String(name));
    }
    // Gives access to one decimal cell, or nothing when the table is missing or the cell is not a
    // decimal one, such as a frequency cell. An empty result must not be dereferenced.
    static std::optional<binding::CTableCell> Cell(CBandRouteTablePage* page, const char* table, int row, int column)
    {
        QTableWidget* t = Table(page, table);
        if (!t || !binding::IsDecimalTableCell(t, row, column))
            return std::nullopt;
        return binding::CTableCell(t, row, column);
    }
    // Finds a selector box; the selectors sit in config group 1, apart from the data groups that
    // Table() searches.
    static QComboBox* Selector(CBandRouteTablePage* page, const char* member)
    {
        return page->findChild<QComboBox*>(QString::fromUtf8("calDataIf_config_group1_memberProperty_") +
                                           QLatin1String(member));
    }
    // Clicks a button, waits until the page is no longer busy and returns the last status text, or
    // an empty string if the click reported none. The button must exist, as the lookup is used
    // unchecked.
    static QString Status(CBandRouteTablePage* page, const char* button)
    {
        QSignalSpy status(page, &CAutoBindingDataModelDockWidget::Signal_UpdateStatus);
        page->findChild<QAbstractButton*>(QLatin1String(button))->click();
        EXPECT_TRUE(QuilWaitFor([&] { return !page->IsBusy(); }, 10000));
        // Only the last report counts: a second-path run emits "set tx second path start..." and
        // then "set tx second path done", and the caller gets the latter.
        return status.isEmpty() ? QString() : status.last().at(0).toString();
    }
    // Changes a selector the way a person does. A failed ASSERT in here ends only this helper; the
    // calling test goes on with the old selection.
    static void Choose(CBandRouteTablePage* page, const char* member, int index)
    {
        QComboBox* selector = Selector(page, member);
        ASSERT_TRUE(selector != nullptr) << member;
        ASSERT_GT(selector->count(), index) << member;
        // The box receives a focus-in event before its index changes, as it would under a person's
        // hand, so that a handler of that event has run by the time of the change.
        QFocusEvent focus(QEvent::FocusIn);
        QApplication::sendEvent(selector, &focus);
        selector->setCurrentIndex(index);
    }

    // Pages live here until the next ConnectProfile or the end of the test, even when a newer page
    // has been opened.
    std::vector<std::unique_ptr<CBandRouteTablePage>> m_pages;
};

// Reads the handset, edits one PA gain, moves to the second band and returns to the first, where
// the edit must still stand without having been written to the handset.
TEST_F(LteTpcPageTest, AnEditComesBackAfterASelectionRoundTrip)
{
    for (const STpcPage& g : kTpcPages) {
        ConnectProfile(g);
        CBandRouteTablePage* page = NewPage(g);
        ASSERT_EQ(Status(page, "m_btnUpload"), QString::fromUtf8("Read data from target successfully.")) << g.profile;
        std::optional<binding::CTableCell> cell = Cell(page, g.gainTable, 0, 2);
        ASSERT_TRUE(cell.has_value()) << g.profile;
        cell->setValue(12.5);
        Choose(page, g.selector, 1);
        // The other band must not show 12.5. Without this check a page that ignored its selector
        // would pass the last comparison too.
        EXPECT_NE(Cell(page, g.gainTable, 0, 2)->value(), 12.5) << g.profile;
        Choose(page, g.selector, 0);
        EXPECT_DOUBLE_EQ(Cell(page, g.gainTable, 0, 2)->value(), 12.5) << g.profile;
    }
}

// Fills the tables with 1.5, presses both Resets and expects 0 in the decimal cells of the two
// tables they clear and 1.5 in those of the kept tables.
TEST_F(LteTpcPageTest, ResetsClearTheirTableOnly)
{
    // V0 keeps the UL frequency row of its PA gain table; the APT page clears the PA gain
    // temperature offsets and the 64-entry power-detector table, and keeps the other two.
    struct SCase {
        // A reference to the row in kTpcPages, not a copy.
        const STpcPage& g;
        // Tables that are filled like the others but must come through both Resets unchanged.
        std::vector<const char*> kept;
    };
    const SCase cases[] = {
        {kTpcPages[0], {}},
        {kTpcPages[5], {"group7_memberProperty_paHighPaGain", "group10_memberProperty_paHighPd"}},
    };
    for (const SCase& c : cases) {
        const STpcPage& g = c.g;
        ConnectProfile(g);
        CBandRouteTablePage* page = NewPage(g);
        ASSERT_EQ(Status(page, "m_btnUpload"), QString::fromUtf8("Read data from target successfully.")) << g.profile;
        // The kept tables are filled and checked along with the cleared ones: four tables for the
        // APT page, two for the first TPC page.
        std::vector<const char*> all = c.kept;
        all.push_back(g.gainTable);
        all.push_back(g.pdTable);
        for (const char* table : all) {
            QTableWidget* t = Table(page, table);
            ASSERT_TRUE(t != nullptr) << table;
            for (int row = 0; row < t->rowCount(); ++row)
                for (int column = 0; column < t->columnCount(); ++column)
                    if (binding::IsDecimalTableCell(t, row, column))
                        binding::CTableCell(t, row, column).setValue(1.5);
        }
        QTableWidget* gain = Table(page, g.gainTable);
        // The first cell of the last row is where a frequency row would be. It is not decimal, so
        // the fill above and the check below both pass over it, and its value has to be noted here
        // before the Resets.
        const binding::CTableCell freq(gain, gain->rowCount() - 1, 0);
        // Counts as a frequency cell only if the item exists, is not decimal and has a real range,
        // with its maximum above its minimum.
        const bool hasFreq = gain->item(gain->rowCount() - 1, 0) != nullptr && !freq.IsDecimal() && freq.maximum() > freq.minimum();
        const double freqValue = freq.value();
        QSignalSpy status(page, &CAutoBindingDataModelDockWidget::Signal_UpdateStatus);
        page->findChild<QPushButton*>(QString::fromUtf8("m_btnResetPaGain"))->click();
        page->findChild<QPushButton*>(QString::fromUtf8("m_btnResetPd"))->click();
        // Looked at straight after the clicks, with no wait: a Reset reports no status and leaves
        // the page idle.
        EXPECT_TRUE(status.isEmpty());
        EXPECT_FALSE(page->IsBusy());
        for (const char* table : all) {
            // The search compares addresses, not text. That works because the kept names in the
            // list were copied from this same vector.
            const bool kept = std::find(c.kept.begin(), c.kept.end(), table) != c.kept.end();
            QTableWidget* t = Table(page, table);
            for (int row = 0; row < t->rowCount(); ++row)
                for (int column = 0; column < t->columnCount(); ++column)
                    if (binding::IsDecimalTableCell(t, row, column))
                        EXPECT_EQ(binding::CTableCell(t, row, column).value(), kept ? 1.5 : 0.0) << g.profile << " " << table << " " << row << "," << column;
        }
        // The pointers are equal for the first row because the case refers to that row itself. Its
        // frequency cell must exist and hold the value noted before the Resets.
        if (g.profile == kTpcPages[0].profile) {
            ASSERT_TRUE(hasFreq);
            EXPECT_EQ(freq.value(), freqValue);
        }
    }
}

// Each generation's form as its record lays it out, before any model fills it. The record of a
// form is tests/data/forms/<form>.tsv, a row per member in declaration order: its class, the
// widget it is created on, where it is placed (the widget it is the layout of, the scroll area it
// is the contents of, or its layout and cell: box item, grid row and column with spans, form row
// and role), its text and, for a decimal box, its decimals. The form file must declare the
// members in that order; the built page must hold each in its place and nothing more, so two
// boxes with their names swapped, a box in another cell or a box of other decimals fails here.
struct SFormRecord {
    // The common stem of the .tsv record and the .ui form file.
    const char* form;
    std::function<QWidget*()> make;
};

// The same delayed construction as MakePage, but typed as a plain widget, since the layout test
// needs nothing of the page's own interface.
template <typename Page>
std::function<QWidget*()> MakeForm()
{
    return [] { return new Page; };
}

// One row of a form record, still as text. The order of the fields is the order in which
// ReadFormRecord fills them.
struct SMember {
    QString name, cls, parent, place, text, decimals;
};

// Reads the record's tab-separated rows, skipping blank lines and lines that start with '#'. A
// file that cannot be opened gives an empty list, which the test reports as a failure.
std::vector<SMember> ReadFormRecord(const QString& path)
{
    std::vector<SMember> rows;
    QFile file(path);
    // Text mode turns CRLF line ends into plain newlines; otherwise a carriage return would stick
    // to the last column.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return rows;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        QStringList f = line.split(QLatin1Char('\t'));
        // Columns left off the end of a row are filled in as empty, so the six fields can be
        // indexed below.
        while (f.size() < 6)
            f << QString();
        // The quotes tell an empty text from no text. A column holding "" gives an empty string
        // that is not null, so the widget must show nothing; a column without quotes gives a null
        // string, and the text is not checked except on a label.
        QString text = f[4];
        if (text.size() >= 2 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"')))
            text = text.mid(1, text.size() - 2);
        else
            text = QString();
        rows.push_back({f[0], f[1], f[2], f[3], text, f[5]});
    }
    return rows;
}

// The names of the form file's widgets, layouts and spacers in the order the file declares them,
// which is the order its record declares and builds them.
QStringList FormFileOrder(const QString& path)
{
    QStringList names;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return names;
    QXmlStreamReader xml(&file);
    // The loop also ends at an XML error. The names read up to there are returned, and the test
    // then sees that the counts differ.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        // Start elements arrive in document order, so a container is listed before what it holds.
        // Other elements, such as the layout items, carry no member and are skipped.
        if (xml.name() == QLatin1String("widget") || xml.name() == QLatin1String("layout") || xml.name() == QLatin1String("spacer"))
            names << xml.attributes().value(QLatin1String("name")).toString();
    }
    return names;
}

// Gives the text to compare with the record's text column. A null object, as for a spacer, and a
// layout both give a null string.
QString ShownText(QObject* object)
{
    if (auto* label = qobject_cast<QLabel*>(object))
        return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(object))
        return button->text();
    if (auto* group = qobject_cast<QGroupBox*>(object))
        return group->title();
    if (auto* table = qobject_cast<QTableWidget*>(object)) {
        // A table is represented by its row headings joined with '|'. A row without a heading
        // still takes its place, so headings A, none and C give "A||C".
        QStringList heads;
        for (int r = 0; r < table->rowCount(); ++r)
            heads << (table->verticalHeaderItem(r) ? table->verticalHeaderItem(r)->text() : QString());
        return heads.join(QLatin1Char('|'));
    }
    // This must stay after the specific types: labels, buttons, group boxes and tables are widgets
    // too and would otherwise yield their window title.
    if (auto* widget = qobject_cast<QWidget*>(object))
        return widget->windowTitle();
    return QString();
}

// Compares each form in two steps: first the order of names in the .ui file against the record,
// then the built widget tree against each row's class, parent, place, text and decimals.
TEST_F(LteTpcPageTest, EachFormIsLaidOutAsItsRecord)
{
    const SFormRecord forms[] = {
        {"LteTpcDockWidget", MakeForm<CLteTpcDockWidget>()},     {"LteTpcDockWidgetV1", MakeForm<CLteTpcDockWidgetV1>()},
        {"LteTpcDockWidgetV2", MakeForm<CLteTpcDockWidgetV2>()}, {"LteTpcDockWidgetV3", MakeForm<CLteTpcDockWidgetV3>()},
        {"LteTpcDockWidgetV5", MakeForm<CLteTpcDockWidgetV5>()},
    };
    // One handset serves for the five forms, because the pages are only constructed here, never
    // shown or waited for.
    ConnectProfile(kTpcPages[0]);
    const QString source = QString::fromUtf8(quiltest::SourceDir()) + QString::fromUtf8("/plugins/lte_radio_bench/");
    for (const SFormRecord& f : forms) {
        const QString form = QLatin1String(f.form);
        const std::vector<SMember> record = ReadFormRecord(source + QString::fromUtf8("tests/data/forms/") + form + QString::fromUtf8(".tsv"));
        // Must stop the test, as the first row is used below without another check.
        ASSERT_FALSE(record.empty()) << f.form;
        QStringList names;
        for (const SMember& m : record)
            names << m.name;
        const QStringList order = FormFileOrder(source + QString::fromUtf8("View/Tx/") + form + QString::fromUtf8(".ui"));
        EXPECT_EQ(order.size(), names.size()) << f.form;
        for (int i = 0; i < std::min(order.size(), names.size()); ++i)
            if (order[i] != names[i]) {
                ADD_FAILURE() << f.form << ": member " << i + 1 << " is " << order[i].toStdString() << " where the record has "
                              << names[i].toStdString();
                // Only the first difference is reported; one added or missing member would shift
                // the names after it and repeat the failure for them.
                break;
            }

        std::unique_ptr<QWidget> page(f.make());
        EXPECT_EQ(page->windowTitle(), record.front().text) << f.form;  // the tab and the title
        // findChild looks at descendants and not at the page itself, so the record's first name
        // has to belong to a widget inside the page. That name is searched among widgets only.
        const auto find = [&](const QString& name) -> QObject* {
            if (name == record.front().name)
                return page->findChild<QWidget*>(name);
            return page->findChild<QObject*>(name);
        };
        // Every layout holds the items the record places in it, and no other.
        std::map<QString, int> placed;
        for (const SMember& m : record) {
            // Places inside a layout have at least three parts, such as "box:name:1", and are
            // counted. "layoutof:name" and "widgetof:name" have two and are not items of a layout.
            const QStringList p = m.place.split(QLatin1Char(':'));
            if (p.size() > 2)
                ++placed[p[1]];
        }
        for (const auto& [layoutName, count] : placed) {
            auto* layout = qobject_cast<QLayout*>(find(layoutName));
            ASSERT_NE(layout, nullptr) << f.form << " " << layoutName.toStdString();
            // With the counts equal and each recorded item found at its place below, there is no
            // room for an unrecorded one.
            EXPECT_EQ(layout->count(), count) << f.form << " " << layoutName.toStdString();
        }
        for (const SMember& m : record) {
            const std::string where = std::string(f.form) + " " + m.name.toStdString();
            const bool spacer = m.cls == QLatin1String("QSpacerItem");
            // A QSpacerItem is not a QObject and cannot be found by name; it is recognised only by
            // its kind at its place.
            QObject* object = spacer ? nullptr : find(m.name);
            if (!spacer) {
                ASSERT_NE(object, nullptr) << where;
                // The name must match exactly, so a subclass with its own meta-object does not
                // pass for its base class.
                EXPECT_EQ(QLatin1String(object->metaObject()->className()), m.cls) << where;
                if (m.parent != QLatin1String("-")) {
                    auto* widget = qobject_cast<QWidget*>(object);
                    auto* layout = qobject_cast<QLayout*>(object);
                    // For a nested layout, parentWidget() climbs to the widget that carries the
                    // outermost layout, so the record names that widget and not the enclosing
                    // layout.
                    QObject* parent = widget ? widget->parentWidget() : layout ? layout->parentWidget() : nullptr;
                    EXPECT_TRUE(parent && parent->objectName() == m.parent) << where << " on " << (parent ? parent->objectName().toStdString() : "none");
                }
            }
            const QStringList p = m.place.split(QLatin1Char(':'));
            // A spacer matches any spacer at the given place. Other members must be the very
            // object found by name. A null item, which itemAt() gives for an index out of range,
            // is no match.
            const auto isMember = [&](QLayoutItem* item) {
                if (!item)
                    return false;
                if (spacer)
                    return item->spacerItem() != nullptr;
                return item->widget() == object || item->layout() == object;
            };
            if (p[0] == QLatin1String("layoutof")) {
                auto* owner = qobject_cast<QWidget*>(find(p[1]));
                EXPECT_TRUE(owner && owner->layout() == object) << where;
            } else if (p[0] == QLatin1String("widgetof")) {
                auto* area = qobject_cast<QScrollArea*>(find(p[1]));
                EXPECT_TRUE(area && area->widget() == object) << where;
            } else if (p[0] == QLatin1String("box")) {
                auto* box = qobject_cast<QBoxLayout*>(find(p[1]));
                // The record counts box items from 1 and Qt from 0, so "box:name:1" is itemAt(0).
                EXPECT_TRUE(box && isMember(box->itemAt(p[2].toInt() - 1))) << where << " in " << m.place.toStdString();
            } else if (p[0] == QLatin1String("grid")) {
                auto* grid = qobject_cast<QGridLayout*>(find(p[1]));
                bool found = false;
                // The items are walked one by one because getItemPosition() is what gives the
                // spans: "grid:name:2:0:1:3" means row 2, column 0, one row high and three columns
                // wide. If the grid is missing, the loop does not run and the check fails.
                for (int i = 0; grid && i < grid->count(); ++i) {
                    int row = 0, column = 0, rows = 0, columns = 0;
                    grid->getItemPosition(i, &row, &column, &rows, &columns);
                    if (row == p[2].toInt() && column == p[3].toInt() && rows == p[4].toInt() && columns == p[5].toInt() &&
                        isMember(grid->itemAt(i)))
                        found = true;
                }
                EXPECT_TRUE(found) << where << " in " << m.place.toStdString();
            } else if (p[0] == QLatin1String("form")) {
                auto* formLayout = qobject_cast<QFormLayout*>(find(p[1]));
                // A role other than "label" or "field" is taken as an item spanning the whole row.
                const QFormLayout::ItemRole role = p[3] == QLatin1String("label")   ? QFormLayout::LabelRole
                                                   : p[3] == QLatin1String("field") ? QFormLayout::FieldRole
                                                                                    : QFormLayout::SpanningRole;
                EXPECT_TRUE(formLayout && isMember(formLayout->itemAt(p[2].toInt(), role))) << where << " in " << m.place.toStdString();
            }
            // A label is checked even when its text column has no quotes; its text must then be
            // empty.
            if (!m.text.isNull() || m.cls == QLatin1String("QLabel"))
                EXPECT_EQ(ShownText(object), m.text) << where;
            if (auto* box = qobject_cast<QDoubleSpinBox*>(object))
                EXPECT_EQ(QString::number(box->decimals()), m.decimals) << where;
        }
        // These settings are the same on each form and have no column in the record, so they are
        // checked here by name.
        for (const char* name : {"m_btnLoad", "m_btnSave", "m_btnUpload", "m_btnDownload"}) {
            auto* button = qobject_cast<QToolButton*>(find(QLatin1String(name)));
            ASSERT_NE(button, nullptr) << f.form << " " << name;
            EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
            EXPECT_TRUE(button->autoRaise());
            EXPECT_EQ(button->toolTipDuration(), 10000);
        }
        for (const char* name : {"label_67", "label_68", "label_61"})
            EXPECT_TRUE(qobject_cast<QWidget*>(find(QLatin1String(name)))->font().bold()) << f.form << " " << name;
        for (const char* name : {"m_btnResetPaGain", "m_btnResetPd"})
            EXPECT_EQ(qobject_cast<QWidget*>(find(QLatin1String(name)))->maximumWidth(), 70) << f.form;
    }
}

// Follows the second-path button through a good run, a failing run and another good one on the
// same page, watching status, busy signals and message boxes.
TEST_F(LteTpcPageTest, TxSecondPathReportsItsRun)
{
    ConnectProfile(kTpcPages[0]);
    CBandRouteTablePage* page = NewPage(kTpcPages[0]);
    CMessageBoxRecorder boxes;
    QSignalSpy status(page, &CAutoBindingDataModelDockWidget::Signal_UpdateStatus);
    QSignalSpy busy(page, &CAutoBindingDataModelDockWidget::Signal_PluginIsBusy);
    EXPECT_EQ(Status(page, "m_btnSecondPath"), QString::fromUtf8("set tx second path done"));
    // Checked before the last but one entry is read. Other reports may come earlier, but the run
    // must end with its start and done texts.
    ASSERT_GE(status.count(), 2);
    EXPECT_EQ(status.at(status.count() - 2).at(0).toString(), QString::fromUtf8("set tx second path start..."));
    // Exactly one busy and one idle signal, in that order; a run that left the page busy or
    // signalled twice would fail here.
    ASSERT_EQ(busy.count(), 2);
    EXPECT_TRUE(busy.at(0).at(0).toBool());
    EXPECT_FALSE(busy.at(1).at(0).toBool());
    EXPECT_TRUE(boxes.Boxes().empty());

    InjectFaults("QuilCore_LTE_SetFilterMode=5");
    EXPECT_EQ(Status(page, "m_btnSecondPath"), QString::fromUtf8("set tx second path failed."));
    // The recorder has been in place since before the first run, so a count of one also shows that
    // only the failing run raised a box.
    ASSERT_EQ(boxes.Boxes().size(), 1);
    EXPECT_EQ(boxes.Boxes().at(0).m_title, QString::fromUtf8("TPC Profile"));
    // After a failure the page must be usable again, which the enabled Write button shows.
    EXPECT_TRUE(page->findChild<QAbstractButton*>(QString::fromUtf8("m_btnDownload"))->isEnabled());
    // A second run after the failure answers once again (the answer's connection was dropped).
    InjectFaults("");
    // A new spy is needed because the first one still holds the reports of the earlier runs. The
    // count of two is the start and the done text of this run alone.
    QSignalSpy again(page, &CAutoBindingDataModelDockWidget::Signal_UpdateStatus);
    EXPECT_EQ(Status(page, "m_btnSecondPath"), QString::fromUtf8("set tx second path done"));
    EXPECT_EQ(again.count(), 2);
}

TEST_F(LteTpcPageTest, V1SecondPathIsOffForABandWithTheFilterPath)
{
    // The CA handset with the filter path on band 1 only (valid word and band mask).
    QFile file(QString::fromUtf8(quiltest::SourceDir()) + QString::fromUtf8("/examples/profiles/lte-ca.ini"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::string profile = file.readAll().toStdString();
    ResetCapabilityCaches();
    // The extra settings are appended to the example's text and handed over as a string, so the
    // example file stays untouched.
    UseProfile(profile + "Features = Offset68, Offset80, Offset104, CaFourGroups, Offset132\nBytes = 28: 01\n");
    Connect();
    CBandRouteTablePage* page = NewPage(kTpcPages[1]);
    auto* second = page->findChild<QPushButton*>(QString::fromUtf8("m_btnSecondPath"));
    QComboBox* band = Selector(page, "band");
    QComboBox* calMode = Selector(page, "calMode");
    ASSERT_TRUE(second && band && calMode);
    bool sawFilter = false;
    bool sawNoFilter = false;
    // Goes from the last band down to the first. Setting a box to the index it already has signals
    // no change, so starting at a current index of 0 would test that band without a switch.
    for (int i = band->count() - 1; i >= 0; --i) {
        Choose(page, "band", i);
        bool hasFilter = false;
        // Whether the band has the filter path is read from the calibration modes the page offers
        // for it, not from a fixed list of bands.
        for (int m = 0; m < calMode->count(); ++m)
            hasFilter = hasFilter || calMode->itemText(m).contains(QLatin1String("Filter"));
        (hasFilter ? sawFilter : sawNoFilter) = true;
        EXPECT_EQ(second->isEnabled(), !hasFilter) << band->currentText().toStdString();
    }
    // Both kinds of band must have occurred; otherwise the loop could pass without having seen the
    // button in one of its two states.
    EXPECT_TRUE(sawFilter);
    EXPECT_TRUE(sawNoFilter);
}

// Sets the PA mode, RF power and bias of the first column and expects the labels of both PGA
// columns to repeat them as shown text.
TEST_F(LteTpcPageTest, PgaLabelsFollowTheFirstColumn)
{
    for (const STpcPage& g : {kTpcPages[2], kTpcPages[3]}) {
        ConnectProfile(g);
        CBandRouteTablePage* page = NewPage(g);
        auto* paMode = page->findChild<QComboBox*>(QString::fromUtf8("calDataIf_data_group2_memberProperty_paMode0"));
        auto* pRf = page->findChild<QDoubleSpinBox*>(QString::fromUtf8("calDataIf_data_group3_memberProperty_pRf0"));
        auto* vBias = page->findChild<QSpinBox*>(QString::fromUtf8("calDataIf_data_group6_memberProperty_vBiasDac0"));
        ASSERT_TRUE(paMode && pRf && vBias) << g.profile;
        paMode->setCurrentIndex(paMode->count() - 1);
        pRf->setValue(-12.5);
        // Three steps above the minimum, so the value differs from the lowest one whatever range
        // the model gives the box.
        vBias->setValue(vBias->minimum() + 3);
        const auto label = [&](const char* member) {
            const QList<QLabel*> found = page->findChildren<QLabel*>(QRegularExpression(QString::fromUtf8("calDataIf_data_group\\d+_memberProperty_") +
                                                                   QLatin1String(member) + QString::fromUtf8("$")));
            return found.size() == 1 ? found.at(0)->text().toStdString() : std::string("<none>");
        };
        for (const char* pga : {"pga12a", "pga12b"}) {
            const std::string p(pga);
            EXPECT_EQ(label((p + "PaMode").c_str()), paMode->currentText().toStdString()) << g.profile << pga;
            // Compared with the box's displayed text rather than its number, so decimals and any
            // prefix or suffix must agree as well.
            EXPECT_EQ(label((p + "Prf").c_str()), pRf->text().toStdString()) << g.profile << pga;
            EXPECT_EQ(label((p + "VBiasdac").c_str()), vBias->text().toStdString()) << g.profile << pga;
        }
        EXPECT_EQ(label("pga12bPaGain"), "<none>");  // the PA gains are spin boxes
    }
}

// Edits a PA gain, writes it to the handset and reads it back through a second page.
TEST_F(LteTpcPageTest, WrittenValuesAreReadBackByAFreshPage)
{
    for (const STpcPage& g : kTpcPages) {
        ConnectProfile(g);
        CBandRouteTablePage* page = NewPage(g);
        ASSERT_EQ(Status(page, "m_btnUpload"), QString::fromUtf8("Read data from target successfully.")) << g.profile;
        Cell(page, g.gainTable, 1, 3)->setValue(-2.5);
        ASSERT_EQ(Status(page, "m_btnDownload"), QString::fromUtf8("Write data to target successfully.")) << g.profile;
        // The first page remains open with its edit, but the new page has never been given the
        // value, so -2.5 can reach it only by way of the Read.
        CBandRouteTablePage* fresh = NewPage(g);
        ASSERT_EQ(Status(fresh, "m_btnUpload"), QString::fromUtf8("Read data from target successfully.")) << g.profile;
        EXPECT_DOUBLE_EQ(Cell(fresh, g.gainTable, 1, 3)->value(), -2.5) << g.profile;
    }
}

// The normal temperature index box offers what the record keeps of it, and no more: the TPC
// records keep the index less one in a byte (the box shows 1 to 256), the APT record the index
// itself. A person who types the box's lowest or highest value has it written, the handset keeps
// that byte changed alone, and a new Read shows it. The TPC boxes took 0, which the record kept
// as 255.
TEST_F(LteTpcPageTest, TheNormalTemperatureIndexBoxOffersWhatTheRecordKeeps)
{
    for (const STpcPage& g : kTpcPages) {
        SCOPED_TRACE(g.profile);
        ConnectProfile(g);
        CBandRouteTablePage* page = NewPage(g);
        ASSERT_EQ(Status(page, "m_btnUpload"), QString::fromUtf8("Read data from target successfully."));
        // The unchanged data is written once before any edit, so that what the handset keeps is
        // already in the page's written form and later differences come from the box.
        ASSERT_EQ(Status(page, "m_btnDownload"), QString::fromUtf8("Write data to target successfully."));
        QSpinBox* box = heldedit::FormBox<QSpinBox>(page, "normalTempIndex");
        ASSERT_NE(box, nullptr);
        // The helper receives two actions: one writes the page and tells whether that succeeded,
        // the other brings back the same box from a page that has just read the handset.
        heldedit::ExpectBoxEndsKept(
            box, StateDir(), 1,
            [&] { return Status(page, "m_btnDownload") == QString::fromUtf8("Write data to target successfully."); },
            [&] {
                // Each call opens another page, which m_pages keeps, so the returned box stays
                // valid until the next profile is connected.
                CBandRouteTablePage* fresh = NewPage(g);
                EXPECT_EQ(Status(fresh, "m_btnUpload"), QString::fromUtf8("Read data from target successfully."));
                return heldedit::FormBox<QSpinBox>(fresh, "normalTempIndex");
            });
    }
}

}  // namespace
