#include "CQuilHostWindow.h"

#include "CHostTarget.h"
#include "CPluginCatalog.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QHeaderView>
#include <QMessageBox>
#include <QStatusBar>
#include <QTableWidget>
#include <QToolBar>
#include <QUrl>

namespace {

enum EColumn { kName, kType, kVersion, kState, kRequirement, kFile, kColumnCount };

QString StateText(const SHostPlugin& entry)
{
    if (!entry.plugin)
        return QStringLiteral("not loaded");
    QStringList parts;
    parts << (entry.isActivated ? QStringLiteral("activated") : QStringLiteral("hidden"));
    if (entry.isBusy)
        parts << QStringLiteral("busy");
    if (entry.isDisabled)
        parts << QStringLiteral("disabled");
    return parts.join(QStringLiteral(", "));
}

QString RequirementText(const SHostPlugin& entry)
{
    if (!entry.hasRequirement)
        return QString();
    const SPluginToolLaunchRequirement& r = entry.requirement;
    QStringList parts;
    parts << (r.isSupport ? QStringLiteral("supported") : QStringLiteral("not supported: ") + r.supportMessage);
    if (r.isNeedDb)
        parts << QStringLiteral("needs the modem database");
    if (!r.isNeedDriver)
        parts << QStringLiteral("driver missing: ") + r.driverMessage;
    return parts.join(QStringLiteral("; "));
}

}  // namespace

CQuilHostWindow::CQuilHostWindow(CHostTarget* target, CPluginCatalog* catalog, QString pluginDir, QWidget* parent)
    : QMainWindow(parent),
      m_target(target),
      m_catalog(catalog),
      m_pluginDir(std::move(pluginDir)),
      m_table(new QTableWidget(0, kColumnCount, this))
{
    setWindowTitle(QStringLiteral("Quil Host"));
    resize(900, 360);
    m_table->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Type"), QStringLiteral("Version"),
                                        QStringLiteral("State"), QStringLiteral("Launch requirement"),
                                        QStringLiteral("File")});
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->verticalHeader()->hide();
    setCentralWidget(m_table);

    QToolBar* bar = addToolBar(QStringLiteral("Host"));
    bar->setMovable(false);
    m_connect = bar->addAction(QStringLiteral("Connect"), this, [this] {
        QString error;
        if (m_target->Connect(&error) != 0)
            Report(error, true);
        else
            Report(QStringLiteral("Target connected."), false);
    });
    m_disconnect = bar->addAction(QStringLiteral("Disconnect"), this, [this] {
        QString error;
        if (m_target->Disconnect(&error) != 0)
            Report(error, true);
        else
            Report(QStringLiteral("Target disconnected."), false);
    });
    bar->addAction(QStringLiteral("Rescan"), this, &CQuilHostWindow::Rescan);
    bar->addSeparator();
    m_pluginActions << bar->addAction(QStringLiteral("Open"), this, &CQuilHostWindow::OpenSelected);
    m_pluginActions << bar->addAction(QStringLiteral("Hide"), this, [this] { m_catalog->Hide(SelectedIndex()); });
    m_pluginActions << bar->addAction(QStringLiteral("Reset"), this, [this] { m_catalog->Reset(SelectedIndex()); });
    m_pluginActions << bar->addAction(QStringLiteral("Disable"), this,
                                      [this] { m_catalog->SetEnabled(SelectedIndex(), false); });
    m_pluginActions << bar->addAction(QStringLiteral("Enable"), this,
                                      [this] { m_catalog->SetEnabled(SelectedIndex(), true); });
    m_pluginActions << bar->addAction(QStringLiteral("Log folder"), this, [this] {
        const QString path = m_catalog->LogPath(SelectedIndex());
        if (path.isEmpty()) {
            Report(QStringLiteral("This plug-in names no log folder; the host's is ") + m_target->LogFolder(), false);
            QDesktopServices::openUrl(QUrl::fromLocalFile(m_target->LogFolder()));
            return;
        }
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    });

    connect(m_table, &QTableWidget::itemSelectionChanged, this, &CQuilHostWindow::UpdateActions);
    connect(m_table, &QTableWidget::cellDoubleClicked, this, &CQuilHostWindow::OpenSelected);
    connect(m_catalog, &CPluginCatalog::Signal_Changed, this, &CQuilHostWindow::ShowRow);
    connect(m_target, &CHostTarget::Signal_ConnectionChanged, this, &CQuilHostWindow::UpdateActions);
    Rescan();
}

void CQuilHostWindow::Rescan()
{
    const QStringList skipped = m_catalog->Scan(m_pluginDir);
    m_table->setRowCount(m_catalog->Count());
    for (int i = 0; i < m_catalog->Count(); ++i)
        ShowRow(i);
    m_table->resizeColumnsToContents();
    Report(QStringLiteral("%1 plug-in(s) in %2").arg(m_catalog->Count()).arg(m_pluginDir) +
               (skipped.isEmpty() ? QString() : QStringLiteral("; skipped: ") + skipped.join(QStringLiteral("; "))),
           false);
    UpdateActions();
}

void CQuilHostWindow::ShowRow(int index)
{
    if (index < 0 || index >= m_table->rowCount())
        return;
    const SHostPlugin& entry = m_catalog->At(index);
    const QStringList texts = {entry.name, entry.type, entry.version, StateText(entry), RequirementText(entry),
                               entry.file};
    for (int column = 0; column < kColumnCount; ++column) {
        QTableWidgetItem* item = m_table->item(index, column);
        if (!item) {
            item = new QTableWidgetItem;
            m_table->setItem(index, column, item);
        }
        item->setText(texts.at(column));
    }
}

int CQuilHostWindow::SelectedIndex() const
{
    const QList<QTableWidgetItem*> items = m_table->selectedItems();
    return items.isEmpty() ? -1 : items.first()->row();
}

void CQuilHostWindow::UpdateActions()
{
    const bool hasSelection = SelectedIndex() >= 0;
    for (QAction* action : m_pluginActions)
        action->setEnabled(hasSelection);
    m_connect->setEnabled(!m_target->IsConnected());
    m_disconnect->setEnabled(m_target->IsConnected());
}

void CQuilHostWindow::OpenSelected()
{
    const int index = SelectedIndex();
    if (index < 0)
        return;
    QString error;
    if (!m_catalog->Open(index, m_target, &error)) {
        Report(error, true);
        return;
    }
    Report(QStringLiteral("Opened ") + m_catalog->At(index).name, false);
}

void CQuilHostWindow::Report(const QString& text, bool isError)
{
    statusBar()->showMessage(text);
    if (isError)
        QMessageBox::warning(this, windowTitle(), text);
}
