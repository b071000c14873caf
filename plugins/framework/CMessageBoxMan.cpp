#include "framework/CMessageBoxMan.h"

#include <QGridLayout>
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

void CMessageBoxMan::ShowMsgBox(EMessageBoxType type, QString title, QString mainMsg, QString subMsg, QString detailMsg,
                                int width)
{
    setWindowTitle(title);
    if (type == EMessageBoxType_WarningPlainText)
        setText(mainMsg);
    else
        setText(QStringLiteral("<P><FONT COLOR='#000080'><FONT SIZE='4'>") + mainMsg
                + QStringLiteral("</FONT></FONT></P>"));
    // The box is reused: texts of an earlier message must not stay behind.
    setInformativeText(subMsg);
    setDetailedText(detailMsg);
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

    auto* grid = qobject_cast<QGridLayout*>(layout());
    if (m_widthSpacer && grid) {
        grid->removeItem(m_widthSpacer);
        delete m_widthSpacer;
        m_widthSpacer = nullptr;
    }
    if (width != -1 && grid) {
        m_widthSpacer = new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Expanding);
        grid->addItem(m_widthSpacer, grid->rowCount(), 0, 1, grid->columnCount());
    }

    int result = 0;
    if (Hook()) {
        SMessageBoxRecord record;
        record.m_type = type;
        record.m_title = title;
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
}
