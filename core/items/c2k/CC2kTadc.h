#pragma once
// The C2K temperature sensor table (temperatures in degrees Celsius and the sensor's ADC
// readings), with a second sensor on chip type 5; on version-1 targets the multi-RAT ADC
// table, of which the file holds RFIC 0. The layout follows the C2K capability at every
// operation. Even a successful transfer leaves the library's result text as the message.
//
// Data file: "C2K Temperature Sensor" (and "C2K Temperature Sensor 2"), or "Multi-RAT
// Temperature Sensor" on version-1 targets.
#include <cstddef>
#include <cstdint>

#include "capability/CC2kCapability.h"
#include "items/common/ICalItemByL1Operation.h"
#include "QuilCoreC2k.h"
#include "QuilCoreItems.h"

// The version-1 table as the temperature ADC page edits it: the temperatures the page shows (the
// multi-RAT table keeps none, so they stay with the item) and RFIC 0's ADC values, then the ADC
// values of RFICs 1 to 7, which the page does not show.
struct C2kTadcTableV3 {
    std::int16_t tempCelsius[8];                              // 0
    std::uint16_t adc[8];                                     // 16
    std::int16_t otherRfics[QUIL_MMRF_TADC_RFIC_MAX - 1][8];  // 32
};
static_assert(sizeof(C2kTadcTableV3) == 144, "C2kTadcTableV3 layout");
static_assert(offsetof(C2kTadcTableV3, adc) == 16, "layout");
static_assert(offsetof(C2kTadcTableV3, otherRfics) == 32, "layout");

class CC2kTadc : public ICalItemByL1Operation {
public:
    static constexpr const char* kSection = "C2K Temperature Sensor";
    static constexpr const char* kSection2 = "C2K Temperature Sensor 2";
    static constexpr const char* kSectionV1 = "Multi-RAT Temperature Sensor";

    CC2kTadc();
    ~CC2kTadc() override;

    int UploadFromFlash() override;
    int DownloadToFlash() override;
    int ReadFromFile(TIniFile* file) override;
    int WriteToFile(TIniFile* file) override;

    bool IsAnyTadcSectionExist(TIniFile* file);

    // The tables as the temperature ADC page edits them; a page's Set changes the data only,
    // never whether it is valid for a download.
    QUIL_C2K_TadcBlock GetTadcTable() const { return m_sensor; }
    void SetTadcTable(const QUIL_C2K_TadcBlock& table) { m_sensor = table; }
    QUIL_C2K_TadcBlock GetSecondTadcTable() const { return m_sensor2; }
    void SetSecondTadcTable(const QUIL_C2K_TadcBlock& table) { m_sensor2 = table; }
    C2kTadcTableV3 GetTadcTableV3() const;
    void SetTadcTableV3(const C2kTadcTableV3& table);

private:
    enum class ELayout { V1, ChipType3, Older };
    ELayout Layout() const;
    int Finish(int result, bool setFlag);
    static void ReadSensor(TIniFile* file, const char* section, QUIL_C2K_TadcBlock* block);
    static void WriteSensor(TIniFile* file, const char* section, const QUIL_C2K_TadcBlock& block);

    QUIL_C2K_TadcBlock m_sensor{};
    QUIL_C2K_TadcBlock m_sensor2{};
    QUIL_MMRF_TadcData_Cnf m_multiRat{};  // the read form; RFICs 1 to 7 travel as last read
    std::int16_t m_v1Temperatures[8] = {};  // what the page showed last on a version-1 target
    CC2kCapability m_c2kCap;
};
