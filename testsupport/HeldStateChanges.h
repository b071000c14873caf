#pragma once
// What a simulated handset holds otherwise after a run than before it, judged by its state folder
// (quilsim::ReadHeldState): a record first written in the run is compared with the starting data
// the handset served of it (the programs ran with QUIL_SIM_KEEP_SERVED set).
#include <functional>
#include <string>

#include <QStringList>

#include "QuilSimControl.h"

namespace quiltest {

// "record <name>: bytes 31-32 of 64 differ", "record <name> is gone", "value <key>: a -> b", ...
// for each record and value `after` holds otherwise than `before`; empty when the handset kept
// them all. What a test leaves out: a record whose data changed from `was` to `is` where
// `isRecordAside` holds, a value ("section/key") where `isValueAside` holds.
using HeldRecordAside = std::function<bool(const std::string& name, const std::string& was, const std::string& is)>;
using HeldValueAside = std::function<bool(const std::string& key)>;
QStringList HeldChanges(const quilsim::HeldState& before, const quilsim::HeldState& after,
                        const HeldRecordAside& isRecordAside = {}, const HeldValueAside& isValueAside = {});

}  // namespace quiltest
