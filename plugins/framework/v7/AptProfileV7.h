#pragma once
// The APT profile page of generation V7 (LTE and NR alike) and the record of one TX route and
// bandwidth region it edits: the page's values merged into the item's record, and the record
// written into the page's model.
#include <string>

#include <QJsonObject>

#include "items/multirat/SAptProfileRecord.h"

// The record with the page's values: the PA control level, the ten PA levels (mode, pRf in whole
// dB times 32, PA gain and the DC-DC level by its position in the page's list), the sub-band PA
// gains and power-detector values with their temperature offsets, the normal temperature index,
// the coupler losses, the 64 UL frequencies and the block count the first empty one gives.
// Fields the page does not show keep their values.
SAptProfileRecord BuildAptProfileRecordV7(SAptProfileRecord record, QJsonObject page);
// The page's model with the record's values, each as text at its member's trait.defaultValue; a
// path the model lacks gives the empty model with the failed group's message.
std::string AptProfileDataModelV7(QJsonObject model, SAptProfileRecord record);
