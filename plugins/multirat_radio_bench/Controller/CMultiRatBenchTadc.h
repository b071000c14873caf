#pragma once
// "MultiRat Tadc" as the MM Radio Bench holds it: the shared multi-RAT temperature ADC item with
// the page's table exchange and the measurement (the sensors' readings summed over a count).
#include "items/general/CMultiRatTadc.h"
#include "QuilCoreMmrfTest.h"

class CMultiRatBenchTadc : public CMultiRatTadc {
public:
    MMRfTestCmdSetTadcSetting GetTadcTable() const;
    // The data-valid flag stays as it was.
    void SetTadcTable(const MMRfTestCmdSetTadcSetting& table);
    // Clears the message, zeroes the result and measures; a count of 0 is sent as it is.
    int Measure(const MMRfTestCmdGetRfTemp& request, MMRfTestResultGetRfTemp* result);
};
