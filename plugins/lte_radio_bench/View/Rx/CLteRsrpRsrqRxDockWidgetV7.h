#pragma once
// The V7 normal-mode RSRP/RSRQ page ("RSRP RSRQ RX"): up to five RX carriers, two pseudo TX
// carriers mapped onto RX carriers, two report tables (two and four receive paths) shown by the
// MIMO mode of the measured carrier. The TX carrier labels (band, bandwidth, UL frequency)
// follow the RX carrier each is mapped to.
#include "framework/pages/CReportPollingPage.h"

class CLteRsrpRsrqRxDockWidgetV7 : public CReportPollingPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CLteRsrpRsrqRxDockWidgetV7(QWidget* parent = nullptr);
    ~CLteRsrpRsrqRxDockWidgetV7() override;

protected:
    void ReportShown() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The TX group (7 or 8) mapped onto carrier `cc` ("1st" to "5th"); 0 when none.
    int TxGroupOf(const QString& cc) const;
    void UpdateReportTablePage(const QString& cc, const QString& mimo);
    void UpdateTxBandLabel(const QString& cc, const QString& band);
    void UpdateTxBandwidthLabel(const QString& cc, const QString& bandwidth);
    void UpdateTxUlFreqLabel(const QString& cc, int dlFreq);
    void UpdateTxGroupFromCc(const QString& cc);
    // A TX box's tool tip: why it is off while its carrier maps no RX CC, else its range.
    void ShowTxTip(QWidget* box) const;
    template <typename T>
    T* Widget(int group, const char* member) const;
};
