#include "View/Rx/LteRsrpRsrqPages.h"

#include <QTableWidget>

#include "framework/JsonModelPath.h"

namespace LteRsrpRsrqPages {

const QString kPageName = QStringLiteral("RSRP RSRQ RX");
const QString kForcedPageName = QStringLiteral("Forced RSRP RSRQ RX");

CReportPollingPage::SPolling Polling(bool stopTimerAtClick)
{
    CReportPollingPage::SPolling polling;
    polling.subject = QStringLiteral("RsrpRsrq RX");
    polling.periodPath = QStringLiteral("cmdIf.request.group1.memberValue.reportPeriod");
    polling.stopTimerAtClick = stopTimerAtClick;
    return polling;
}

CReportPollingPage::SPolling PollingWithClear(bool stopTimerAtClick)
{
    CReportPollingPage::SPolling polling = Polling(stopTimerAtClick);
    polling.clearButton = QStringLiteral("clearPushButton");
    return polling;
}

int UlFrequency(const QJsonObject& model, int group, const QString& band, int dlFreq, const char* member)
{
    const QJsonValue spacing = GetJsonValueByPathConst(
        model, QStringLiteral("cmdIf.request.group%1.memberProperty.%2.trait.valuePair.%3")
                   .arg(group)
                   .arg(QLatin1String(member), band));
    // Only a whole number counts; a text or a fraction is no spacing.
    const int value = spacing.toInt(0);
    return dlFreq - 100 * value;
}

void ScrollToBottom(QWidget* content)
{
    for (QTableWidget* table : content->findChildren<QTableWidget*>())
        if (table->objectName().startsWith(QLatin1String("cmdIf_response_")))
            table->scrollToBottom();
}

}  // namespace LteRsrpRsrqPages
