#pragma once
// The C2K crystal frequency control: initial AFC DAC value, inverse slope, crystal capacitor
// setting and, in the older layout, the crystal's temperature coefficients. The layout follows
// the C2K capability at every operation: the version-1 record, the chip-type-3 block (data id 0)
// or the older blocks (data ids 16 and 30). Even a successful transfer leaves the library's
// result text as the message.
//
// Data file: section "C2K AFC control".
#include "capability/CC2kCapability.h"
#include "items/common/ICalItemByL1Operation.h"
#include "QuilCoreC2k.h"

class CC2kAfc : public ICalItemByL1Operation {
public:
    static constexpr const char* kSection = "C2K AFC control";

    CC2kAfc();
    ~CC2kAfc() override;

    int UploadFromFlash() override;
    int DownloadToFlash() override;
    int ReadFromFile(TIniFile* file) override;
    int WriteToFile(TIniFile* file) override;

    bool IsAnyAfcSectionExist(TIniFile* file);

    // The data as the AFC page edits it: the older record (initial DAC, inverse slope, cap ID)
    // with the crystal coefficients, or the version-1 record. A page's Set changes the data only,
    // never whether it is valid for a download.
    QUIL_C2K_AfcBlock GetAfcData() const { return m_block; }
    void SetAfcData(const QUIL_C2K_AfcBlock& data) { m_block = data; }
    QUIL_C2K_AfcV1 GetAfcDataV3() const { return m_v1; }
    void SetAfcDataV3(const QUIL_C2K_AfcV1& data) { m_v1 = data; }
    QUIL_C2K_AfcCoefBlock GetAfcCoefficient() const { return m_coef; }
    void SetAfcCoefficient(const QUIL_C2K_AfcCoefBlock& data) { m_coef = data; }

private:
    enum class ELayout { V1, ChipType3, Older };
    ELayout Layout() const;
    void ClearFlags();
    // "QUIL_RESULT = " + the text of result; 3 for a failure, else 0 with both flags set when
    // setFlags.
    int Finish(int result, bool setFlags);

    QUIL_C2K_AfcBlock m_block{};
    QUIL_C2K_AfcCoefBlock m_coef{};
    QUIL_C2K_AfcV1 m_v1{};
    bool m_isBlockValid = false;  // the second flag beside m_isDataValid; always set together
    CC2kCapability m_c2kCap;
};
