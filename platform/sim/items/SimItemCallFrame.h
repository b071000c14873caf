#pragma once
// What the commands of the calibration-data items share: the profile's [GeneralItems] settings,
// the kind of the active modem, and the blocks the target keeps per modem in its state.
#include <cstring>

#include <QByteArray>
#include <QString>

#include "sim/base/CSimCall.h"
#include "sim/base/CSimTarget.h"
#include "sim/items/CSimGeneralItems.h"
#include "QuilCore.h"

inline bool IsC2kModemActive(CSimTarget& target)
{
    return target.Profile().Modem(target.ActiveModem()).serviceType == kC2kServiceType;
}

// The section's settings; a profile whose section cannot be read fails the call.
inline bool LoadSettings(CSimTarget& target, CSimGeneralItems::SSettings* settings, QString* detail)
{
    QString error;
    if (CSimGeneralItems::ReadSettings(target.Profile(), settings, &error))
        return true;
    *detail = QStringLiteral("profile=") + error;
    return false;
}

// Ends a write of a stored block: a state file that could not take it fails the call.
inline int FinishStore(CSimCall& call, CSimTarget& target, bool stored, const QString& detail)
{
    if (!stored)
        return call.Finish(QUIL_CORE_ERROR, detail + QStringLiteral(";state=") + target.State().LastError());
    return call.Finish(QUIL_CORE_OK, detail);
}

template <typename T>
T LoadStruct(CSimTarget& target, const QString& name)
{
    const QByteArray data = CSimGeneralItems::LoadModemBlock(target, name, static_cast<int>(sizeof(T)));
    T value{};
    std::memcpy(&value, data.constData(), sizeof(T));
    return value;
}

template <typename T>
bool StoreStruct(CSimTarget& target, const QString& name, const T& value)
{
    return CSimGeneralItems::StoreModemBlock(target, name,
                                             QByteArray(reinterpret_cast<const char*>(&value), sizeof(T)));
}
