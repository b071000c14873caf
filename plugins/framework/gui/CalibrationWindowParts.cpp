/*
 * Builds and styles pieces of a calibration window and hands them back for the caller to place and
 * connect. The button and the title bar are made without a parent, while the menu and its actions
 * hang off an owner given by the caller. No signal is connected here, so the behaviour behind the
 * buttons and actions is the caller's to add.
 */
#include "framework/gui/CalibrationWindowParts.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace calwindow {

namespace {

// Where the driver hint sends a person who lacks the VISA runtime.
const char kVisaDownloadUrl[] = "https://www.ni.com/visa";

}  // namespace

QToolButton* MakeRunButton(const char* name, const QString& text, const char* icon)
{
    // Without a parent the button belongs to the caller until a layout or a parent widget takes
    // it.
    auto* button = new QToolButton;
    button->setObjectName(QString::fromLatin1(name));
    button->setMinimumSize(60, 30);
    button->setFont(QFont(QStringLiteral("Arial"), 10));
    button->setToolTipDuration(10000);
    button->setIcon(QIcon(QString::fromLatin1(icon)));
    button->setIconSize(QSize(23, 23));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    button->setText(text);
    return button;
}

void AddPanelRows(QListWidget* list, QListWidgetItem* fileRow, QWidget* filePanel, QListWidgetItem* itemRow,
                  QWidget* itemPanel)
{
    // A list row does not follow the size of the widget shown in it, so the sizes are copied into
    // the rows once; a panel that grows later needs a new hint.
    fileRow->setSizeHint(filePanel->sizeHint());
    // The item panel's minimum size must be set before this call: with the default of 0 x 0 the
    // row would have no height.
    itemRow->setSizeHint(itemPanel->minimumSize());
    // Each row has to be in the list before setItemWidget, which does nothing for an item the list
    // does not hold. The list then owns both rows and panels.
    list->addItem(fileRow);
    list->setItemWidget(fileRow, filePanel);
    list->addItem(itemRow);
    list->setItemWidget(itemRow, itemPanel);
    list->setSpacing(3);
    // A row is as tall as a whole panel, so scrolling by item would jump over most of its content.
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    list->setStyleSheet(QStringLiteral("QListWidget{ background-color: transparent }"));
}

QFrame* MakeFileConfigHeader(QPushButton** expandButton)
{
    auto* header = new QFrame;
    header->setObjectName(QStringLiteral("frame"));
    header->setStyleSheet(QStringLiteral("Switch{\n\tchecked: false;\n}"));
    header->setFrameShape(QFrame::StyledPanel);
    auto* title = new QLabel(QStringLiteral("File configure"));
    title->setObjectName(QStringLiteral("label"));
    QFont titleFont(QStringLiteral("Arial"), 10);
    titleFont.setBold(true);
    title->setFont(titleFont);
    auto* button = new QPushButton;
    button->setObjectName(QStringLiteral("btnExpandSetting"));
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton\n{\n\tborder: 1px solid transparent;\n}"));
    auto* row = new QHBoxLayout(header);
    row->setSpacing(9);
    row->addWidget(title);
    // The stretch takes the spare width and so keeps the separator and the button at the right
    // edge.
    row->addStretch();
    auto* separator = new QFrame;
    separator->setObjectName(QStringLiteral("frame_3"));
    separator->setFrameShape(QFrame::VLine);
    row->addWidget(separator);
    // The layout sits on the header, so the header becomes the button's parent; the pointer handed
    // out is valid only as long as the header lives.
    row->addWidget(button);
    *expandButton = button;
    return header;
}

void ShowRuntimeStatus(QLabel* label, const QString& status, bool isInfo)
{
    // The sheet replaces the label's whole previous one, so information shown after an error turns
    // black again.
    label->setStyleSheet(isInfo ? QStringLiteral("QLabel { color : black; background-color: rgb(208, 208, 208);} ")
                                : QStringLiteral("QLabel { color : red; background-color: rgb(208, 208, 208);}"));
    label->setText(status);
}

QString VisaDriverHint()
{
    return QStringLiteral("Please get NI hardware drivers from <a href=\"") + QString::fromLatin1(kVisaDownloadUrl) +
           QStringLiteral("\">Here</a>.");
}

// The icons must stay declared before the actions: members are initialised in declaration order
// and the actions copy the icons. The struct deletes nothing, so its pointers dangle once the
// owner is gone.
SCheckTreeMenu::SCheckTreeMenu(QWidget* owner)
    : m_expandAllIcon(QStringLiteral(":/Icon/ExpandAll.png")),
      m_collapseAllIcon(QStringLiteral(":/Icon/CollapseAll.png")),
      m_selectAllIcon(QStringLiteral(":/Icon/select.png")),
      m_deselectAllIcon(QStringLiteral(":/Icon/deselect.png")),
      m_menu(new QMenu(owner)),
      m_expandAllAction(new QAction(m_expandAllIcon, QStringLiteral("Expand all"), owner)),
      m_collapseAllAction(new QAction(m_collapseAllIcon, QStringLiteral("Collapse all"), owner)),
      m_selectAllAction(new QAction(m_selectAllIcon, QStringLiteral("Select all"), owner)),
      m_deselectAllAction(new QAction(m_deselectAllIcon, QStringLiteral("Deselect all"), owner))
{
    m_menu->addAction(m_expandAllAction);
    m_menu->addAction(m_collapseAllAction);
    m_menu->addSeparator();
    m_menu->addAction(m_selectAllAction);
    m_menu->addAction(m_deselectAllAction);
}

}  // namespace calwindow
