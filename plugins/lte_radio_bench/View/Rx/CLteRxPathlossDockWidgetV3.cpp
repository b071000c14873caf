#include "View/Rx/CLteRxPathlossDockWidgetV3.h"

#include "View/Rx/LteRxPathlossPageParts.h"
#include "framework/pages/PageForm.h"
#include "framework/binding/WidgetBinderTable.h"

#include "framework/pages/PageRegistry.h"

#include <QTableWidget>

#include "Controller/CLteBenchCore.h"
#include "ui_LteRxPathlossDockWidgetV3.h"

CLteRxPathlossDockWidgetV3::CLteRxPathlossDockWidgetV3(QWidget* parent)
    : CRxRoutePathlossPage(parent, PageForm<Ui::LteRxPathlossFormV3>(), lte_rx_pathloss_page::RoutePathlossPage(),
                              "m_btnReset_2")
{
    resize(956, 716);
}

CLteRxPathlossDockWidgetV3::~CLteRxPathlossDockWidgetV3() = default;

void CLteRxPathlossDockWidgetV3::Reset()
{
    if (IsType2Shown())
        ZeroTables({QStringLiteral("calDataIf_data_group5_memberProperty_main"),
                    QStringLiteral("calDataIf_data_group6_memberProperty_gain0"),
                    QStringLiteral("calDataIf_data_group7_memberProperty_gain0")});
    else
        ZeroTables({QStringLiteral("calDataIf_data_group2_memberProperty_lna0"),
                    QStringLiteral("calDataIf_data_group3_memberProperty_lna0")});
}

void CLteRxPathlossDockWidgetV3::HandleSelectionChanged(QComboBox* selector, const QString& text)
{
    CRxRoutePathlossPage::HandleSelectionChanged(selector, text);
    EnableRowsByGainStage();
}

void CLteRxPathlossDockWidgetV3::HandleAnswer(const CPageOperation& operation, const SEachItemOperationResult& result)
{
    CRxRoutePathlossPage::HandleAnswer(operation, result);
    if (result.m_resultCode == 0)
        EnableRowsByGainStage();
}

void CLteRxPathlossDockWidgetV3::EnableRowsByGainStage()
{
    if (CLteBenchCore::GetInstance()->GetGeneration() != CLteBenchCore::kV5)
        return;
    const auto table = [this](const char* name) { return m_content->findChild<QTableWidget*>(QLatin1String(name)); };
    const auto header = [](QTableWidget* t, int row) {
        const QTableWidgetItem* item = t->verticalHeaderItem(row);
        return item != nullptr ? item->text() : QString();
    };
    const auto setCell = [](QTableWidget* t, int row, int column, bool on) {
        binding::SetTableCellEnabled(t, row, column, on);
    };
    const auto setRowAndColumn = [&](QTableWidget* t, int i, bool on, bool column) {
        for (int c = 0; c < t->columnCount(); ++c)
            setCell(t, i, c, on);
        for (int r = 0; column && r < t->rowCount(); ++r)
            setCell(t, r, i, on);
    };
    if (!IsType2Shown()) {
        for (const char* name : {"calDataIf_data_group2_memberProperty_lna0", "calDataIf_data_group3_memberProperty_lna0"})
            if (QTableWidget* t = table(name))
                for (int row = 0; row < t->rowCount(); ++row)
                    setRowAndColumn(t, row, !header(t, row).isEmpty(), false);
        return;
    }
    QTableWidget* partial = table("calDataIf_data_group5_memberProperty_main");
    QTableWidget* main = table("calDataIf_data_group6_memberProperty_gain0");
    QTableWidget* div = table("calDataIf_data_group7_memberProperty_gain0");
    if (partial == nullptr || main == nullptr || div == nullptr)
        return;
    QStringList mainLabels;
    QStringList divLabels;
    QStringList partialLabels;
    for (int i = 0; i < main->rowCount(); ++i) {
        const QString stage = header(main, i);
        mainLabels << stage;
        partialLabels << stage;
        setRowAndColumn(main, i, !stage.isEmpty(), true);
        setCell(partial, 0, i, !stage.isEmpty());
    }
    for (int i = 0; i < div->rowCount(); ++i) {
        const QString stage = header(div, i);
        divLabels << stage;
        if (i < partialLabels.size() && partialLabels[i] != stage)
            partialLabels[i] += QLatin1Char('/') + stage;
        setRowAndColumn(div, i, !stage.isEmpty(), true);
        setCell(partial, 1, i, !stage.isEmpty());
    }
    main->setHorizontalHeaderLabels(mainLabels);
    div->setHorizontalHeaderLabels(divLabels);
    partial->setHorizontalHeaderLabels(partialLabels);
}

QUIL_DECLARE_PAGE(CLteRadioBenchForm, CLteRxPathlossDockWidgetV3)
