// Feeds arbitrary V7 route records to their decoders. Input: a selector byte (bit 0: the paired
// TX route record, else the receive-gain route table), then the record's bytes. Whatever counts a
// record announces, a decoder reads only the record: it lives in a heap block of exactly its size,
// so a read past its end is caught.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "Controller/CLteRouteModelV7.h"

namespace {

constexpr std::size_t kMaxInputSize = 8192;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0 || size > kMaxInputSize)
        return 0;
    const std::uint8_t selector = data[0];
    const std::size_t length = size - 1;
    std::unique_ptr<std::uint8_t[]> record(new std::uint8_t[length == 0 ? 1 : length]);
    if (length != 0)
        std::memcpy(record.get(), data + 1, length);
    if (selector & 1) {
        for (const SLtePairedTxRouteV7& entry : CLteRouteModelV7::DecodePairedTxRoutes(record.get(), length))
            if (entry.count > QUIL_LTE_V7_PAIRED_TX)
                __builtin_trap();
        return 0;
    }
    if (CLteRouteModelV7::DecodeTxRoutes(record.get(), length).size() > 100)
        __builtin_trap();
    for (int type : {1, 2})
        if (CLteRouteModelV7::DecodeRxRoutes(record.get(), length, type).size() > 100)
            __builtin_trap();
    return 0;
}
