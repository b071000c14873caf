#pragma once
// The state of one capability query since the last reset of its cache.
struct SCapabilityQueryStatus {
    bool queried = false;    // the query has run
    bool supported = false;  // the target offers the queried function
    bool ok = false;         // the record was read without error

    bool operator==(const SCapabilityQueryStatus& other) const
    {
        return queried == other.queried && supported == other.supported && ok == other.ok;
    }
    bool operator!=(const SCapabilityQueryStatus& other) const { return !(*this == other); }
};
