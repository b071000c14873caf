#pragma once
// The bands a set of temperature ADC files supports, as the temperature-coefficient page
// shows them before it generates coefficients.
#include <QMetaType>
#include <QStringList>

struct SLteTepmSupportBand {
    QStringList txSupportBand;
    QStringList rxSupportBand;
    QStringList dpdSupportBand;
    bool isDpdSupported = false;
};

Q_DECLARE_METATYPE(SLteTepmSupportBand)
