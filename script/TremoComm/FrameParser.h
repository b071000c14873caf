#pragma once
// A stage fed with records by a demultiplexer: each record is the payload of one MUX frame.
#include "TremoComm/DataReceiver.h"

namespace tremo {

class FrameParser : public DataReceiver {
public:
    virtual bool PushRecord(int sourceId, const std::uint8_t* data, int length, std::uint64_t streamOffset) = 0;
};

}  // namespace tremo
