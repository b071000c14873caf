/*
 * Supplies the shared mechanics of the product support windows: a gate that enables and disables
 * controls around a job, the window's frame of button bar and status line, and helpers for logging
 * and export files. The gate keeps two flags, job running and host disabled, and passes true to
 * m_apply only when neither is set. Widgets are made with parents, so the window's ownership tree
 * frees them.
 */
#include "framework/gui/ProductSupportWidgets.h"
#include "framework/model/FrameworkLogging.h"

#include "common/TIniFile.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace ProductSupport {

// A refused Begin changes nothing, so only the caller that got true may call End.
bool CJobGate::Begin()
{
    if (m_isRunning)
        return false;
    m_isRunning = true;
    m_apply(false);
    return true;
}

void CJobGate::End()
{
    m_isRunning = false;
    // If the host disabled the window during the job, the controls stay off here and come back
    // with HostEnable.
    m_apply(!m_isHostDisabled);
}

void CJobGate::HostDisable()
{
    // This is a flag and not a count: one HostEnable undoes several calls.
    m_isHostDisabled = true;
    m_apply(false);
}

void CJobGate::HostEnable()
{
    m_isHostDisabled = false;
    // During a job this passes false; End then enables the controls.
    m_apply(!m_isRunning);
}

QVBoxLayout* MakeCentralWithButtonBar(QMainWindow* window, QHBoxLayout** buttons)
{
    auto* central = new QWidget(window);
    central->setObjectName(QStringLiteral("centralwidget"));
    auto* verticalLayout = new QVBoxLayout(central);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);

    auto* frame = new QFrame(central);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::Panel);
    frame->setFrameShadow(QFrame::Raised);
    frame->setLineWidth(1);
    *buttons = new QHBoxLayout(frame);
    (*buttons)->setObjectName(QStringLiteral("horizontalLayout_3"));
    (*buttons)->setSpacing(10);
    // Only the bottom margin is fixed; the other three keep the style's values.
    QMargins margins = (*buttons)->contentsMargins();
    margins.setBottom(9);
    (*buttons)->setContentsMargins(margins);
    verticalLayout->addWidget(frame);
    // QMainWindow deletes an earlier central widget here, so pointers into it become invalid.
    window->setCentralWidget(central);
    return verticalLayout;
}

QToolButton* MakeToolButton(QWidget* parent, const char* name, const QString& text, const QString& tip,
                            const QString& icon, QSize minimumSize)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setMinimumSize(minimumSize);
    button->setFont(QFont(QStringLiteral("Arial"), 10));
    button->setToolTip(tip);
    button->setToolTipDuration(10000);
    button->setIcon(QIcon(icon));
    button->setIconSize(QSize(23, 23));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    button->setText(text);
    return button;
}

QLabel* MakeStatusLabel(QMainWindow* window, QStatusBar** statusBar)
{
    *statusBar = new QStatusBar(window);
    (*statusBar)->setObjectName(QStringLiteral("m_statusBar"));
    window->setStatusBar(*statusBar);
    auto* label = new QLabel(*statusBar);
    label->setObjectName(QStringLiteral("m_statusLabel"));
    (*statusBar)->addWidget(label, 0);
    return label;
}

QString RedText(const QString& text)
{
    // The text goes in unescaped, so tags inside it take effect.
    return QStringLiteral("<FONT COLOR='red'>") + text + QStringLiteral("</FONT>");
}

void LogItemDone(const char* slot, bool isAllSuccess, const QVector<SEachItemOperationResult>& itemResult)
{
    // value(0) yields a default result for an empty list, where an index would assert. Only the
    // first result is logged.
    const SEachItemOperationResult first = itemResult.value(0);
    qCDebug(lcFrameworkGui) << slot;
    qCDebug(lcFrameworkGui).noquote() << QStringLiteral("isAllSuccess: ") + QString::number(isAllSuccess) +
                              QStringLiteral(",  m_itemString: ") + first.m_itemName;
    qCDebug(lcFrameworkGui).noquote() << QStringLiteral("Msg: ") + first.m_message;
}

std::unique_ptr<TIniFile> OpenExportFile(const QString& path)
{
    const QFileInfo info(path);
    auto file = std::make_unique<TIniFile>(path.toStdWString().c_str());
    if (!info.exists()) {
        // Not created here: the file appears only once its whole text is saved, so a save that
        // fails (a full disk) leaves no empty file behind.
        QDir().mkpath(info.absolutePath());
        return file;
    }
    // Null means that an existing file could not be loaded, so callers must check before writing.
    // A new file gives an empty object instead.
    if (!file->LoadFile())
        return nullptr;
    return file;
}

}  // namespace ProductSupport
