#pragma once
// The TX page ("TX"): Start and Stop a continuous transmission with the page's band, channel,
// signal and PA settings; Re-Config sends the settings again while the target transmits; Sweep
// (interface V3 only) steps the antenna power from the start to the stop level; the two Fetch
// buttons read the power-detector value and the target's TX gain setting (shown on targets with
// that report). The transmission start, the sweep and the TX gain read answer through the same
// test completion, so only one of them is in flight at a time; the power-detector fetch and the
// re-configuration have their own answers and may run beside them. A tab change or a closed
// window stops the transmission and the sweep; Stop ends the sweep too (before its next step).
#include "framework/pages/CStartStopTestPage.h"

class CC2kRadioBenchCore;

class CC2kTxDockWidgetV3 : public CStartStopTestPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CC2kTxDockWidgetV3(QWidget* parent = nullptr);
    ~CC2kTxDockWidgetV3() override;

protected:
    void RequestPdFetch(const std::string& request) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CC2kRadioBenchCore* C2kController() const;
    // A channel box's tool tip: why it is off while the signal is a CW tone.
    void ShowChannelTip(QWidget* box) const;

    QList<QWidget*> m_channelBoxes;  // the channel settings of the modulated signal
};
