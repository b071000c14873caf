#pragma once
// What a window's close looks like in the journal of the simulated target: the stop of what a
// page ran, then the window's own way out (the UBIN leave), then the host's (the disconnect). The
// window tests in-process and the host's close-flow test read the journal by these rules.
#include <QRegularExpression>
#include <QString>

namespace closeflow {

// The UBIN switch of a window (either way).
inline bool IsUbinCall(const QString& function)
{
    return function.contains(QLatin1String("Ubin"), Qt::CaseInsensitive);
}

// What the host and the window do on their way out: the connection's own calls and the UBIN leave.
inline bool IsClosingCall(const QString& function)
{
    return function.startsWith(QLatin1String("QuilConn_")) || IsUbinCall(function);
}

// A test's stop: a stop command, a mode's exit, or a switch that turns something off ("tx=off",
// "off=9550", an on/off call not switching on).
inline bool IsStopCall(const QString& function, const QString& detail)
{
    static const QRegularExpression off(QStringLiteral("(^|;)off=|=off(;|$)"));
    return function.contains(QLatin1String("stop"), Qt::CaseInsensitive) ||
           function.contains(QLatin1String("Exit")) ||
           (function.contains(QLatin1String("OnOff")) && !detail.contains(QLatin1String("=on"))) ||
           off.match(detail).hasMatch();
}

}  // namespace closeflow
