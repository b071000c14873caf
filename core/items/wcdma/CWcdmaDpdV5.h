#pragma once
// WCDMA DPD data of DPD interface version 5: the records of version 3 through the version 5
// commands, 8 records per write, and the TPC sub-band UARFCNs from the 8-band TPC records.
#include "items/wcdma/CWcdmaDpdV3.h"

class CWcdmaDpdV5 : public CWcdmaDpdV3 {
public:
    CWcdmaDpdV5();
    ~CWcdmaDpdV5() override;

    // 0 when the low 16 bits of the word (confirmation bytes 2 to 5) are the count and bits 16 to
    // 23 are 1, else 1.
    static int CheckConfirmation(std::uint32_t word, int count);

protected:
    int ReadDpd(const std::vector<int>& bands) override;
    int WriteDpd(const std::vector<int>& bands) override;
    int ReadTpcUarfcns(const std::vector<int>& bands) override;
    int WriteRoom() const override { return QUIL_WCDMA_DPD_V5_WRITE_RECORDS; }
};
