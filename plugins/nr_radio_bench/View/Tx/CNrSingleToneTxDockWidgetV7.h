#pragma once
// The NR single-tone TX page: a continuous-wave tone on one TX route and bandwidth region,
// started through the multi-RAT single tone (RAT 1) and ended by the multi-RAT V7 stop. Its
// power-detector fetch works whether or not the tone runs; the reading (raw / 256, written in the
// C locale) comes back in the result label, a failed reading as "Error" with the integrity
// message.
#include "framework/pages/CStartStopTestPage.h"

class CNrRadioBenchViewCtrl;

class CNrSingleToneTxDockWidgetV7 : public CStartStopTestPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CNrSingleToneTxDockWidgetV7(QWidget* parent = nullptr);

    static SDeclaration Declaration();

protected:
    void RequestStop() override;
    void RequestPdFetch(const std::string& request) override;

private:
    CNrRadioBenchViewCtrl* NrController() const;
};
