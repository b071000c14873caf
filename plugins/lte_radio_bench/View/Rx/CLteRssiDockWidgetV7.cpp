#include "View/Rx/CLteRssiDockWidgetV7.h"

#include "framework/PageForm.h"
#include "framework/PageRegistry.h"

#include <QJsonArray>
#include <QTableWidget>

#include "Controller/CLteRssiRadioBenchCore.h"
#include "framework/JsonModelPath.h"
#include "framework/WidgetBinderTable.h"
#include "ui_LteRssiDockWidgetV7.h"

CLteRssiDockWidgetV7::CLteRssiDockWidgetV7(QWidget* parent)
    : CRssiTestPage(parent, QStringLiteral("RSSI"), QStringLiteral("RSSI"), std::make_unique<CLteRssiRadioBenchCore>(),
                    PageForm<Ui::CLteRssiDockWidgetV7>(),
                    {QStringLiteral("m_start"), QStringLiteral("on_m_start_clicked"),
                     QStringLiteral("Slot_RssiTestDone"), QStringLiteral("Fetch RSSI done"),
                     QStringLiteral("Fetch RSSI failed."), QStringLiteral("Fetch RSSI failed."), true})
{
    SetGainCalculator({QStringLiteral("m_btnRssiSeqSrhCalculator"), QString(), QString(),
                       QStringLiteral("Fetch Gain info done"),
                       QStringLiteral("Fetch Gain info failed"), QStringLiteral("Fetch Gain info failed."), true},
                      CLteRssiRadioBenchCore::GainSearchOf(Controller()));
}

CLteRssiDockWidgetV7::~CLteRssiDockWidgetV7() = default;

// A result holds four slots for the five columns: the cells beyond a row's entries stay empty
// rather than repeating its last entry.
void CLteRssiDockWidgetV7::HandleShownAnswer(const CPageOperation& operation)
{
    Q_UNUSED(operation)
    const char* const rows[] = {"dlFrequency", "rssiMain", "rssiDiv"};
    for (int group : {2, 3}) {
        auto* table = m_content->findChild<QTableWidget*>(
            QStringLiteral("cmdIf_response_group%1_memberProperty_dlFrequency").arg(group));
        if (!table)
            continue;
        for (int row = 0; row < 3 && row < table->rowCount(); ++row) {
            const QJsonValue entries = GetJsonValueByPathConst(
                DataModel(), QStringLiteral("cmdIf.response.group%1.memberProperty.%2.trait.defaultValue")
                                 .arg(group)
                                 .arg(QLatin1String(rows[row])));
            if (!entries.isArray())
                continue;
            for (int column = entries.toArray().size(); column < table->columnCount(); ++column)
                binding::SetTableCellValue(table, row, column, QString());
        }
    }
}

QUIL_DECLARE_PAGE(CLteRadioBenchForm, CLteRssiDockWidgetV7)
