// The host's cut-text check: on small widgets whose texts fit or do not, and under a real X
// server on every page of every plug-in of the host's folder on every example handset of its
// family (each plug-in and handset one host run, which also lists the window's pages: each has a
// name), where no text may be cut as the pages open, nor once every page the window offers a Read
// on has been read and every page whose measurement runs to its end has been measured, as a person
// does it (the buttons are the ones the pages declare). The pages are photographed as they are checked.
#include "CHostTextCheck.h"
#include "CPluginCatalog.h"
#include "testsupport/CXvfb.h"
#include "testsupport/HostPluginRun.h"
#include "testsupport/CProgramRun.h"
#include "testsupport/QuilTestPaths.h"
#include "testsupport/SpreadChoice.h"

#include <gtest/gtest.h>

#include <iostream>

#include <QApplication>
#include <QGuiApplication>
#include <QDir>
#include <QMap>
#include <QSet>
#include <QComboBox>
#include <QDockWidget>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// A widget of a fixed width holding the text; whether the check names it.
struct SFitCase {
    const char* what;
    std::function<QWidget*(const QString& text, int width)> make;
};

const SFitCase kFitCases[] = {
    {"label", [](const QString& text, int width) {
         auto* label = new QLabel(text);
         label->setFixedWidth(width);
         return label;
     }},
    {"push button", [](const QString& text, int width) {
         auto* button = new QPushButton(text);
         button->setFixedWidth(width);
         return button;
     }},
    {"tool button", [](const QString& text, int width) {
         auto* button = new QToolButton;
         button->setText(text);
         button->setToolButtonStyle(Qt::ToolButtonTextOnly);
         button->setFixedWidth(width);
         return button;
     }},
    {"group title", [](const QString& text, int width) {
         auto* box = new QGroupBox(text);
         box->setFixedWidth(width);
         return box;
     }},
    {"list", [](const QString& text, int width) {
         auto* combo = new QComboBox;
         combo->addItem(text);
         combo->setFixedWidth(width);
         return combo;
     }},
    {"spin box", [](const QString& text, int width) {
         auto* spin = new QDoubleSpinBox;
         spin->setRange(-1e9, 1e9);
         spin->setDecimals(5);
         spin->setValue(text.size() * 11111.11111);
         spin->setFixedWidth(width);
         return spin;
     }},
    {"field hint", [](const QString& text, int width) {
         auto* edit = new QLineEdit;
         edit->setPlaceholderText(text);
         edit->setFixedWidth(width);
         return edit;
     }},
    {"table cell and header", [](const QString& text, int width) {
         auto* table = new QTableWidget(1, 1);
         table->setHorizontalHeaderItem(0, new QTableWidgetItem(text));
         table->setItem(0, 0, new QTableWidgetItem(text));
         table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
         table->setColumnWidth(0, width);
         table->setFixedSize(width + 120, 120);
         return table;
     }},
    {"tree item", [](const QString& text, int width) {
         auto* tree = new QTreeWidget;
         tree->setColumnCount(1);
         tree->setHeaderHidden(true);
         tree->addTopLevelItem(new QTreeWidgetItem(QStringList{text}));
         tree->setColumnWidth(0, width);
         tree->setFixedSize(width + 120, 120);
         return tree;
     }},
};

class HostTextCheckFitTest : public ::testing::TestWithParam<SFitCase> {};

TEST_P(HostTextCheckFitTest, NamesTheWidgetOnlyWhenItsTextIsCut)
{
    const QString text = QString::fromUtf8("UL Frequency(1KHz)");
    for (const auto& [width, isCut] : {std::make_pair(40, true), std::make_pair(400, false)}) {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(GetParam().make(text, width));
        layout->addStretch();
        window.resize(600, 300);
        window.show();
        QApplication::processEvents();
        const QStringList cut = CHostTextCheck::Check(&window);
        EXPECT_EQ(!cut.isEmpty(), isCut) << GetParam().what << " " << width << ": " << cut.join(QLatin1Char('\n')).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Widgets, HostTextCheckFitTest, ::testing::ValuesIn(kFitCases),
                         [](const ::testing::TestParamInfo<SFitCase>& info) {
                             std::string name = info.param.what;
                             for (char& c : name)
                                 if (c == ' ')
                                     c = '_';
                             return name;
                         });

// Hidden widgets and the trailing blanks of a caption are no cut text.
TEST(HostTextCheckTest, HiddenWidgetsAndTrailingBlanksAreNotCut)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* hidden = new QLabel(QString::fromUtf8("a text far too long for its width"));
    hidden->setFixedWidth(20);
    hidden->hide();
    auto* blanks = new QLabel(QString::fromUtf8("Total Route                    "));
    blanks->setFixedWidth(blanks->fontMetrics().horizontalAdvance(QString::fromUtf8("Total Route")) + 4);
    layout->addWidget(hidden);
    layout->addWidget(blanks);
    window.show();
    QApplication::processEvents();
    EXPECT_TRUE(CHostTextCheck::Check(&window).isEmpty()) << CHostTextCheck::Check(&window).join(QLatin1Char('\n')).toStdString();
}

// A caption whose box the page hides (its member is not on this handset) goes with it: a label
// alone beside a hidden box of the page's data is named; one named after its box, or beside a box
// that shows, beside a hidden box that is not the page's data or beside another caption, is not. The same in every kind
// of layout: a column of two, a grid row and a form row, each among other rows of captions and
// boxes that show.
TEST(HostTextCheckTest, NamesACaptionThatShowsBesideItsHiddenBox)
{
    struct SCase {
        const char* label;
        const char* box;
        bool boxHidden;
        bool named;
    };
    const SCase cases[] = {
        {"label_96", "calDataIf_data_group1_memberProperty_lowDcOffset", true, true},
        {"calDataIf_data_group1_memberProperty_lowDcOffset_caption", "calDataIf_data_group1_memberProperty_lowDcOffset", true, false},
        {"label_96", "calDataIf_data_group1_memberProperty_lowDcOffset", false, false},
        {"label_96", "spinBox", true, false},
        // beside another caption hidden with its box (a column head over captions)
        {"label_96", "calDataIf_data_group1_memberProperty_lowDcOffset_caption", true, false},
    };
    enum class EKind { Column, GridRow, FormRow };
    for (const EKind kind : {EKind::Column, EKind::GridRow, EKind::FormRow})
        for (const SCase& c : cases) {
            SCOPED_TRACE(std::to_string(static_cast<int>(kind)) + " " + c.label + " " + c.box + (c.boxHidden ? " hidden" : " shown"));
            QWidget window;
            auto* outer = new QHBoxLayout(&window);
            auto* caption = new QLabel(QString::fromUtf8("Low DC offset"));
            caption->setObjectName(QLatin1String(c.label));
            auto* box = new QSpinBox;
            box->setObjectName(QLatin1String(c.box));
            auto* otherCaption = new QLabel(QString::fromUtf8("High DC offset"));
            auto* otherBox = new QSpinBox;
            otherBox->setObjectName(QString::fromUtf8("calDataIf_data_group1_memberProperty_highDcOffset"));
            if (kind == EKind::Column) {
                auto* column = new QVBoxLayout;
                column->addWidget(caption);
                column->addWidget(box);
                outer->addLayout(column);
                outer->addWidget(otherCaption);
                outer->addWidget(otherBox);
            } else if (kind == EKind::GridRow) {
                auto* grid = new QGridLayout;
                grid->addWidget(otherCaption, 0, 0);
                grid->addWidget(otherBox, 0, 1);
                grid->addWidget(caption, 1, 0);
                grid->addWidget(box, 1, 1);
                outer->addLayout(grid);
            } else {
                auto* form = new QFormLayout;
                form->addRow(otherCaption, otherBox);
                form->addRow(caption, box);
                outer->addLayout(form);
            }
            box->setVisible(!c.boxHidden);
            window.show();
            QApplication::processEvents();
            const QStringList found = CHostTextCheck::Check(&window);
            const QString line = QString::fromUtf8("label_96 (QLabel) \"Low DC offset\" shows beside "
                                                   "calDataIf_data_group1_memberProperty_lowDcOffset (QSpinBox), which is hidden");
            EXPECT_EQ(found, c.named ? QStringList{line} : QStringList()) << found.join(QLatin1Char('\n')).toStdString();
        }
}

// A page's scroll area: a row of boxes wider than its view has the ones past the view's right edge
// named (in part or whole), and none once the view is wide enough; a page that is wider than its
// view only by its margin is named itself; a column taller than the view
// scrolls down as pages do, and its foot is not named.
TEST(HostTextCheckTest, NamesWhatTheScrollAreaCutsAtItsRightEdge)
{
    struct SEdgeCase {
        int viewWidth;
        int rightMargin;  // of the page's layout
        QStringList named;
    };
    const SEdgeCase cases[] = {
        {250, 9, {QString::fromUtf8("third"), QString::fromUtf8("fourth")}},
        {600, 9, {}},
        // Every box in view, the page's margin past the edge: the page is named.
        {500, 200, {QString::fromUtf8("content")}},
    };
    for (const SEdgeCase& c : cases) {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* area = new QScrollArea;
        area->setObjectName(QString::fromUtf8("scrollArea"));
        area->setFrameShape(QFrame::NoFrame);
        area->setWidgetResizable(true);
        auto* content = new QWidget;
        content->setObjectName(QString::fromUtf8("content"));
        auto* grid = new QGridLayout(content);
        grid->setContentsMargins(9, 9, c.rightMargin, 9);
        const char* const names[] = {"first", "second", "third", "fourth"};
        for (int i = 0; i < 4; ++i) {
            auto* spin = new QSpinBox;
            spin->setObjectName(QLatin1String(names[i]));
            spin->setFixedWidth(100);
            grid->addWidget(spin, 0, i);
        }
        // Taller than the view: cut at its foot, and that is no cut.
        auto* tall = new QLabel(QString::fromUtf8("below"));
        tall->setObjectName(QString::fromUtf8("below"));
        tall->setFixedHeight(1000);
        grid->addWidget(tall, 1, 0);
        area->setWidget(content);
        layout->addWidget(area);
        window.resize(c.viewWidth, 300);
        window.show();
        QApplication::processEvents();
        QStringList named;
        const QStringList cut = CHostTextCheck::Check(&window);
        for (const QString& line : cut)
            if (line.contains(QLatin1String("past the right edge of scrollArea")) ||
                line.contains(QLatin1String("wider than scrollArea")))
                named << line.section(QLatin1Char(' '), 0, 0);
        EXPECT_EQ(named, c.named) << c.viewWidth << ": " << cut.join(QLatin1Char('\n')).toStdString();
    }
}

// A table narrower than its columns scrolls sideways and cuts its last ones. It is named, with the
// first column it cuts, only where its page has the room to show them all: free beside it, or
// what the window can still grow on its screen. A neighbour that takes that room, and a window
// as wide as its screen, leave the scrolling as the way to its columns.
TEST(HostTextCheckTest, NamesATableThatScrollsWhereItsColumnsWouldFit)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const int screenWidth = screen->availableGeometry().width();
    // Five columns of 80 px: 400 px, in a table 250 px wide that shows 248 of them.
    struct SRoomCase {
        const char* what;
        int tableWidth;
        int besideWidth;  // a box right beside the table; 0: none, -1: as wide as the screen leaves
        int windowWidth;  // 0: as wide as the screen
        int cutColumn;    // -1: not named
    };
    const SRoomCase cases[] = {
        {"free room beside it", 250, 0, 0, 3},
        {"a neighbour takes the room, the window fills the screen", 250, -1, 0, -1},
        {"the window can grow on its screen", 250, 200, 450, 3},
        {"every column shown", 402, 0, 0, -1},
    };
    for (const SRoomCase& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget window;
        auto* row = new QHBoxLayout(&window);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        auto* table = new QTableWidget(1, 5);
        table->setObjectName(QString::fromUtf8("wideTable"));
        table->verticalHeader()->hide();
        table->setHorizontalHeaderLabels({QString::fromUtf8("A"), QString::fromUtf8("B"), QString::fromUtf8("C"),
                                          QString::fromUtf8("D"), QString::fromUtf8("E")});
        for (int column = 0; column < 5; ++column)
            table->setColumnWidth(column, 80);
        table->setFixedSize(c.tableWidth, 120);
        row->addWidget(table);
        const int beside = c.besideWidth < 0 ? screenWidth - c.tableWidth : c.besideWidth;
        if (beside > 0) {
            auto* box = new QLineEdit;
            box->setObjectName(QString::fromUtf8("neighbour"));
            box->setFixedWidth(beside);
            row->addWidget(box);
        }
        row->addStretch();
        window.resize(c.windowWidth > 0 ? c.windowWidth : screenWidth, 200);
        window.show();
        QApplication::processEvents();
        QStringList named;
        const QStringList cut = CHostTextCheck::Check(&window);
        for (const QString& line : cut)
            if (line.contains(QLatin1String("scrolls sideways")))
                named << line;
        const std::string all = cut.join(QLatin1Char('\n')).toStdString();
        if (c.cutColumn < 0) {
            EXPECT_TRUE(named.isEmpty()) << all;
            continue;
        }
        ASSERT_EQ(named.size(), 1) << all;
        EXPECT_TRUE(named.first().startsWith(QLatin1String("wideTable (QTableWidget) scrolls sideways while its columns would fit"))) << all;
        EXPECT_TRUE(named.first().contains(QStringLiteral("it cuts column %1 \"D\" (8 of 80 px shown) and hides 1 more").arg(c.cutColumn)))
            << all;
    }
}

// A table that holds more columns (rows) than it shows must scroll to them: a scroll bar switched
// off leaves its last cells where no person can bring them into view, and a scroll area around the
// table moves the table, never its cells. A table that scrolls, by pixel or by item, or one that
// shows every cell with its bars off (inside a scroll area that scrolls to all of it), is fine.
TEST(HostTextCheckTest, NamesATableCellNoScrollingBringsIntoView)
{
    struct SReachCase {
        const char* what;
        Qt::ScrollBarPolicy columns;
        Qt::ScrollBarPolicy rows;
        QAbstractItemView::ScrollMode mode;
        int tableWidth;  // 0: as wide as its cells, inside a narrower scroll area
        int rowsShown;
        const char* named;  // the start of the line naming it; empty: none
    };
    const SReachCase cases[] = {
        {"columns' bar off", Qt::ScrollBarAlwaysOff, Qt::ScrollBarAsNeeded, QAbstractItemView::ScrollPerPixel, 250, 6,
         "reachTable (QTableWidget) cannot bring cell 0,3 into view: its columns need 400 px, it shows 248 px and its "
         "scroll bar is switched off; column 3 \"D\" and 1 more out of reach"},
        {"rows' bar off", Qt::ScrollBarAsNeeded, Qt::ScrollBarAlwaysOff, QAbstractItemView::ScrollPerPixel, 402, 4,
         "reachTable (QTableWidget) cannot bring cell 4,0 into view: its rows need"},
        {"scrolls by pixel", Qt::ScrollBarAsNeeded, Qt::ScrollBarAsNeeded, QAbstractItemView::ScrollPerPixel, 250, 4,
         ""},
        {"scrolls by item", Qt::ScrollBarAsNeeded, Qt::ScrollBarAsNeeded, QAbstractItemView::ScrollPerItem, 250, 4, ""},
        {"shows every cell, the scroll area scrolls", Qt::ScrollBarAlwaysOff, Qt::ScrollBarAlwaysOff,
         QAbstractItemView::ScrollPerPixel, 0, 6, ""},
    };
    for (const SReachCase& c : cases) {
        SCOPED_TRACE(c.what);
        QScrollArea area;
        area.setObjectName(QString::fromUtf8("reachArea"));
        auto* content = new QWidget;
        auto* column = new QVBoxLayout(content);
        // Five columns of 80 px and six rows of 30 px.
        auto* table = new QTableWidget(6, 5);
        table->setObjectName(QString::fromUtf8("reachTable"));
        table->verticalHeader()->hide();
        table->setHorizontalHeaderLabels({QString::fromUtf8("A"), QString::fromUtf8("B"), QString::fromUtf8("C"),
                                          QString::fromUtf8("D"), QString::fromUtf8("E")});
        for (int i = 0; i < 5; ++i)
            table->setColumnWidth(i, 80);
        for (int i = 0; i < 6; ++i)
            table->setRowHeight(i, 30);
        table->setHorizontalScrollBarPolicy(c.columns);
        table->setVerticalScrollBarPolicy(c.rows);
        table->setHorizontalScrollMode(c.mode);
        table->setVerticalScrollMode(c.mode);
        const int headerHeight = table->horizontalHeader()->sizeHint().height();
        table->setFixedSize(c.tableWidth > 0 ? c.tableWidth : 402, headerHeight + 2 + 30 * c.rowsShown);
        column->addWidget(table);
        area.setWidget(content);
        area.resize(c.tableWidth > 0 ? 600 : 300, 400);
        area.show();
        QApplication::processEvents();
        const QStringList cut = CHostTextCheck::Check(&area);
        QStringList named;
        for (const QString& line : cut)
            if (line.contains(QLatin1String("into view")))
                named << line;
        const std::string all = cut.join(QLatin1Char('\n')).toStdString();
        if (*c.named == 0) {
            EXPECT_TRUE(named.isEmpty()) << all;
            continue;
        }
        ASSERT_EQ(named.size(), 1) << all;
        EXPECT_TRUE(named.first().startsWith(QString::fromUtf8(c.named))) << all;
    }
}

// A list whose rows are panels: a panel's boxes past the list's right edge are named as a page's are.
TEST(HostTextCheckTest, NamesWhatAPanelListCutsAtItsRightEdge)
{
    for (const auto& [width, named] : {std::make_pair(250, QStringList{QString::fromUtf8("third"), QString::fromUtf8("fourth")}),
                                       std::make_pair(600, QStringList{})}) {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* list = new QListWidget;
        list->setObjectName(QString::fromUtf8("panels"));
        auto* panel = new QWidget;
        auto* row = new QHBoxLayout(panel);
        for (const char* name : {"first", "second", "third", "fourth"}) {
            auto* spin = new QSpinBox;
            spin->setObjectName(QLatin1String(name));
            spin->setFixedWidth(100);
            row->addWidget(spin);
        }
        auto* item = new QListWidgetItem;
        item->setSizeHint(panel->sizeHint());
        list->addItem(item);
        list->setItemWidget(item, panel);
        layout->addWidget(list);
        window.resize(width, 200);
        window.show();
        QApplication::processEvents();
        QStringList found;
        const QStringList cut = CHostTextCheck::Check(&window);
        for (const QString& line : cut)
            if (line.contains(QLatin1String("past the right edge of panels")))
                found << line.section(QLatin1Char(' '), 0, 0);
        EXPECT_EQ(found, named) << width << ": " << cut.join(QLatin1Char('\n')).toStdString();
    }
}

// Siblings that paint over each other: each pair is named once, the later sibling as covering the
// earlier one, in the order they were made; a hidden sibling or one beside them covers nothing.
TEST(HostTextCheckTest, NamesEachCoveringSiblingOnceLaterOverEarlier)
{
    struct SSibling {
        const char* name;
        QRect geometry;
        bool shown;
    };
    const SSibling siblings[] = {
        {"first", QRect(10, 10, 200, 20), true},
        {"beside", QRect(10, 100, 200, 20), true},
        {"overFirst", QRect(100, 12, 150, 20), true},
        {"hiddenOverFirst", QRect(20, 10, 150, 20), false},
        {"overBoth", QRect(150, 5, 60, 30), true},
    };
    QWidget window;
    window.resize(400, 200);
    for (const SSibling& s : siblings) {
        // A framed label paints its whole rectangle, however long its text.
        auto* label = new QLabel(QString::fromUtf8("x"), &window);
        label->setObjectName(QLatin1String(s.name));
        label->setFrameShape(QFrame::Box);
        label->setGeometry(s.geometry);
        label->setVisible(s.shown);
    }
    window.show();
    QApplication::processEvents();
    QStringList covers;
    for (const QString& line : CHostTextCheck::Check(&window))
        if (line.contains(QLatin1String(" covers ")))
            covers << line;
    const QStringList expected = {
        QString::fromUtf8("overFirst (QLabel) covers first (QLabel) by 110x18 px"),
        QString::fromUtf8("overBoth (QLabel) covers first (QLabel) by 60x20 px"),
        QString::fromUtf8("overBoth (QLabel) covers overFirst (QLabel) by 60x20 px"),
    };
    EXPECT_EQ(covers, expected) << covers.join(QLatin1Char('\n')).toStdString();
}

// Beside the texts: controls of one parent that lie over each other (whatever they draw), a
// control that reaches past its parent's edge, and a widget with less room than its layout needs
// (which squeezes what it holds over each other). A frame or line drawn under a control, and
// controls that only touch, are none of these.
struct SPlacementCase {
    const char* what;
    std::function<void(QWidget* parent)> build;
    QStringList found;  // the lines of these kinds, in order; empty: none
};

QSpinBox* PlacedSpinBox(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(QLatin1String(name));
    spin->setGeometry(geometry);
    return spin;
}

// A group of four rows of boxes given `height` pixels; its layout's own need is what the check
// compares with.
QGroupBox* RowsGroup(QWidget* parent, int height, QSize* needs)
{
    auto* group = new QGroupBox(QString::fromUtf8("Rows"), parent);
    group->setObjectName(QString::fromUtf8("rows"));
    auto* grid = new QGridLayout(group);
    for (int row = 0; row < 4; ++row)
        grid->addWidget(new QSpinBox, row, 0);
    *needs = grid->totalMinimumSize();
    group->setGeometry(0, 0, needs->width() + 20, height < 0 ? needs->height() : height);
    return group;
}

QSize g_rowsNeed;

const SPlacementCase kPlacementCases[] = {
    {"boxes overlapping by 2 px",
     [](QWidget* parent) {
         PlacedSpinBox(parent, "left", QRect(10, 10, 80, 22));
         PlacedSpinBox(parent, "right", QRect(88, 10, 80, 22));
     },
     {QString::fromUtf8("right (QSpinBox) overlaps left (QSpinBox) by 2x22 px")}},
    {"boxes that touch",
     [](QWidget* parent) {
         PlacedSpinBox(parent, "left", QRect(10, 10, 80, 22));
         PlacedSpinBox(parent, "right", QRect(90, 10, 80, 22));
     },
     {}},
    {"a caption lying over its value",
     [](QWidget* parent) {
         auto* caption = new QLabel(QString::fromUtf8("Gap:"), parent);
         caption->setObjectName(QString::fromUtf8("caption"));
         caption->setGeometry(10, 10, 81, 16);
         auto* value = new QLabel(QString::fromUtf8("0"), parent);
         value->setObjectName(QString::fromUtf8("value"));
         value->setGeometry(70, 9, 51, 20);
     },
     {QString::fromUtf8("value (QLabel) overlaps caption (QLabel) by 21x16 px")}},
    {"a line drawn under a label",
     [](QWidget* parent) {
         auto* line = new QFrame(parent);
         line->setFrameShape(QFrame::HLine);
         line->setGeometry(0, 12, 300, 3);
         (new QLabel(QString::fromUtf8("over the line"), parent))->setGeometry(10, 5, 120, 16);
     },
     {}},
    {"a text across a diagram's frame",
     [](QWidget* parent) {
         auto* frame = new QFrame(parent);
         frame->setObjectName(QString::fromUtf8("diagram"));
         frame->setFrameShape(QFrame::StyledPanel);
         frame->setGeometry(10, 10, 300, 100);
         auto* label = new QLabel(QString::fromUtf8("=19798.00"), parent);
         label->setObjectName(QString::fromUtf8("edge"));
         label->setGeometry(290, 50, 80, 20);
     },
     {QString::fromUtf8("edge (QLabel) runs across the border of diagram (QFrame)")}},
    {"a text inside a diagram's frame",
     [](QWidget* parent) {
         auto* frame = new QFrame(parent);
         frame->setFrameShape(QFrame::StyledPanel);
         frame->setGeometry(10, 10, 300, 100);
         (new QLabel(QString::fromUtf8("=19798.00"), parent))->setGeometry(100, 50, 80, 20);
     },
     {}},
    {"a text past its parent's right edge",
     [](QWidget* parent) {
         auto* holder = new QWidget(parent);
         holder->setObjectName(QString::fromUtf8("holder"));
         holder->setGeometry(0, 0, 100, 40);
         auto* label = new QLabel(QString::fromUtf8("a note far too long for it"), holder);
         label->setObjectName(QString::fromUtf8("note"));
         label->setGeometry(90, 0, 400, 16);
     },
     {QString::fromUtf8("note (QLabel) runs past the right edge of holder (QWidget)")}},
    {"a group squeezed below its layout",
     [](QWidget* parent) { RowsGroup(parent, 60, &g_rowsNeed); },
     {QString::fromUtf8("rows (QGroupBox) has WxH px where its layout needs NEED px")}},
    {"a group given what its layout needs",
     [](QWidget* parent) { RowsGroup(parent, -1, &g_rowsNeed); },
     {}},
};

void PrintTo(const SPlacementCase& c, std::ostream* os)
{
    *os << c.what;
}

class HostTextCheckPlacementTest : public ::testing::TestWithParam<SPlacementCase> {};

TEST_P(HostTextCheckPlacementTest, NamesWhatLiesOverAnotherOrLacksItsRoom)
{
    QWidget window;
    window.resize(600, 400);
    GetParam().build(&window);
    window.show();
    QApplication::processEvents();
    QStringList found;
    const QRegularExpression pixels(QStringLiteral(" [0-9]+ px past"));
    for (QString line : CHostTextCheck::Check(&window)) {
        if (!line.contains(QLatin1String(" overlaps ")) && !line.contains(QLatin1String(" past ")) &&
            !line.contains(QLatin1String("where its layout needs")) && !line.contains(QLatin1String(" across ")))
            continue;
        // The room a style gives: the numbers of the group's size stand for themselves.
        if (auto* group = window.findChild<QGroupBox*>(QString::fromUtf8("rows")); group && line.startsWith(QLatin1String("rows"))) {
            EXPECT_LT(group->height(), g_rowsNeed.height());
            line.replace(QStringLiteral("%1x%2 px where").arg(group->width()).arg(group->height()), QStringLiteral("WxH px where"));
            line.replace(QStringLiteral("needs %1x%2 px").arg(g_rowsNeed.width()).arg(g_rowsNeed.height()), QStringLiteral("needs NEED px"));
        }
        line.replace(pixels, QStringLiteral(" past"));
        found << line;
    }
    EXPECT_EQ(found, GetParam().found) << found.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Placements, HostTextCheckPlacementTest, ::testing::ValuesIn(kPlacementCases),
                         [](const ::testing::TestParamInfo<SPlacementCase>& info) {
                             std::string name;
                             for (const char* c = info.param.what; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c)))
                                     name += *c;
                             return name;
                         });

// The pages check: each docked page and each tab is brought to the front and its cut texts named
// under the page's title; the pages are laid out but not painted on the way, and the window is
// left painted, with the page that was in front in front again.
TEST(HostTextCheckTest, ChecksEveryPageAndTabWithoutPaintingThemOnTheWay)
{
    QMainWindow window;
    window.setCentralWidget(new QWidget);
    const auto page = [&window](const QString& title, QWidget* content) {
        auto* dock = new QDockWidget(title, &window);
        dock->setObjectName(title);
        dock->setWidget(content);
        window.addDockWidget(Qt::LeftDockWidgetArea, dock);
        return dock;
    };
    const auto cutLabel = [](const char* name) {
        auto* label = new QLabel(QString::fromUtf8("a text far too long for its width"));
        label->setObjectName(QLatin1String(name));
        label->setFixedWidth(30);
        return label;
    };
    auto* tabs = new QTabWidget;
    tabs->addTab(new QLabel(QString::fromUtf8("fits")), QString::fromUtf8("One"));
    tabs->addTab(cutLabel("cutOnSecondTab"), QString::fromUtf8("Two"));
    QDockWidget* front = page(QString::fromUtf8("Front"), tabs);
    QDockWidget* behind = page(QString::fromUtf8("Behind"), cutLabel("cutBehind"));
    window.tabifyDockWidget(front, behind);
    front->raise();
    window.resize(500, 400);
    window.show();
    QApplication::processEvents();

    struct SPaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Paint)
                ++paints;
            return QObject::eventFilter(watched, event);
        }
    } counter;
    qApp->installEventFilter(&counter);
    const QStringList cut = CHostTextCheck::CheckPages(&window);
    const int paintsDuringTheCheck = counter.paints;
    QApplication::processEvents();
    qApp->removeEventFilter(&counter);

    const QString all = cut.join(QLatin1Char('\n'));
    EXPECT_TRUE(all.contains(QLatin1String("Front: cutOnSecondTab (QLabel)"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QLatin1String("Behind: cutBehind (QLabel)"))) << all.toStdString();
    EXPECT_EQ(paintsDuringTheCheck, 0);
    EXPECT_TRUE(window.updatesEnabled());
    EXPECT_GT(counter.paints, 0);
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_FALSE(tabs->visibleRegion().isEmpty());
}

// ---- Every page of every plug-in on every example handset it serves ----

// A plug-in's handsets: those of its family, whose profile's name begins with the plug-in's first
// word ("LTE Radio Bench": lte-*.ini, "MM Radio Bench": mmrf*.ini, "Bench Tuner": bench-tuner.ini);
// a plug-in whose word names no handset opens on the simulated target's own, or when it does not
// serve that, on the first example handset it serves. With QUIL_TEXTCHECK_FULL=1 every plug-in is
// offered every handset (one it does not serve declines it, exit code 4).
bool IsTextCheckOnEveryHandset()
{
    return qEnvironmentVariableIntValue("QUIL_TEXTCHECK_FULL") != 0;
}

// The host's exit code for a handset the plug-in does not serve.
constexpr int kTextCheckDeclined = 4;

QStringList TextCheckHandsets()
{
    const QDir folder(QString::fromUtf8(quiltest::SourceDir()) + QString::fromUtf8("/examples/profiles"));
    QStringList handsets;
    for (const QString& file : folder.entryList({QString::fromUtf8("*.ini")}, QDir::Files, QDir::Name))
        handsets << file.chopped(4);
    return handsets;
}

// The plug-ins of the host's folder, as the host lists them.
QStringList TextCheckPlugins()
{
    CPluginCatalog catalog;
    catalog.Scan(QString::fromUtf8(quiltest::PluginDir()));
    return catalog.Names();
}

QString TextCheckFamilyOf(const QString& plugin)
{
    return plugin.section(QLatin1Char(' '), 0, 0).toLower();
}

bool TextCheckNamesAHandset(const QString& plugin, const QStringList& handsets)
{
    return std::any_of(handsets.begin(), handsets.end(),
                       [&plugin](const QString& handset) { return handset.startsWith(TextCheckFamilyOf(plugin)); });
}

// The pages a listing names ("Page NAME ...": its object name, the page's class).
QSet<QString> ListedPages(const QString& listing)
{
    QSet<QString> pages;
    for (const QString& line : listing.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Page ")))
            pages << line.mid(5).section(QLatin1Char(' '), 0, 0);
    return pages;
}

// The pages each plug-in's window listed as it opened on each example handset in this test
// program's runs ("plug-in|handset" -> its `list-pages` page names): a window lists the same
// every time it opens on a fresh handset of the same profile, whatever the screen.
QMap<QString, QSet<QString>>& OpenedListings()
{
    static QMap<QString, QSet<QString>> listings;
    return listings;
}

QString OpenedListingKey(const QString& plugin, const QString& profile)
{
    return plugin + QLatin1Char('|') + profile;
}

// One host run: the plug-in's window opened on the handset (empty: the built-in one), its pages
// listed and checked as they open, then read and measured and every page checked again. Returns the host's exit code; a decline is left
// to the caller.
int TextCheckOn(const CXvfb& xvfb, const QString& plugin, const QString& profile)
{
    CProgramRun host(QString::fromUtf8("QuilHost"));
    if (!profile.isEmpty())
        host.SetEnv(QString::fromUtf8("QUIL_SIM_PROFILE"), hostrun::ExampleProfile(profile));
    const QString state = host.Path(QString::fromUtf8("state"));
    QDir().mkpath(state);
    host.SetEnv(QString::fromUtf8("QUIL_SIM_STATE"), state);
    // The windows that drive instruments look for the instrument I/O runtime at their start.
    host.SetEnv(QString::fromUtf8("QUIL_VISA_LIBRARY"), QString::fromUtf8(quiltest::VisaDir()) + "/libvisa.so");
    hostrun::UseDisplay(host, xvfb);
    // This test reads only the host's own lines.
    hostrun::DropTheTrace(host);
    QString name = plugin + QLatin1Char('-') + (profile.isEmpty() ? QString::fromUtf8("built-in") : profile);
    name.replace(QLatin1Char(' '), QLatin1Char('_'));
    const QString shot = hostrun::ScreenshotDir() + QString::fromUtf8("/check-text-") + name + QString::fromUtf8(".png");
    const int code = host.Run({QString::fromUtf8("--plugin-dir"), QString::fromUtf8(quiltest::PluginDir()),
                               QString::fromUtf8("--open"), plugin, QString::fromUtf8("--wait-init"),
                               QString::fromUtf8("--step"), QString::fromUtf8("list-pages"),
                               // The pages as they open, before any Read or measurement fills them.
                               QString::fromUtf8("--step"), QString::fromUtf8("check-text"),
                               QString::fromUtf8("--step"), QString::fromUtf8("read-pages"),
                               QString::fromUtf8("--step"), QString::fromUtf8("measure-pages"),
                               QString::fromUtf8("--check-text"), QString::fromUtf8("--screenshot"), shot,
                               QString::fromUtf8("--quit")});
    if (code == kTextCheckDeclined)
        return code;
    if (code == 0 && !profile.isEmpty())
        OpenedListings().insert(OpenedListingKey(plugin, profile), ListedPages(host.Output()));
    const std::string where = plugin.toStdString() + " on " + (profile.isEmpty() ? std::string("the built-in handset") : profile.toStdString());
    EXPECT_EQ(code, 0) << where << "\n" << host.Output().toStdString() << host.ErrorOutput().toStdString();
    EXPECT_TRUE(host.Output().contains(QString::fromUtf8("No text cut"))) << where << "\n" << host.Output().toStdString();
    // Every page listed has a name the page step takes (its object name, matched first).
    QStringList names;
    for (const QString& line : host.Output().split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Page ")))
            names << line.mid(5).section(QLatin1Char(' '), 0, 0);
    for (const QString& page : names)
        EXPECT_FALSE(page.isEmpty()) << where << ": a page without a name:\n" << host.Output().toStdString();
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), names.size()) << where << ": " << names.join(", ").toStdString();
    // The check came after every Read and every measurement the window offered as it opened (the
    // buttons its page list shows on): each such page was read or measured before it.
    QStringList offered;
    QSet<QString> done;
    for (const QString& line : host.Output().split(QLatin1Char('\n'))) {
        const QStringList parts = line.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (parts.size() < 2)
            continue;
        if (parts.first() == QLatin1String("Read") || parts.first() == QLatin1String("Measured"))
            done.insert(parts.mid(0, 2).join(QLatin1Char(' ')));
        const bool isPage = parts.first() == QLatin1String("Page");
        if (!isPage && parts.first() != QLatin1String("Measure"))
            continue;
        for (const QString& button : parts.mid(2))
            if (button.startsWith(QLatin1String(isPage ? "Read=" : "Start=")) && !button.endsWith(QLatin1String(":off")))
                offered << QString::fromUtf8(isPage ? "Read " : "Measured ") + parts.at(1);
    }
    for (const QString& page : offered)
        EXPECT_TRUE(done.contains(page)) << where << ": not " << page.toStdString() << " before the check\n"
                                         << host.Output().toStdString();
    return code;
}

// An example handset on each plug-in of its family (on every plug-in with QUIL_TEXTCHECK_FULL=1).
class HostTextCheckRunTest : public ::testing::Test {
public:
    HostTextCheckRunTest(QString handset, QStringList plugins) : m_handset(std::move(handset)), m_plugins(std::move(plugins)) {}

    void TestBody() override
    {
        // The screen of a laptop, which the windows are drawn for.
        const CXvfb& xvfb = CXvfb::SharedLaptopScreen();
        ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
        int served = 0;
        for (const QString& plugin : m_plugins) {
            if (!IsTextCheckOnEveryHandset() && !m_handset.startsWith(TextCheckFamilyOf(plugin)))
                continue;
            served += TextCheckOn(xvfb, plugin, m_handset) != kTextCheckDeclined;
        }
        if (served == 0)
            GTEST_SKIP() << "no plug-in of its family serves " << m_handset.toStdString();
    }

private:
    QString m_handset;
    QStringList m_plugins;
};

// A plug-in whose first word names no example handset, on the first handset it serves.
class HostTextCheckFirstServedTest : public ::testing::Test {
public:
    explicit HostTextCheckFirstServedTest(QString plugin) : m_plugin(std::move(plugin)) {}

    void TestBody() override
    {
        // The screen of a laptop, which the windows are drawn for.
        const CXvfb& xvfb = CXvfb::SharedLaptopScreen();
        ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
        QStringList handsets = TextCheckHandsets();
        handsets.prepend(QString());
        for (const QString& handset : handsets)
            if (TextCheckOn(xvfb, m_plugin, handset) != kTextCheckDeclined)
                return;
        ADD_FAILURE() << m_plugin.toStdString() << " serves no example handset";
    }

private:
    QString m_plugin;
};

std::string TextCheckTestName(const QString& text)
{
    std::string name = text.toStdString();
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

// A test per example handset, in suites of a few handsets of one family each (each run some
// seconds in the test build; a family of fewer than three handsets goes with the others), and one
// per plug-in that names no handset, so ctest runs them side by side.
// The suite family of a handset's runs: the first word of its name, "Others" for a family of
// fewer than three handsets.
QString TextCheckSuiteFamily(const QString& handset, const QStringList& handsets)
{
    const QString family = handset.section(QLatin1Char('-'), 0, 0);
    const auto members = std::count_if(handsets.begin(), handsets.end(), [&family](const QString& other) {
        return other.section(QLatin1Char('-'), 0, 0) == family;
    });
    return members < 3 ? QString::fromUtf8("Others") : family;
}

bool RegisterTextCheckRuns()
{
    const QStringList handsets = TextCheckHandsets();
    const QStringList plugins = TextCheckPlugins();
    QMap<QString, int> counts;
    for (const QString& handset : handsets) {
        const QString family = TextCheckSuiteFamily(handset, handsets);
        const int index = counts[family]++;
        const std::string suite = "Handsets" + TextCheckTestName(family) + std::to_string(index / 4) + "/HostTextCheckRunTest";
        ::testing::RegisterTest(suite.c_str(), ("NoTextIsCutOnAnyPage/" + TextCheckTestName(handset)).c_str(), nullptr, nullptr,
                                __FILE__, __LINE__, [handset, plugins]() -> ::testing::Test* {
                                    return new HostTextCheckRunTest(handset, plugins);
                                });
    }
    for (const QString& plugin : plugins) {
        if (TextCheckNamesAHandset(plugin, handsets))
            continue;
        ::testing::RegisterTest("FirstServed/HostTextCheckRunTest", ("NoTextIsCutOnAnyPage/" + TextCheckTestName(plugin)).c_str(),
                                nullptr, nullptr, __FILE__, __LINE__,
                                [plugin]() -> ::testing::Test* { return new HostTextCheckFirstServedTest(plugin); });
    }
    return true;
}

const bool kTextCheckRunsRegistered = RegisterTextCheckRuns();

// ---- Every page class of every radio bench on the smaller laptop screen ----

// The spread of the handsets by the pages each lists.
quiltest::SSpread SmallScreenSpreadOf(const QList<QPair<QString, QSet<QString>>>& shown, const QStringList& handsets)
{
    quiltest::SSpread spread = quiltest::ChooseSpread(shown, {});
    // A window whose pages are no docks (the bench tuner's) lists none: its first handset shows it.
    if (spread.chosen.isEmpty())
        spread.chosen << handsets.value(0);
    return spread;
}

// The handsets of the plug-in's family that together show every page class any of them shows,
// by the pages its window lists on each as it opens (no Read): those this test program's
// `HostTextCheckRunTest` runs of the family's handsets listed (a ctest test runs them before this
// one), else from one window that lists each in turn.
quiltest::SSpread SmallScreenSpread(const QString& plugin, const QStringList& handsets, QString* failure)
{
    QList<QPair<QString, QSet<QString>>> opened;
    for (const QString& handset : handsets) {
        const auto listed = OpenedListings().constFind(OpenedListingKey(plugin, handset));
        if (listed == OpenedListings().constEnd())
            break;
        opened.append({handset, *listed});
    }
    if (opened.size() == handsets.size())
        return SmallScreenSpreadOf(opened, handsets);
    QStringList steps = {QString::fromUtf8("list-pages")};
    for (const QString& handset : handsets.mid(1))
        steps << QString::fromUtf8("handset ") + hostrun::ExampleProfile(handset) << QString::fromUtf8("reset")
              << QString::fromUtf8("list-pages");
    CProgramRun host(QString::fromUtf8("QuilHost"));
    const QString state = host.Path(QString::fromUtf8("state"));
    QDir().mkpath(state);
    QString output;
    // The windows that drive instruments look for the instrument I/O runtime at their start.
    const int code = hostrun::RunHandsetSteps(
        handsets.value(0), plugin, state, steps, &output,
        {{QString::fromUtf8("QUIL_VISA_LIBRARY"), QString::fromUtf8(quiltest::VisaDir()) + "/libvisa.so"}});
    const QStringList listings = output.split(QString::fromUtf8("\nTarget connected with "));
    QList<QPair<QString, QSet<QString>>> shown;
    for (int i = 0; i < handsets.size() && i < listings.size(); ++i)
        shown.append({handsets.at(i), ListedPages(listings.at(i))});
    if (code != 0 || listings.size() != handsets.size())
        *failure = QString::fromUtf8("the listing of %1 handsets ended with %2 after %3 of them:\n%4")
                       .arg(handsets.size())
                       .arg(code)
                       .arg(listings.size())
                       .arg(output);
    return SmallScreenSpreadOf(shown, handsets);
}

// One window of a plug-in whose first word names example handsets (the radio benches and the
// bench tuner) on a screen of 1280 x 720 (the least a laptop offers) that shows
// every page class of its family's handsets: each handset of the spread in turn, its pages
// checked as they open and after every Read the window offers.
class HostTextCheckSmallScreenTest : public ::testing::Test {
public:
    explicit HostTextCheckSmallScreenTest(QString plugin) : m_plugin(std::move(plugin)) {}

    void TestBody() override
    {
        QStringList handsets;
        for (const QString& handset : TextCheckHandsets())
            if (handset.startsWith(TextCheckFamilyOf(m_plugin)))
                handsets << handset;
        QString failure;
        const quiltest::SSpread spread = SmallScreenSpread(m_plugin, handsets, &failure);
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
        ASSERT_FALSE(spread.chosen.isEmpty());
        std::cout << m_plugin.toStdString() << ": " << spread.chosen.join(", ").toStdString() << " show every page class of "
                  << handsets.join(", ").toStdString() << "\n";
        const CXvfb& xvfb = CXvfb::SharedSmallLaptopScreen();
        ASSERT_TRUE(xvfb.Error().isEmpty()) << xvfb.Error().toStdString();
        CProgramRun host(QString::fromUtf8("QuilHost"));
        host.SetEnv(QString::fromUtf8("QUIL_SIM_PROFILE"), hostrun::ExampleProfile(spread.chosen.first()));
        const QString state = host.Path(QString::fromUtf8("state"));
        QDir().mkpath(state);
        host.SetEnv(QString::fromUtf8("QUIL_SIM_STATE"), state);
        host.SetEnv(QString::fromUtf8("QUIL_VISA_LIBRARY"), QString::fromUtf8(quiltest::VisaDir()) + "/libvisa.so");
        hostrun::UseDisplay(host, xvfb);
        hostrun::DropTheTrace(host);
        QStringList args = {QString::fromUtf8("--plugin-dir"), QString::fromUtf8(quiltest::PluginDir()),
                            QString::fromUtf8("--open"), m_plugin, QString::fromUtf8("--wait-init")};
        for (const QString& handset : spread.chosen) {
            if (handset != spread.chosen.first())
                args << QString::fromUtf8("--step") << QString::fromUtf8("handset ") + hostrun::ExampleProfile(handset)
                     << QString::fromUtf8("--step") << QString::fromUtf8("reset");
            args << QString::fromUtf8("--step") << QString::fromUtf8("list-pages") << QString::fromUtf8("--step")
                 << QString::fromUtf8("check-text") << QString::fromUtf8("--step") << QString::fromUtf8("read-pages")
                 << QString::fromUtf8("--step") << QString::fromUtf8("check-text");
        }
        QString name = m_plugin;
        name.replace(QLatin1Char(' '), QLatin1Char('_'));
        args << QString::fromUtf8("--screenshot")
             << hostrun::ScreenshotDir() + QString::fromUtf8("/check-text-1280x720-") + name + QString::fromUtf8(".png")
             << QString::fromUtf8("--quit");
        const int code = host.Run(args);
        const std::string where = m_plugin.toStdString() + " on " + spread.chosen.join(", ").toStdString() + " at 1280x720";
        EXPECT_EQ(code, 0) << where << "\n" << host.Output().toStdString() << host.ErrorOutput().toStdString();
        // Two checks a handset, each after the pages it looked at.
        EXPECT_EQ(host.Output().count(QString::fromUtf8("No text cut")), 2 * spread.chosen.size())
            << where << "\n" << host.Output().toStdString();
        // Every page with a Read was read before the second check of its handset.
        const QStringList parts = host.Output().split(QString::fromUtf8("\nTarget connected with "));
        for (int i = 0; i < parts.size(); ++i) {
            QSet<QString> read;
            QStringList offered;
            for (const QString& line : parts.at(i).split(QLatin1Char('\n'))) {
                const QStringList words = line.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
                if (words.size() >= 2 && words.first() == QLatin1String("Read"))
                    read << words.at(1);
                if (words.size() >= 2 && words.first() == QLatin1String("Page"))
                    for (const QString& button : words.mid(2))
                        if (button.startsWith(QLatin1String("Read=")) && !button.endsWith(QLatin1String(":off")))
                            offered << words.at(1);
            }
            for (const QString& page : offered)
                EXPECT_TRUE(read.contains(page)) << where << ": " << page.toStdString() << " not read before its check";
        }
    }

private:
    QString m_plugin;
};

bool RegisterSmallScreenRuns()
{
    const QStringList handsets = TextCheckHandsets();
    for (const QString& plugin : TextCheckPlugins()) {
        if (!TextCheckNamesAHandset(plugin, handsets))
            continue;
        // A suite each, named after the suite family of the plug-in's handsets ("_lte"): ctest runs
        // it in the process of that family's runs, after them, so the pages their windows listed
        // choose its spread (platform/host/tests/CMakeLists.txt, TOGETHER).
        QSet<QString> families;
        for (const QString& handset : handsets)
            if (handset.startsWith(TextCheckFamilyOf(plugin)))
                families.insert(TextCheckSuiteFamily(handset, handsets));
        const std::string family = families.size() == 1 ? "_" + TextCheckTestName(*families.begin()) : std::string();
        ::testing::RegisterTest(("SmallScreen" + TextCheckTestName(plugin) + family + "/HostTextCheckRunTest").c_str(),
                                "EveryPageIsWholeAtItsReads", nullptr, nullptr, __FILE__, __LINE__,
                                [plugin]() -> ::testing::Test* { return new HostTextCheckSmallScreenTest(plugin); });
    }
    return true;
}

const bool kSmallScreenRunsRegistered = RegisterSmallScreenRuns();

}  // namespace
