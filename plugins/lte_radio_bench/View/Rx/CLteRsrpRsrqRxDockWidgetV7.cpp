/*
 * Builds the multi-carrier polling page and keeps its dependent widgets in step with the user's
 * choices. Request group 1 holds the mode and the measured carrier, groups 2 to 6 the five RX
 * carriers, and groups 7 and 8 the two TX carriers. A change in an RX group reaches the report
 * stack only if that carrier is measured, and the TX labels only if a TX group maps to it. An
 * event filter on the TX boxes chooses between the range tip and the reason a box is off.
 */
#include "View/Rx/CLteRsrpRsrqRxDockWidgetV7.h"

#include "framework/pages/PageForm.h"
#include "framework/pages/PageRegistry.h"

#include <QComboBox>
#include <QDebug>
#include <QEvent>
#include <QLabel>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>

#include "Controller/CLteRsrpRsrqController.h"
#include "Controller/LteRsrpRsrqValues.h"
#include "View/Rx/LteRsrpRsrqPages.h"
#include "framework/model/JsonModelPath.h"
#include "ui_LteRsrpRsrqRxDockWidgetV7.h"

namespace {

// The position in this list fixes the request group, so the names must keep this order and match
// the texts of the measureCC and mappingRxCC boxes.
const QStringList kCcNames{QStringLiteral("1st"), QStringLiteral("2nd"), QStringLiteral("3rd"), QStringLiteral("4th"),
                           QStringLiteral("5th")};

// Carrier name to its request group: "1st" is group2.
int RxGroupOf(const QString& cc)
{
    // A name outside the list, such as "NA", gives index -1 and so group 0, which callers take as
    // no carrier; "3rd" has index 2 and gives group 4.
    const int index = kCcNames.indexOf(cc);
    return index < 0 ? 0 : index + 2;
}

// The TX boxes of a TX carrier, which its request carries only for a mapped RX carrier (the page
// model enables them only then), and why they are off otherwise.
const char* const kTxBoxes[] = {"mcs", "txPowerValue", "vrbStart", "vrbLength"};
// This text is also a marker: ShowTxTip compares a box's current tip with it to tell its own tip
// from a range tip.
const QString kUnmappedTxTip = QStringLiteral("TX settings are sent only for a TX carrier mapped to an RX CC");
constexpr const char kTxGroup[] = "rsrpTxGroup";
constexpr const char kTxRangeTip[] = "rsrpTxRangeTip";

}  // namespace

CLteRsrpRsrqRxDockWidgetV7::CLteRsrpRsrqRxDockWidgetV7(QWidget* parent)
    : CReportPollingPage(parent, QStringLiteral("RSRP/RSRQ RX"), LteRsrpRsrqPages::kPageName,
                         std::make_unique<CLteRsrpRsrqController>(), PageForm<Ui::LteRsrpRsrqRxFormV7>(), LteRsrpRsrqPages::Polling())
{
    LteRsrpRsrqPages::FitHeadersWhenBound(this, m_content);
    // The stack follows the MIMO mode of the newly measured carrier; a text that names no carrier
    // leaves the shown table as it is.
    connect(Widget<QComboBox>(1, "measureCC"), &QComboBox::currentTextChanged, this, [this](const QString& cc) {
        if (const int group = RxGroupOf(cc))
            UpdateReportTablePage(cc, Widget<QComboBox>(group, "mimo")->currentText());
    });
    // Each lambda holds its carrier's name by value, since the slots find the TX group by name:
    // group 4 is bound to "3rd".
    for (int group = 2; group <= 6; ++group) {
        const QString cc = kCcNames.at(group - 2);
        connect(Widget<QComboBox>(group, "mimo"), &QComboBox::currentTextChanged, this,
                [this, cc](const QString& mimo) { UpdateReportTablePage(cc, mimo); });
        connect(Widget<QComboBox>(group, "band"), &QComboBox::currentTextChanged, this,
                [this, cc](const QString& band) { UpdateTxBandLabel(cc, band); });
        connect(Widget<QComboBox>(group, "measureBandwidth"), &QComboBox::currentTextChanged, this,
                [this, cc](const QString& bandwidth) { UpdateTxBandwidthLabel(cc, bandwidth); });
        connect(Widget<QSpinBox>(group, "freq"), QOverload<int>::of(&QSpinBox::valueChanged), this,
                [this, cc](int freq) { UpdateTxUlFreqLabel(cc, freq); });
    }
    // Choosing another RX carrier pulls its present band, bandwidth and frequency into the labels,
    // as those boxes send no signal of their own then.
    for (int group : {7, 8})
        connect(Widget<QComboBox>(group, "mappingRxCC"), &QComboBox::currentTextChanged, this,
                [this](const QString& cc) { UpdateTxGroupFromCc(cc); });
    for (int group : {7, 8})
        for (const char* member : kTxBoxes)
            if (auto* box = Widget<QWidget>(group, member)) {
                // The group number is set before the filter is installed because eventFilter knows
                // a TX box by this property, and ShowTxTip reads the group from it.
                box->setProperty(kTxGroup, group);
                box->installEventFilter(this);
                // Sets the first tip by hand, since a box that is already off may send no further
                // event.
                ShowTxTip(box);
            }
    // A new mode or mapping can leave a box off as it was, for another reason.
    const auto showTips = [this] {
        for (int group : {7, 8})
            for (const char* member : kTxBoxes)
                if (auto* box = Widget<QWidget>(group, member))
                    ShowTxTip(box);
    };
    // The mode lives in group 1 and the mappings in groups 7 and 8; these are the two inputs of
    // the unmapped test in ShowTxTip.
    for (int group : {1, 7, 8})
        connect(Widget<QComboBox>(group, group == 1 ? "txRxMode" : "mappingRxCC"), &QComboBox::currentTextChanged, this, showTips);
}

// Watches for enable and tip changes on the tagged TX boxes and refreshes their tips. The event is
// not consumed here: it goes on to the base class in every case.
bool CLteRsrpRsrqRxDockWidgetV7::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::ToolTipChange)
        if (auto* box = qobject_cast<QWidget*>(watched); box != nullptr && box->property(kTxGroup).isValid())
            ShowTxTip(box);
    return CReportPollingPage::eventFilter(watched, event);
}

// Picks the tip from the box's enabled state, the mode and the mapping. A disabled box in "Pseudo
// TX/RX" mode with mapping "NA" shows the reason; a box that is enabled, or off for another cause,
// shows the saved range tip.
void CLteRsrpRsrqRxDockWidgetV7::ShowTxTip(QWidget* box) const
{
    const int group = box->property(kTxGroup).toInt();
    const bool unmapped = Widget<QComboBox>(1, "txRxMode")->currentText() == QLatin1String("Pseudo TX/RX") &&
                          Widget<QComboBox>(group, "mappingRxCC")->currentText() == QLatin1String("NA");
    // The binder sets the range tip; it is kept aside while the reason stands in for it.
    if (box->toolTip() != kUnmappedTxTip)
        box->setProperty(kTxRangeTip, box->toolTip());
    const QString tip = !box->isEnabled() && unmapped ? kUnmappedTxTip : box->property(kTxRangeTip).toString();
    // Setting a tip sends ToolTipChange, which brings eventFilter back here. The second pass finds
    // the wanted tip already in place and stops, so without this test the calls would not end.
    if (box->toolTip() != tip)
        box->setToolTip(tip);
}

CLteRsrpRsrqRxDockWidgetV7::~CLteRsrpRsrqRxDockWidgetV7() = default;

// Finds a form widget by its built name: group 7 and "txBand" give
// "cmdIf_request_group7_memberProperty_txBand". The result is null if no child has both that name
// and type T, so a caller that uses it untested relies on the form having the widget.
template <typename T>
T* CLteRsrpRsrqRxDockWidgetV7::Widget(int group, const char* member) const
{
    return m_content->findChild<T*>(
        QStringLiteral("cmdIf_request_group%1_memberProperty_%2").arg(group).arg(QLatin1String(member)));
}

int CLteRsrpRsrqRxDockWidgetV7::TxGroupOf(const QString& cc) const
{
    // Group 7 is looked at first, so it is the one returned if both TX carriers name the same RX
    // carrier.
    for (int group : {7, 8})
        if (Widget<QComboBox>(group, "mappingRxCC")->currentText() == cc)
            return group;
    return 0;
}

void CLteRsrpRsrqRxDockWidgetV7::UpdateReportTablePage(const QString& cc, const QString& mimo)
{
    // Every RX carrier's MIMO box ends up here, but only the measured carrier decides which table
    // is in front.
    if (Widget<QComboBox>(1, "measureCC")->currentText() != cc)
        return;
    // "2x2" shows page 0; any other text shows page 1.
    m_content->findChild<QStackedWidget*>(QStringLiteral("stackedWidget"))
        ->setCurrentIndex(mimo == QLatin1String("2x2") ? 0 : 1);
}

void CLteRsrpRsrqRxDockWidgetV7::UpdateTxBandLabel(const QString& cc, const QString& band)
{
    if (const int group = TxGroupOf(cc))
        Widget<QLabel>(group, "txBand")->setText(band);
}

void CLteRsrpRsrqRxDockWidgetV7::UpdateTxBandwidthLabel(const QString& cc, const QString& bandwidth)
{
    if (const int group = TxGroupOf(cc))
        Widget<QLabel>(group, "txBW")->setText(bandwidth);
}

// Derives the label from the downlink frequency and the band. The band is read from the TX group's
// own txBand label, not from the RX box, so that label has to be up to date before this runs.
void CLteRsrpRsrqRxDockWidgetV7::UpdateTxUlFreqLabel(const QString& cc, int dlFreq)
{
    const int group = TxGroupOf(cc);
    if (group == 0)
        return;
    Widget<QLabel>(group, "ulFreq")->setText(QString::number(
        lte_rsrp_rsrq::UlFrequency(DataModel(), group, Widget<QLabel>(group, "txBand")->text(), dlFreq)));
}

void CLteRsrpRsrqRxDockWidgetV7::UpdateTxGroupFromCc(const QString& cc)
{
    // With "NA" there is no RX group to copy from, and the labels stay as they are.
    const int rx = RxGroupOf(cc);
    if (rx == 0)
        return;
    // The band label goes first because UpdateTxUlFreqLabel reads it back; in the other order the
    // frequency would be worked out with the previous carrier's band.
    UpdateTxBandLabel(cc, Widget<QComboBox>(rx, "band")->currentText());
    UpdateTxBandwidthLabel(cc, Widget<QComboBox>(rx, "measureBandwidth")->currentText());
    UpdateTxUlFreqLabel(cc, Widget<QSpinBox>(rx, "freq")->value());
}

void CLteRsrpRsrqRxDockWidgetV7::ReportShown()
{
    LteRsrpRsrqPages::ScrollToBottom(m_content);
}

QUIL_DECLARE_PAGE(CLteRadioBenchForm, CLteRsrpRsrqRxDockWidgetV7)
