#pragma once
// What the core's calibration-data relays share: the page JSON as an object (text that does not
// parse gives an empty object) and an item of the core by its slot's class name.
#include <string>

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLatin1String>

#include "cores/CCoreItemSlot.h"

namespace lte_core_items {

inline QJsonObject ParsePage(const std::string& pageJson)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(pageJson)).object();
}

template <typename Item, typename Core>
Item* ItemOf(Core* core, const char* slotClass)
{
    CCoreItemSlot* slot = core->GetItemSlot(QLatin1String(slotClass));
    return slot != nullptr ? dynamic_cast<Item*>(slot->GetObject()) : nullptr;
}

}  // namespace lte_core_items
