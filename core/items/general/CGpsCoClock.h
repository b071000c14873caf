#pragma once
// GPS co-clock coefficients. Three ways to the target, chosen at every operation: the multi-RAT
// commands when the multi-RAT capability has a GPS co-clock version (generation 3 carries four
// coefficients, older ones two); otherwise the NVRAM record "NVRAM_EF_GPS_CO_CLOCK_DATA_LID"
// (24 bytes: "C0", "C1", "initU", "lastU") and/or the LTE commands, by the GPS mode.
//
// Data file: section "GPS COClock Coefficients", keys "C0", "C1", "initU", "lastU".
#include <cstdint>

#include "capability/CLteCapability.h"
#include "capability/CMmrfCapability.h"
#include "items/common/CNvramLidBuffer.h"
#include "items/common/ICalItemByNvramOperation.h"

class CGpsCoClock : public ICalItemByNvramOperation {
public:
    static constexpr const char* kLid = "NVRAM_EF_GPS_CO_CLOCK_DATA_LID";
    static constexpr const char* kSection = "GPS COClock Coefficients";
    static constexpr int kRecordSize = 24;
    static constexpr std::uint32_t kFourCoefficientGeneration = 3;

    // m_gpsMode: bit 1 the LTE capability's GPS co-clock flag, bit 0 the LID in the database.
    enum EGpsMode { kGpsModeNone = 0, kGpsModeLidOnly = 1, kGpsModeLteOnly = 2, kGpsModeBoth = 3 };

    CGpsCoClock();
    ~CGpsCoClock() override;

    int DecomposeData() override;
    int ComposeData() override;
    int InitLidBuffer() override;
    int UploadFromFlash() override;
    int DownloadToFlash() override;
    int ReadFromFile(TIniFile* file) override;
    int WriteToFile(TIniFile* file) override;

    bool IsLidAvailable();
    int GetGpsMode();
    bool IsAnyGpsCoClockSectionExist(TIniFile* file);

    // C0, C1, C2, C3, initU, lastU.
    float GetCoefficient(int index) const;

private:
    bool IsMultiRatPath() const;
    int ReadFourWords();  // C2 and C3 (and C0, C1) from the generation-3 command; 0 or a library result
    int WriteLte();       // 0 or a library result

    CNvramLidBuffer m_record{kLid};
    float m_c0 = 0;
    float m_c1 = 0;
    float m_c2 = 0;
    float m_c3 = 0;
    float m_initU = 0;
    float m_lastU = 0;
    std::int32_t m_gpsMode = 0;
    CLteCapability m_lteCap;
    CMmrfCapability m_mmrfCap;
};
