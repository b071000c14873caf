#include "View/Rx/LteRsrpRsrqPages.h"

#include <QHeaderView>
#include <QScrollArea>
#include <QTableView>
#include <QTableWidget>

namespace LteRsrpRsrqPages {

const QString kPageName = QStringLiteral("RSRP RSRQ RX");
const QString kForcedPageName = QStringLiteral("Forced RSRP RSRQ RX");

CReportPollingPage::SPolling Polling(bool stopTimerAtClick)
{
    CReportPollingPage::SPolling polling;
    polling.subject = QStringLiteral("RsrpRsrq RX");
    polling.periodPath = QStringLiteral("cmdIf.request.group1.memberValue.reportPeriod");
    polling.stopTimerAtClick = stopTimerAtClick;
    polling.cleanDoneLog = QStringLiteral("Slot_RsrpRsrqRxClearReportDone");
    return polling;
}

CReportPollingPage::SPolling PollingWithClear(bool stopTimerAtClick)
{
    CReportPollingPage::SPolling polling = Polling(stopTimerAtClick);
    polling.clearButton = QStringLiteral("clearPushButton");
    return polling;
}

void ScrollToBottom(QWidget* content)
{
    // The first rows of a run bring their table into view once; later reports leave the page
    // where the user scrolled it.
    static const char* const kRevealed = "quilRowsRevealed";
    for (QTableWidget* table : content->findChildren<QTableWidget*>()) {
        if (!table->objectName().startsWith(QLatin1String("cmdIf_response_")))
            continue;
        table->scrollToBottom();
        if (table->rowCount() == 0) {
            table->setProperty(kRevealed, false);
            continue;
        }
        if (table->property(kRevealed).toBool() || !table->isVisible())
            continue;
        table->setProperty(kRevealed, true);
        for (QWidget* w = table->parentWidget(); w != nullptr; w = w->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(w)) {
                area->ensureWidgetVisible(table);
                break;
            }
    }
}

void FitHeaders(QWidget* content)
{
    for (QTableView* table : content->findChildren<QTableView*>()) {
        if (!table->objectName().startsWith(QLatin1String("cmdIf_response_")))
            continue;
        QHeaderView* header = table->horizontalHeader();
        for (int column = 0; column < header->count(); ++column) {
            const int needed = header->sectionSizeHint(column);
            if (header->sectionSize(column) < needed)
                header->resizeSection(column, needed);
        }
    }
}

void FitHeadersWhenBound(CReportPollingPage* page, QWidget* content)
{
    QObject::connect(page, &CAutoBindingDataModelDockWidget::Signal_InitDone, page, [content] { FitHeaders(content); });
}

}  // namespace LteRsrpRsrqPages
