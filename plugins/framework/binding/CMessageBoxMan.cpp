#include "framework/binding/CMessageBoxMan.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpacerItem>

#include <utility>

namespace {

CMessageBoxMan::InteractionHook& Hook()
{
    static CMessageBoxMan::InteractionHook hook;
    return hook;
}

}  // namespace

CMessageBoxMan::CMessageBoxMan(QWidget* parent) : QMessageBox(parent) {}

CMessageBoxMan::~CMessageBoxMan() = default;

CMessageBoxMan::InteractionHook CMessageBoxMan::SetInteractionHook(InteractionHook hook)
{
    return std::exchange(Hook(), std::move(hook));
}

namespace {

// The spacer that holds the box at the caller's width.
class CWidthSpacer : public QSpacerItem {
public:
    explicit CWidthSpacer(int width) : QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Expanding) {}
};

QString Wrapped(const QString& mainMsg)
{
    return QStringLiteral("<P><FONT COLOR='#000080'><FONT SIZE='4'>") + mainMsg + QStringLiteral("</FONT></FONT></P>");
}

}  // namespace

void CMessageBoxMan::SetTexts(const QString& title, const QString& shownText, const QString& subMsg,
                              const QString& detailMsg)
{
    ReleaseScrolledText();
    setWindowTitle(title);
    setText(shownText);
    // The box is reused: texts of an earlier message must not stay behind.
    setInformativeText(subMsg);
    setDetailedText(detailMsg);
}

void CMessageBoxMan::HoldWidth(int width)
{
    // The box rebuilds its layout when its texts change, deleting the items it held, so an
    // earlier spacer is found by its kind in the current layout, never through a kept pointer.
    auto* grid = qobject_cast<QGridLayout*>(layout());
    if (!grid)
        return;
    for (int i = grid->count() - 1; i >= 0; --i) {
        if (dynamic_cast<CWidthSpacer*>(grid->itemAt(i)))
            delete grid->takeAt(i);
    }
    if (width != -1)
        grid->addItem(new CWidthSpacer(width), grid->rowCount(), 0, 1, grid->columnCount());
}

namespace {

const char kScrollAreaName[] = "quil_msgbox_scrollarea";
const char kInformativeLabelName[] = "qt_msgbox_informativelabel";  // the label QMessageBox makes

}  // namespace

void CMessageBoxMan::ReleaseScrolledText()
{
    auto* area = findChild<QScrollArea*>(QLatin1String(kScrollAreaName), Qt::FindDirectChildrenOnly);
    if (!area)
        return;
    // The box keeps its own label and lays it out again when its texts are set.
    if (QWidget* label = area->takeWidget())
        label->setParent(this);
    delete area;
}

void CMessageBoxMan::BoundToScreen()
{
    auto* grid = qobject_cast<QGridLayout*>(layout());
    auto* label = findChild<QLabel*>(QLatin1String(kInformativeLabelName));
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!grid || !label || label->text().isEmpty() || !screen || grid->indexOf(label) < 0)
        return;
    // Room for the window frame and a task bar.
    const int limit = screen->availableGeometry().height() * 9 / 10;
    if (sizeHint().height() <= limit)
        return;
    int row = 0;
    int column = 0;
    int rowSpan = 0;
    int columnSpan = 0;
    grid->getItemPosition(grid->indexOf(label), &row, &column, &rowSpan, &columnSpan);
    grid->removeWidget(label);
    const int rest = sizeHint().height();
    auto* area = new QScrollArea(this);
    area->setObjectName(QLatin1String(kScrollAreaName));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidget(label);
    area->setMinimumWidth(label->sizeHint().width() + area->verticalScrollBar()->sizeHint().width());
    area->setFixedHeight(qMax(limit - rest, 100));
    grid->addWidget(area, row, column, rowSpan, columnSpan);
}

int CMessageBoxMan::Run(EMessageBoxType type, const QString& mainMsg)
{
    BoundToScreen();
    int result = 0;
    if (Hook()) {
        SMessageBoxRecord record;
        record.m_type = type;
        record.m_title = windowTitle();
        record.m_mainMsg = mainMsg;
        record.m_shownText = text();
        record.m_informativeText = informativeText();
        record.m_detailedText = detailedText();
        record.m_icon = icon();
        record.m_buttons = standardButtons();
        // A copy: the hook may replace itself while it runs.
        const InteractionHook hook = Hook();
        result = hook(record);
    } else {
        result = exec();
    }
    emit Signal_InteractionResult(result);
    return result;
}

void CMessageBoxMan::ShowMsgBox(EMessageBoxType type, QString title, QString mainMsg, QString subMsg, QString detailMsg,
                                int width)
{
    SetTexts(title, type == EMessageBoxType_WarningPlainText ? mainMsg : Wrapped(mainMsg), subMsg, detailMsg);
    switch (type) {
        case EMessageBoxType_Info:
            setIcon(QMessageBox::Information);
            setStandardButtons(QMessageBox::Ok);
            break;
        case EMessageBoxType_Warning:
        case EMessageBoxType_WarningPlainText:
            setIcon(QMessageBox::Warning);
            setStandardButtons(QMessageBox::Close);
            break;
        case EMessageBoxType_Error:
            setIcon(QMessageBox::Critical);
            setStandardButtons(QMessageBox::Close);
            break;
        case EMessageBoxType_Question:
            setIcon(QMessageBox::Question);
            setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            break;
    }
    HoldWidth(width);
    Run(type, mainMsg);
}

QMessageBox::StandardButton CMessageBoxMan::ShowInteractiveMsgBox(EMessageBoxType type, QString title, QString mainMsg,
                                                                  QString subMsg, QString detailMsg,
                                                                  QMessageBox::StandardButtons buttons,
                                                                  QMessageBox::StandardButton defaultButton, int width)
{
    // Every kind of question gets the house style, also the plain-text warning.
    SetTexts(title, Wrapped(mainMsg), subMsg, detailMsg);
    setStandardButtons(buttons);
    setDefaultButton(defaultButton);
    switch (type) {
        case EMessageBoxType_Info: setIcon(QMessageBox::Information); break;
        case EMessageBoxType_Warning: setIcon(QMessageBox::Warning); break;
        case EMessageBoxType_Error: setIcon(QMessageBox::Critical); break;
        case EMessageBoxType_Question: setIcon(QMessageBox::Question); break;
        default: setIcon(QMessageBox::NoIcon); break;
    }
    HoldWidth(width);
    return QMessageBox::StandardButton(Run(type, mainMsg));
}

// Its moc code compiles with it, so that the box is used without the rest of the binding.
#include "moc_CMessageBoxMan.cpp"
