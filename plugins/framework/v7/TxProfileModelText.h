#pragma once
// Paths and value texts the TPC and APT profile page models share.
#include <cstdint>

#include <QString>

#include "items/common/CalItemHelpers.h"

namespace tx_profile_text {

// "calDataIf.data.group<N>.memberValue.<member>": what a page sends.
inline QString DataValuePath(int group, const QString& member)
{
    return QStringLiteral("calDataIf.data.group%1.memberValue.%2").arg(group).arg(member);
}

// "calDataIf.data.group<N>.memberProperty.<member>.trait.defaultValue": what a page is shown.
inline QString DataDefaultPath(int group, const QString& member)
{
    return QStringLiteral("calDataIf.data.group%1.memberProperty.%2.trait.defaultValue").arg(group).arg(member);
}

// 1/32 units with five decimals (-32 gives "-1.00000").
inline QString Q5Fixed(std::int16_t v)
{
    return QString::number(double(Q5ToFloat(v)), 'f', 5);
}

}  // namespace tx_profile_text
