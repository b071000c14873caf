#pragma once
// The C2K temperature sensor table (temperatures in degrees Celsius and the sensor's ADC
// readings), with a second sensor on chip type 5; on version-1 targets the multi-RAT ADC
// table, of which the file holds RFIC 0. The layout follows the C2K capability at every
// operation. Even a successful transfer leaves the library's result text as the message.
//
// Data file: "C2K Temperature Sensor" (and "C2K Temperature Sensor 2"), or "Multi-RAT
// Temperature Sensor" on version-1 targets.
#include "capability/CC2kCapability.h"
#include "items/common/ICalItemByL1Operation.h"
#include "QuilCoreC2k.h"
#include "QuilCoreItems.h"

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

private:
    enum class ELayout { V1, ChipType3, Older };
    ELayout Layout() const;
    int Finish(int result, bool setFlag);
    static void ReadSensor(TIniFile* file, const char* section, QUIL_C2K_TadcBlock* block);
    static void WriteSensor(TIniFile* file, const char* section, const QUIL_C2K_TadcBlock& block);

    QUIL_C2K_TadcBlock m_sensor{};
    QUIL_C2K_TadcBlock m_sensor2{};
    QUIL_MMRF_TadcData_Cnf m_multiRat{};  // the read form; RFICs 1 to 7 travel as last read
    CC2kCapability m_c2kCap;
};
