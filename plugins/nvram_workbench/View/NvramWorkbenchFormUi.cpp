// The set-up of the NVRAM workbench window's widgets and of the context menu both trees share.
#include "View/NvramWorkbenchFormUi.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QSpacerItem>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

QToolButton* NwToolButton(QWidget* parent, const char* name, const QString& text, const QString& tip, const char* icon)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(text);
    button->setToolTip(tip);
    button->setIcon(QIcon(QString::fromLatin1(icon)));
    button->setIconSize(QSize(23, 23));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    return button;
}

QRadioButton* NwRadio(QWidget* parent, const char* name, const QString& text)
{
    auto* button = new QRadioButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

}  // namespace

void NvramWorkbenchForm::SetupUi()
{
    m_ui = new SUi;
    setObjectName(QStringLiteral("NvramWorkbenchForm"));
    resize(771, 520);
    setFont(QFont(QStringLiteral("Arial"), 10));
    setWindowTitle(tr("NVRAM Workbench"));

    m_ui->centralwidget = new QWidget(this);
    m_ui->centralwidget->setObjectName(QStringLiteral("centralwidget"));
    auto* vertical = new QVBoxLayout(m_ui->centralwidget);
    vertical->setObjectName(QStringLiteral("verticalLayout"));
    vertical->setContentsMargins(0, 0, 0, 0);

    m_ui->widgetButtons = new QFrame(m_ui->centralwidget);
    m_ui->widgetButtons->setObjectName(QStringLiteral("widgetButtons"));
    m_ui->widgetButtons->setFrameShape(QFrame::Panel);
    m_ui->widgetButtons->setFrameShadow(QFrame::Raised);
    auto* buttons = new QHBoxLayout(m_ui->widgetButtons);
    buttons->setObjectName(QStringLiteral("horizontalLayout"));
    m_ui->pushButtonSelect = NwToolButton(m_ui->widgetButtons, "pushButtonSelect", tr("&Select"), QString(), ":/Icon/select.png");
    m_ui->pushButtonSelect->setCheckable(true);
    m_ui->pushButtonImport =
        NwToolButton(m_ui->widgetButtons, "pushButtonImport", tr("&Import"), tr("Import from file"), ":/Icon/import.png");
    m_ui->pushButtonExport =
        NwToolButton(m_ui->widgetButtons, "pushButtonExport", tr("&Export"), tr("Export to file"), ":/Icon/export.png");
    auto* line = new QFrame(m_ui->widgetButtons);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    m_ui->pushButtonRead = NwToolButton(m_ui->widgetButtons, "pushButtonRead", tr("&Read"),
                                        tr("Read current record from NVRAM"), ":/Icon/read.png");
    m_ui->pushButtonWrite = NwToolButton(m_ui->widgetButtons, "pushButtonWrite", tr("&Write"),
                                         tr("Write all modifications to NVRAM"), ":/Icon/write.png");
    for (QWidget* widget : std::initializer_list<QWidget*>{m_ui->pushButtonSelect, m_ui->pushButtonImport,
                                                           m_ui->pushButtonExport, line, m_ui->pushButtonRead,
                                                           m_ui->pushButtonWrite})
        buttons->addWidget(widget);
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    vertical->addWidget(m_ui->widgetButtons);

    auto* widgetMain = new QWidget(m_ui->centralwidget);
    widgetMain->setObjectName(QStringLiteral("widgetMain"));
    widgetMain->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    auto* mainLayout = new QHBoxLayout(widgetMain);
    mainLayout->setObjectName(QStringLiteral("horizontalLayout_2"));
    mainLayout->setContentsMargins(0, 0, 0, 0);
    m_ui->splitter = new QSplitter(Qt::Horizontal, widgetMain);
    m_ui->splitter->setObjectName(QStringLiteral("splitter"));
    m_ui->splitter->setChildrenCollapsible(false);
    mainLayout->addWidget(m_ui->splitter);
    vertical->addWidget(widgetMain);

    auto* widgetL = new QWidget(m_ui->splitter);
    widgetL->setObjectName(QStringLiteral("widgetL"));
    auto* left = new QVBoxLayout(widgetL);
    left->setObjectName(QStringLiteral("verticalLayout_3"));
    left->setContentsMargins(left->contentsMargins().left(), 0, 0, left->contentsMargins().bottom());
    auto* widgetFilter = new QWidget(widgetL);
    widgetFilter->setObjectName(QStringLiteral("widgetFilter"));
    auto* filter = new QHBoxLayout(widgetFilter);
    filter->setObjectName(QStringLiteral("horizontalLayout_3"));
    filter->setContentsMargins(0, 0, 0, 0);
    m_ui->radioButtonAll = NwRadio(widgetFilter, "radioButtonAll", tr("&All"));
    m_ui->radioButtonModified = NwRadio(widgetFilter, "radioButtonModified", tr("&Modified"));
    m_ui->radioButtonSelected = NwRadio(widgetFilter, "radioButtonSelected", tr("Se&lected"));
    filter->addWidget(m_ui->radioButtonAll);
    filter->addWidget(m_ui->radioButtonModified);
    filter->addWidget(m_ui->radioButtonSelected);
    filter->addItem(new QSpacerItem(20, 22, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto* widgetSearch = new QWidget(widgetFilter);
    widgetSearch->setObjectName(QStringLiteral("widgetSearch"));
    auto* search = new QHBoxLayout(widgetSearch);
    search->setObjectName(QStringLiteral("horizontalLayout_5"));
    search->setSpacing(0);
    search->setContentsMargins(0, 0, 0, 0);
    m_ui->lineEditSearch = new QLineEdit(widgetSearch);
    m_ui->lineEditSearch->setObjectName(QStringLiteral("lineEditSearch"));
    m_ui->lineEditSearch->setMinimumWidth(200);
    m_ui->lineEditSearch->setStyleSheet(
        QStringLiteral("QLineEdit {        border-radius: 5px;        border-style: solid;        border-width: 1px;"
                       "        border-color: grey;    }"));
    m_ui->lineEditSearch->setPlaceholderText(tr("LID Filter (ex: \"sys stat\", or \"7\")"));
    m_ui->toolButtonSearch = NwToolButton(widgetSearch, "toolButtonSearch", tr("Search"), QString(), ":/Icon/find.png");
    m_ui->toolButtonSearch->setToolButtonStyle(Qt::ToolButtonIconOnly);
    search->addWidget(m_ui->lineEditSearch);
    search->addWidget(m_ui->toolButtonSearch);
    filter->addWidget(widgetSearch);
    left->addWidget(widgetFilter);
    m_ui->lidTree = new QTreeWidget(widgetL);
    m_ui->lidTree->setObjectName(QStringLiteral("lidTree"));
    m_ui->lidTree->setFont(QFont(QStringLiteral("Arial"), 10));
    m_ui->lidTree->setContextMenuPolicy(Qt::CustomContextMenu);
    m_ui->lidTree->setHeaderLabels({tr("Category / LID"), tr("#")});
    m_ui->lidTree->setColumnWidth(0, 333);
    left->addWidget(m_ui->lidTree);

    auto* widgetR = new QWidget(m_ui->splitter);
    widgetR->setObjectName(QStringLiteral("widgetR"));
    auto* right = new QVBoxLayout(widgetR);
    right->setObjectName(QStringLiteral("verticalLayout_2"));
    right->setContentsMargins(0, 0, right->contentsMargins().right(), right->contentsMargins().bottom());
    auto* widgetFormat = new QWidget(widgetR);
    widgetFormat->setObjectName(QStringLiteral("widgetFormat"));
    auto* format = new QHBoxLayout(widgetFormat);
    format->setObjectName(QStringLiteral("horizontalLayout_4"));
    format->setSpacing(6);
    format->addItem(new QSpacerItem(40, 22, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_ui->radioButtonDec = NwRadio(widgetFormat, "radioButtonDec", tr("&Dec"));
    m_ui->radioButtonHex = NwRadio(widgetFormat, "radioButtonHex", tr("&Hex"));
    m_ui->radioButtonChar = NwRadio(widgetFormat, "radioButtonChar", tr("&Char"));
    format->addWidget(m_ui->radioButtonDec);
    format->addWidget(m_ui->radioButtonHex);
    format->addWidget(m_ui->radioButtonChar);
    right->addWidget(widgetFormat);
    m_ui->recTree = new QTreeWidget(widgetR);
    m_ui->recTree->setObjectName(QStringLiteral("recTree"));
    m_ui->recTree->setFont(QFont(QStringLiteral("Arial"), 10));
    m_ui->recTree->setContextMenuPolicy(Qt::CustomContextMenu);
    m_ui->recTree->setHeaderLabels({tr("RID / Structure"), tr("Value"), tr("Type"), tr("Description"), QStringLiteral("Offset")});
    right->addWidget(m_ui->recTree);
    // The records need the room: the LID names fit in their column.
    m_ui->splitter->setStretchFactor(1, 1);
    m_ui->splitter->setSizes({360, 411});

    setCentralWidget(m_ui->centralwidget);
    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("statusbar"));
    status->setFont(QFont(QStringLiteral("Arial"), 10));
    setStatusBar(status);
}

void NvramWorkbenchForm::SetupContextMenu()
{
    m_contextMenu = new QMenu(this);
    struct SAction {
        const char* icon;
        QString text;
        void (NvramWorkbenchForm::*slot)();
    };
    const SAction actions[8] = {
        {":/Icon/ExpandAll.png", tr("Expand &all nodes"), &NvramWorkbenchForm::Slot_ExpandTreeTriggered},
        {":/Icon/Expand.png", tr("&Expand all child nodes"), &NvramWorkbenchForm::Slot_ExpandChildrenTriggered},
        {":/Icon/CollapseAll.png", tr("Collapse all &nodes"), &NvramWorkbenchForm::Slot_CollapseTreeTriggered},
        {":/Icon/Collapse.png", tr("&Collapse all child nodes"), &NvramWorkbenchForm::Slot_CollapseChildrenTriggered},
        {":/Icon/select.png", tr("&Select all nodes"), &NvramWorkbenchForm::Slot_SelectTreeTriggered},
        {":/Icon/select.png", tr("Select all child nodes"), &NvramWorkbenchForm::Slot_SelectChildrenTriggered},
        {":/Icon/deselect.png", tr("&Deselect all nodes"), &NvramWorkbenchForm::Slot_DeselectTreeTriggered},
        {":/Icon/deselect.png", tr("Deselect all child nodes"), &NvramWorkbenchForm::Slot_DeselectChildrenTriggered},
    };
    for (int i = 0; i < 8; ++i) {
        if (i == 4)
            m_contextMenu->addSeparator();
        m_actions[i] = m_contextMenu->addAction(QIcon(QString::fromLatin1(actions[i].icon)), actions[i].text);
        connect(m_actions[i], &QAction::triggered, this, actions[i].slot);
    }
}
