#pragma once
// GSM inter-slot ramp profiles, one NVRAM LID per band (GSM850 to PCS1900; GSM400 has none),
// converted by the device library. CGsmInterslotRamp keeps one 16-point profile per band,
// CGsmInterslotRampEpsk four: one per pair of modulations of two adjacent slots. A band is
// handled when the target supports it.
//
// Data file: one section per band ("GSM900 inter slot ramp", "GSM900 EPSK inter slot ramp", ...)
// with the key "inter slot ramp profile", or the four "<before> <after> inter slot ramp" keys;
// 16 values each, their low 8 bits kept.
//
// A download writes only the bands the item holds and reads their records from the target
// first, so the records' other fields keep the target's values.
#include <cstdint>
#include <functional>
#include <vector>

#include "QuilCoreGsmItems.h"
#include "capability/CGsmCapability.h"
#include "items/common/CNvramLidBuffer.h"
#include "items/common/ICalItemByNvramOperation.h"
#include "items/gsm/GsmItemTexts.h"

class CGsmInterslotRampBase : public ICalItemByNvramOperation {
public:
    static constexpr int kBandCount = gsm_item_texts::kBandCount;
    static constexpr int kPoints = QUIL_GSM_INTERSLOT_RAMP_POINTS;
    static constexpr int kMaxProfiles = QUIL_GSM_EPSK_INTERSLOT_PROFILES;

    ~CGsmInterslotRampBase() override;

    int DecomposeData() override;
    int ComposeData() override;
    int InitLidBuffer() override;
    int UploadFromFlash() override;
    int DownloadToFlash() override;
    int ReadFromFile(TIniFile* file) override;
    int WriteToFile(TIniFile* file) override;

    bool IsAnyInterslotRampSectionExist(TIniFile* file);

    bool IsBandValid(int band) const { return m_isBandValid[band]; }
    const std::uint8_t* Profile(int band, int profile) const { return m_ramps[band][profile]; }
    // The RF test pages' profile of one band (0 to 4) for the next download or save; whether the
    // item holds data read from the target or a file stays as it was.
    void SetProfile(int band, int profile, const std::uint8_t (&values)[kPoints])
    {
        for (int k = 0; k < kPoints; ++k)
            m_ramps[band][profile][k] = values[k];
    }

protected:
    // What tells the two items apart: LIDs and sections by band, the keys and defaults of the
    // profiles, how a value is split, and the device library's conversions of one band.
    struct SForm {
        const char* const* lids;
        const char* const* sections;
        int profiles;
        const char* const* keys;
        const char* const* defaults;
        bool shortValues;  // values split as 16-bit numbers (else as ints)
    };
    explicit CGsmInterslotRampBase(const SForm& form);

    virtual int ComposeBand(const std::uint8_t (*profiles)[kPoints], std::uint8_t* buffer, int size) = 0;
    virtual int DecomposeBand(std::uint8_t (*profiles)[kPoints], const std::uint8_t* buffer, int size) = 0;

private:
    void RefreshBands();
    bool IsHandled(int band) const { return band > 0 && m_isBandSupported[band]; }
    std::vector<CNvramLidBuffer*> HandledRecords(bool validOnly);
    // step for each handled band in band order; the first non-zero result ends it.
    int ForEachHandledBand(const std::function<int(int band)>& step);

    SForm m_form;
    CNvramLidBuffer m_records[kBandCount];
    bool m_isBandSupported[kBandCount] = {};
    std::uint8_t m_ramps[kBandCount][kMaxProfiles][kPoints] = {};
    bool m_isBandValid[kBandCount] = {};
    CGsmCapability m_gsmCap;
};

class CGsmInterslotRamp : public CGsmInterslotRampBase {
public:
    CGsmInterslotRamp();

protected:
    int ComposeBand(const std::uint8_t (*profiles)[kPoints], std::uint8_t* buffer, int size) override;
    int DecomposeBand(std::uint8_t (*profiles)[kPoints], const std::uint8_t* buffer, int size) override;
};

class CGsmInterslotRampEpsk : public CGsmInterslotRampBase {
public:
    CGsmInterslotRampEpsk();

protected:
    int ComposeBand(const std::uint8_t (*profiles)[kPoints], std::uint8_t* buffer, int size) override;
    int DecomposeBand(std::uint8_t (*profiles)[kPoints], const std::uint8_t* buffer, int size) override;
};
