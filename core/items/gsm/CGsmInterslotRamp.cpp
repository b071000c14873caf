#include "items/gsm/CGsmInterslotRamp.h"

#include <cstring>
#include <functional>

#include "common/TIniFile.h"
#include "common/ValueListConversions.h"

namespace {

const char* const kPlainKeys[] = {gsm_item_texts::kInterslotRampKey};
const char* const kPlainDefaults[] = {gsm_item_texts::kInterslotRampDefault};

}  // namespace

CGsmInterslotRampBase::CGsmInterslotRampBase(const SForm& form)
    : m_form(form),
      // GSM400 has no LID; its record is never initialised.
      m_records{CNvramLidBuffer(""), CNvramLidBuffer(form.lids[1]), CNvramLidBuffer(form.lids[2]),
                CNvramLidBuffer(form.lids[3]), CNvramLidBuffer(form.lids[4])}
{
}

CGsmInterslotRampBase::~CGsmInterslotRampBase() = default;

CGsmInterslotRamp::CGsmInterslotRamp()
    : CGsmInterslotRampBase({gsm_item_texts::kInterslotRampLids, gsm_item_texts::kInterslotRampSections, 1, kPlainKeys,
                             kPlainDefaults, false})
{
}

CGsmInterslotRampEpsk::CGsmInterslotRampEpsk()
    : CGsmInterslotRampBase({gsm_item_texts::kEpskInterslotRampLids, gsm_item_texts::kEpskInterslotRampSections,
                             gsm_item_texts::kEpskInterslotProfiles, gsm_item_texts::kEpskInterslotRampKeys,
                             gsm_item_texts::kEpskInterslotRampDefaults, true})
{
}

int CGsmInterslotRamp::ComposeBand(const std::uint8_t (*profiles)[kPoints], std::uint8_t* buffer, int size)
{
    QUIL_GsmInterslotRamp ramp{};
    std::memcpy(ramp.ramp, profiles[0], sizeof(ramp.ramp));
    return QuilCore_NVRAM_ComposeGsmInterslotRamp(&ramp, buffer, size);
}

int CGsmInterslotRamp::DecomposeBand(std::uint8_t (*profiles)[kPoints], const std::uint8_t* buffer, int size)
{
    QUIL_GsmInterslotRamp ramp{};
    const int result = QuilCore_NVRAM_DecomposeGsmInterslotRamp(&ramp, buffer, size);
    if (result == 0)
        std::memcpy(profiles[0], ramp.ramp, sizeof(ramp.ramp));
    return result;
}

int CGsmInterslotRampEpsk::ComposeBand(const std::uint8_t (*profiles)[kPoints], std::uint8_t* buffer, int size)
{
    QUIL_GsmEpskInterslotRamp ramps{};
    for (int p = 0; p < kMaxProfiles; ++p)
        std::memcpy(ramps.profiles[p].ramp, profiles[p], kPoints);
    return QuilCore_NVRAM_ComposeGsmEpskInterslotRamp(&ramps, buffer, size);
}

int CGsmInterslotRampEpsk::DecomposeBand(std::uint8_t (*profiles)[kPoints], const std::uint8_t* buffer, int size)
{
    QUIL_GsmEpskInterslotRamp ramps{};
    const int result = QuilCore_NVRAM_DecomposeGsmEpskInterslotRamp(&ramps, buffer, size);
    if (result == 0) {
        for (int p = 0; p < kMaxProfiles; ++p)
            std::memcpy(profiles[p], ramps.profiles[p].ramp, kPoints);
    }
    return result;
}

void CGsmInterslotRampBase::RefreshBands()
{
    m_gsmCap.GetSupportBands(m_isBandSupported);
}

std::vector<CNvramLidBuffer*> CGsmInterslotRampBase::HandledRecords(bool validOnly)
{
    using namespace gsm_item_texts;
    std::vector<CNvramLidBuffer*> records;
    for (int band = 1; band < kBandCount; ++band) {
        if (IsHandled(band) && (!validOnly || m_isBandValid[band]))
            records.push_back(&m_records[band]);
    }
    return records;
}

bool CGsmInterslotRampBase::IsAnyInterslotRampSectionExist(TIniFile* file)
{
    using namespace gsm_item_texts;
    if (file == nullptr)
        return false;
    RefreshBands();
    for (int band = 1; band < kBandCount; ++band) {
        if (IsHandled(band) && file->SectionExists(m_form.sections[band]))
            return true;
    }
    return false;
}

int CGsmInterslotRampBase::ForEachHandledBand(const std::function<int(int band)>& step)
{
    using namespace gsm_item_texts;
    for (int band = 1; band < kBandCount; ++band) {
        if (!IsHandled(band))
            continue;
        if (const int result = step(band))
            return result;
    }
    return 0;
}

int CGsmInterslotRampBase::InitLidBuffer()
{
    RefreshBands();
    return ForEachHandledBand([this](int band) { return m_records[band].Init(); });
}

int CGsmInterslotRampBase::DecomposeData()
{
    return ForEachHandledBand(
        [this](int band) { return DecomposeBand(m_ramps[band], m_records[band].Data(), m_records[band].Size()); });
}

int CGsmInterslotRampBase::ComposeData()
{
    return ForEachHandledBand(
        [this](int band) { return ComposeBand(m_ramps[band], m_records[band].Data(), m_records[band].Size()); });
}

int CGsmInterslotRampBase::UploadFromFlash()
{
    for (bool& valid : m_isBandValid)
        valid = false;
    RefreshBands();
    const int code = StandardNvramUpload(HandledRecords(false), EMessageForm::ResultPrefixed);
    if (code == EQuilAppStatusCode_Success) {
        for (bool& valid : m_isBandValid)
            valid = true;
    }
    return code;
}

int CGsmInterslotRampBase::DownloadToFlash()
{
    if (const int code = BeginDownload())
        return code;
    RefreshBands();
    const std::vector<CNvramLidBuffer*> written = HandledRecords(true);
    return MergingNvramDownload(written, written, EMessageForm::ResultPrefixed);
}

int CGsmInterslotRampBase::ReadFromFile(TIniFile* file)
{
    using namespace gsm_item_texts;
    for (bool& valid : m_isBandValid)
        valid = false;
    if (const int code = BeginRead(file))
        return code;
    if (!IsAnyInterslotRampSectionExist(file))
        return EQuilAppStatusCode_File_SectionNonExist;
    for (int band = 1; band < kBandCount; ++band) {
        if (!IsHandled(band) || !file->SectionExists(m_form.sections[band]))
            continue;
        for (int p = 0; p < m_form.profiles; ++p) {
            const std::string text = file->ReadString(m_form.sections[band], m_form.keys[p], m_form.defaults[p]);
            // A list shorter than the profile leaves the rest of the points 0.
            std::uint8_t* ramp = m_ramps[band][p];
            if (m_form.shortValues) {
                std::int16_t values[kPoints] = {};
                ParseShortList(text.c_str(), values, kPoints);
                for (int i = 0; i < kPoints; ++i)
                    ramp[i] = static_cast<std::uint8_t>(values[i]);
            } else {
                std::int32_t values[kPoints] = {};
                ParseIntListAtoi(text.c_str(), values, kPoints);
                for (int i = 0; i < kPoints; ++i)
                    ramp[i] = static_cast<std::uint8_t>(values[i]);
            }
        }
        m_isBandValid[band] = true;
        m_isDataValid = true;
    }
    return EQuilAppStatusCode_Success;
}

int CGsmInterslotRampBase::WriteToFile(TIniFile* file)
{
    using namespace gsm_item_texts;
    if (const int code = BeginWrite(file))
        return code;
    RefreshBands();
    for (int band = 1; band < kBandCount; ++band) {
        if (IsHandled(band))
            m_rfCapSet.WriteGsmRfChipId(file, m_form.sections[band]);
    }
    for (int band = 1; band < kBandCount; ++band) {
        if (!IsHandled(band))
            continue;
        for (int p = 0; p < m_form.profiles; ++p) {
            char text[kPoints * 4 + 1];
            if (m_form.shortValues) {
                std::uint16_t values[kPoints];
                for (int i = 0; i < kPoints; ++i)
                    values[i] = m_ramps[band][p][i];
                FormatUShortList(text, sizeof(text), values, kPoints, ',');
            } else {
                std::int32_t values[kPoints];
                for (int i = 0; i < kPoints; ++i)
                    values[i] = m_ramps[band][p][i];
                FormatIntList(text, sizeof(text), values, kPoints, ',');
            }
            file->WriteString(m_form.sections[band], m_form.keys[p], text);
        }
    }
    return EQuilAppStatusCode_Success;
}
