#include "items/wcdma/CWcdmaDpdV2.h"
#include "items/ItemsLogging.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <type_traits>

#include <QDebug>

#include "common/CSupportQueryScope.h"
#include "common/TIniFile.h"
#include "common/ValueListConversions.h"
#include "items/common/CFileOverHeld.h"
#include "items/common/CQuilDeviceCall.h"
#include "items/common/CalItemHelpers.h"
#include "items/wcdma/WcdmaItemTexts.h"
#include "nvram/CCalDataIntegritySentry.h"
#include "QuilCore.h"

namespace {

constexpr int kPmuLevels = QUIL_WCDMA_DPD_PMU_LEVELS;
const char* const kPaModeNames[3] = {"high", "middle", "low"};

std::string ZeroText(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += i == 0 ? "0" : ",0";
    return text;
}

// At most count numbers of a key into a zero-filled list.
std::vector<double> KeyNumbers(TIniFile* file, const char* section, const std::string& key, const std::string& def,
                               int count)
{
    const std::string text = file->ReadString(section, key.c_str(), def.c_str());
    std::vector<double> values(static_cast<std::size_t>(count), 0.0);
    ParseDoubleList(text.c_str(), values.data(), count);
    return values;
}

// A file integer into a field: parsed wide and wrapped to the field's width, so a value written
// unsigned comes back as the signed one it was (a number beyond 64 bits saturates first).
template <typename T>
T Wrapped(double value)
{
    const double limited = std::max(-9.0e18, std::min(9.0e18, value));
    return static_cast<T>(static_cast<std::uint64_t>(static_cast<std::int64_t>(limited)));
}

template <typename T>
void ReadDpdV2Integers(TIniFile* file, const char* section, const std::string& key, T* out, int count)
{
    const std::vector<double> values = KeyNumbers(file, section, key, ZeroText(count), count);
    for (int i = 0; i < count; ++i)
        out[i] = Wrapped<T>(values[static_cast<std::size_t>(i)]);
}

// A dB list: text x 32 truncated toward zero.
void ReadDb(TIniFile* file, const char* section, const std::string& key, std::int16_t* out, int count)
{
    const std::vector<double> values = KeyNumbers(file, section, key, ZeroText(count), count);
    for (int i = 0; i < count; ++i)
        out[i] = static_cast<std::int16_t>(DoubleToQ5(values[static_cast<std::size_t>(i)]));
}

template <typename T>
std::string JoinDpdV2Integers(const T* values, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            text += ',';
        text += std::to_string(static_cast<long long>(values[i]));
    }
    return text;
}

std::string JoinDb(const std::int16_t* values, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            text += ',';
        text += FormatDouble(values[i] / 32.0, 5).toStdString();
    }
    return text;
}

void WriteText(TIniFile* file, const char* section, const std::string& key, const std::string& value)
{
    file->WriteString(section, key.c_str(), value.c_str());
}

std::string PaModeKey(const char* what, int mode)
{
    return std::string(what) + ", PA " + kPaModeNames[mode] + " mode";
}

// The eight-value PMU lists run from entry 7 down to entry 0.
int EntryOfPosition(int position)
{
    return kPmuLevels - 1 - position;
}

std::string DpdV2GainKey(const char* kind, int subband, int table)
{
    return "Subband" + std::to_string(subband) + " " + kind + " Gain Num" + std::to_string(table);
}

}  // namespace

CWcdmaDpdV2::CWcdmaDpdV2() : m_records(CWcdmaBands::kCount) {}

CWcdmaDpdV2::~CWcdmaDpdV2() = default;

QByteArray CWcdmaDpdV2::SectionOf(int band)
{
    using namespace wcdma_texts;
    return QString::fromLatin1(kDpdSection).arg(band).toLatin1();
}

bool CWcdmaDpdV2::IsDpdBand(int band) const
{
    return m_rfCapSet.m_wcdmaCapObj.IsBandSupported(band) && m_rfCapSet.m_wcdmaCapObj.IsDpdBandSupported(band);
}

std::vector<int> CWcdmaDpdV2::DpdBands() const
{
    std::vector<int> bands;
    for (int band = 1; band <= CWcdmaBands::kCount; ++band)
        if (IsDpdBand(band))
            bands.push_back(band);
    return bands;
}

bool CWcdmaDpdV2::AnyBandValid() const
{
    return std::any_of(m_bandValid.begin(), m_bandValid.end(), [](bool valid) { return valid; });
}

void CWcdmaDpdV2::ClearBandFlags()
{
    m_bandValid.fill(false);
    m_isDataValid = false;
}

int CWcdmaDpdV2::PhaseForm() const
{
    return m_rfCapSet.m_wcdmaCapObj.IsPaPhaseSinCosSupported() && m_rfCapSet.m_wcdmaCapObj.GetRfId() != 11 ? 1 : 0;
}

QByteArray CWcdmaDpdV2::GetRecordBytes(int band) const
{
    if (band < 1 || band > CWcdmaBands::kCount)
        return QByteArray();
    return QByteArray(reinterpret_cast<const char*>(&m_records[static_cast<std::size_t>(band - 1)]),
                      sizeof(QUIL_WCDMA_DpdBandV2));
}

int CWcdmaDpdV2::RefuseTooManyBands(int bands, int room)
{
    using namespace wcdma_texts;
    m_message = QString::fromLatin1(kDpdTooManyBands).arg(bands).arg(room);
    return EQuilAppStatusCode_General_Error;
}

template <typename Record>
int CWcdmaDpdV2::TakeRecords(const Record* records, int count, TZeroedArray<Record>& store)
{
    using namespace wcdma_texts;
    int code = EQuilAppStatusCode_Success;
    for (int i = 0; i < count; ++i) {
        // The band is the target's: checked before it indexes anything.
        const int band = records[i].head.band;
        if (band < 1 || band > CWcdmaBands::kCount) {
            m_message = QString::fromLatin1(kBandOutOfRange).arg(band);
            qCDebug(lcItemsWcdma).noquote() << "CWcdmaDpd::UploadFromFlash" << m_message;
            code = EQuilAppStatusCode_General_Error;
            continue;
        }
        std::memcpy(&store[static_cast<std::size_t>(band - 1)], &records[i], sizeof(Record));
        m_bandValid[static_cast<std::size_t>(band - 1)] = true;
        m_isDataValid = true;
    }
    return code;
}

// --- Target

int CWcdmaDpdV2::UploadFromFlash()
{
    using namespace wcdma_texts;
    m_message.clear();
    ClearBandFlags();
    const std::vector<int> bands = DpdBands();
    if (bands.empty()) {
        m_message = QString::fromLatin1(kDpdNoBand);
        return EQuilAppStatusCode_General_NotExecuted;
    }
    if (bands.size() > QUIL_WCDMA_DPD_V2_READ_BANDS)
        return RefuseTooManyBands(static_cast<int>(bands.size()), QUIL_WCDMA_DPD_V2_READ_BANDS);
    QUIL_WCDMA_DpdReadReqV2 request{};
    request.ratCode = QUIL_WCDMA_DPD_RAT_CODE;
    request.count = static_cast<std::uint16_t>(bands.size());
    for (std::size_t i = 0; i < bands.size(); ++i)
        request.bands[i] = static_cast<std::uint16_t>(bands[i]);
    auto response = std::make_unique<QUIL_WCDMA_DpdReadCnfV2>();
    std::memset(response.get(), 0, sizeof(*response));
    const int result = QuilCore_WCDMA_GetDpdV2(ConnectionContext(), kTimeoutMs, &request, response.get());
    if (result != 0)
        return FailCommand(result);
    if (const int code = CheckV2Confirmation(response->confirm, request.count))
        return code;
    return TakeRecords(response->records, std::min<int>(request.count, QUIL_WCDMA_DPD_V2_RESPONSE_RECORDS), m_records);
}

int CWcdmaDpdV2::DownloadToFlash()
{
    m_message.clear();
    if (!AnyBandValid())
        return RefuseInvalidData();
    CCalDataIntegritySentry sentry;
    auto request = std::make_unique<QUIL_WCDMA_DpdWriteReqV2>();
    for (const std::vector<int>& batch : WriteBatches(QUIL_WCDMA_DPD_V2_WRITE_RECORDS)) {
        std::memset(request.get(), 0, sizeof(*request));
        request->ratCode = QUIL_WCDMA_DPD_RAT_CODE;
        request->count = static_cast<std::uint16_t>(batch.size());
        for (std::size_t i = 0; i < batch.size(); ++i)
            request->records[i] = m_records[static_cast<std::size_t>(batch[i] - 1)];
        QUIL_WCDMA_DpdWriteCnf confirm{};
        const int result = QuilCore_WCDMA_SetDpdV2(ConnectionContext(), kTimeoutMs, request.get(), &confirm);
        if (result != 0)
            return FailCommand(result);
        if (const int code = CheckV2Confirmation(confirm.bytes, request->count))
            return code;
    }
    return EQuilAppStatusCode_Success;
}

int CWcdmaDpdV2::CheckV2Confirmation(const std::uint8_t* confirm, int count)
{
    std::uint16_t confirmed = 0;
    std::uint16_t status = 0;
    std::memcpy(&confirmed, confirm + 2, 2);
    std::memcpy(&status, confirm + 4, 2);
    if (confirmed == count && status == 1)
        return EQuilAppStatusCode_Success;
    m_message = QStringLiteral("Status(") + QString::number(status) + QStringLiteral(")!= DPD OK  (DPD OK = 1).");
    return EQuilAppStatusCode_Target_L1StatusFailed;
}

std::vector<std::vector<int>> CWcdmaDpdV2::WriteBatches(int room) const
{
    std::vector<int> bands;
    for (int band : DpdBands())
        if (IsBandValid(band))
            bands.push_back(band);
    // The version's records per command; the bands beyond go in the commands that follow.
    std::vector<std::vector<int>> batches;
    for (std::size_t first = 0; first < bands.size(); first += static_cast<std::size_t>(room))
        batches.emplace_back(bands.begin() + static_cast<std::ptrdiff_t>(first),
                             bands.begin() + static_cast<std::ptrdiff_t>(
                                                 std::min(bands.size(), first + static_cast<std::size_t>(room))));
    return batches;
}

// --- VPA voltage pairs

bool CWcdmaDpdV2::GetVpaVoltagePairStringList(std::vector<SVpaVoltagePair>* out)
{
    using namespace wcdma_texts;
    auto query = std::make_unique<QUIL_WCDMA_VpaVoltageList>();
    std::memset(query.get(), 0, sizeof(*query));
    m_vpaList.clear();
    if (!CQuilDeviceCall::IsSupported(ConnectionContext(), kVpaQueryFunction, kVpaSupportTimeoutMs)) {
        m_message = QString::fromLatin1(kDpdVpaSupportFailed);
        return false;
    }
    const int result = CSupportQueryScope::Check(
        kVpaQueryFunction, QUIL_Util_QueryVpaVoltageList_r(ConnectionContext(), kVpaQueryTimeoutMs, query.get()));
    if (result != 0) {
        m_message = QString::fromLatin1(kDpdVpaQueryFailed).arg(result);
        return false;
    }
    char version[517] = {};
    // Which voltages the chip takes rests on its version: a failed read is kept with the failed
    // queries.
    CSupportQueryScope::Check("QuilCore_GetTargetVersion",
                              QuilCore_GetTargetVersion(ConnectionContext(), CQuilDeviceCall::kDefaultTimeoutMs, version,
                                                        static_cast<int>(sizeof(version) - 1)));
    const bool legacy = std::strstr(version, kLegacyBasebandChip) != nullptr;
    // The target's count indexes nothing past the lists.
    const std::uint32_t count = std::min<std::uint32_t>(query->count, 255);
    for (std::uint32_t i = 0; i < count; ++i) {
        const double volts = query->microvolts[i] / 1000000.0;
        if (legacy && volts < 1.5)
            continue;
        SVpaVoltagePair pair{QString::number(volts, 'f', 1).toStdString() + "V",
                             static_cast<std::int32_t>(query->registers[i])};
        qCDebug(lcItemsWcdma).noquote() << "CWcdmaDpd VPA voltage" << QString::fromStdString(pair.text) << pair.value;
        m_vpaList.push_back(pair);
    }
    if (out != nullptr && out != &m_vpaList)
        *out = m_vpaList;
    return true;
}

void CWcdmaDpdV2::GetFirstValidVpaVoltagePair(SVpaVoltagePair* out) const
{
    for (const SVpaVoltagePair& pair : m_vpaList) {
        if (pair.value > 0) {
            *out = pair;
            return;
        }
    }
}

template <typename Matches>
bool CWcdmaDpdV2::FindVpaPair(SVpaVoltagePair* out, Matches matches) const
{
    if (m_vpaList.empty())
        return false;
    const auto found = std::find_if(m_vpaList.begin(), m_vpaList.end(), matches);
    *out = found != m_vpaList.end() ? *found : m_vpaList.front();
    return true;
}

bool CWcdmaDpdV2::GetVpaVoltagePairByRegisterValue(SVpaVoltagePair* out, std::int32_t value) const
{
    return FindVpaPair(out, [value](const SVpaVoltagePair& pair) { return pair.value == value; });
}

bool CWcdmaDpdV2::GetVpaVoltagePairByStringValue(SVpaVoltagePair* out, const std::string& text) const
{
    return FindVpaPair(out, [&text](const SVpaVoltagePair& pair) { return pair.text == text; });
}

void CWcdmaDpdV2::EncodePaPhase(double angle, std::int32_t* word, int form)
{
    int value = 0;
    EncodePhase(angle, &value, form);
    *word = value;
    qCDebug(lcItemsWcdma).noquote() << "CWcdmaDpd::EncodePaPhase mode " << form << angle << *word;
}

bool CWcdmaDpdV2::DecodePaPhase(std::int32_t word, std::int16_t* angle, int form)
{
    short value = 0;
    const bool ok = DecodePhase(word, &value, form);
    *angle = value;
    return ok;
}

// --- File

bool CWcdmaDpdV2::IsAnyDpdSectionExist(TIniFile* file)
{
    if (file == nullptr)
        return false;
    for (int band : DpdBands())
        if (file->SectionExists(SectionOf(band).constData()))
            return true;
    return false;
}

int CWcdmaDpdV2::BeginFileRead(TIniFile* file)
{
    m_message.clear();
    ClearBandFlags();
    if (file == nullptr)
        return EQuilAppStatusCode_File_OperateFailed;
    if (!IsAnyDpdSectionExist(file))
        return EQuilAppStatusCode_File_SectionNonExist;
    for (int band : DpdBands())
        if (!m_rfCapSet.CheckRfChipIdInFile(file, SectionOf(band).constData(), &m_message))
            return EQuilAppStatusCode_Target_RfChipIdMismatch;
    return EQuilAppStatusCode_Success;
}

int CWcdmaDpdV2::ReadFromFile(TIniFile* file)
{
    const auto held = m_bandValid;
    if (const int code = BeginFileRead(file))
        return code;
    for (int band : DpdBands()) {
        if (!file->SectionExists(SectionOf(band).constData()))
            continue;
        if (const int code = ReadBandFromFile(file, band - 1, held[static_cast<std::size_t>(band - 1)]))
            return code;
        m_bandValid[static_cast<std::size_t>(band - 1)] = true;
        m_isDataValid = true;
    }
    return EQuilAppStatusCode_Success;
}

int CWcdmaDpdV2::WriteToFile(TIniFile* file)
{
    m_message.clear();
    if (file == nullptr)
        return EQuilAppStatusCode_File_OperateFailed;
    for (int band : DpdBands())
        if (IsBandValid(band))
            if (const int code = WriteBandToFile(file, band - 1))
                return code;
    return EQuilAppStatusCode_Success;
}

int CWcdmaDpdV2::ReadBandFromFile(TIniFile* file, int bandIndex, bool isHeld)
{
    QUIL_WCDMA_DpdBandV2& record = m_records[static_cast<std::size_t>(bandIndex)];
    return ReadRecordKeys(file, bandIndex + 1, &record, isHeld);
}

bool CWcdmaDpdV2::PhaseAngles(const std::int32_t* phase, std::int16_t* angles, int* badMode) const
{
    for (int mode = 0; mode < QUIL_WCDMA_DPD_PA_MODES; ++mode) {
        if (!DecodePaPhase(phase[mode], &angles[mode], PhaseForm())) {
            *badMode = mode;
            return false;
        }
    }
    return true;
}

int CWcdmaDpdV2::WriteBandToFile(TIniFile* file, int bandIndex)
{
    return WriteRecordKeys(file, m_records[static_cast<std::size_t>(bandIndex)]);
}

template <typename Record>
int CWcdmaDpdV2::ReadRecordKeys(TIniFile* file, int band, Record* record, bool isHeld)
{
    using namespace wcdma_texts;
    const QByteArray sectionName = SectionOf(band);
    const char* section = sectionName.constData();
    // A phase word is finer than the whole degrees the file shows of it: where the file shows the
    // held word's angle, the word stays as held.
    std::int32_t heldPhase[QUIL_WCDMA_DPD_PA_MODES] = {};
    std::memcpy(heldPhase, record->head.phase, sizeof heldPhase);
    std::int16_t heldAngles[QUIL_WCDMA_DPD_PA_MODES] = {};
    int badMode = 0;
    isHeld = isHeld && PhaseAngles(heldPhase, heldAngles, &badMode);
    std::memset(record, 0, sizeof(*record));
    QUIL_WCDMA_DpdBandHead& head = record->head;
    head.band = static_cast<std::uint16_t>(band);
    head.calDone = Wrapped<std::uint16_t>(file->ReadInteger(section, "Cal done", 0));
    ReadDpdV2Integers(file, section, "Tr Val", head.trValue, QUIL_WCDMA_DPD_SUBBANDS);
    for (int mode = 0; mode < QUIL_WCDMA_DPD_PA_MODES; ++mode)
        ReadDb(file, section, PaModeKey("Subband power offset dB", mode), head.subbandOffset[mode], QUIL_WCDMA_DPD_SUBBANDS);
    for (int mode = 0; mode < QUIL_WCDMA_DPD_PA_MODES; ++mode)
        ReadDb(file, section, PaModeKey("Temperature compensation offset dB", mode), head.tempOffset[mode],
               QUIL_WCDMA_DPD_TEMPERATURES);
    const char* switchKeys[4] = {"Start1", "End1", "Start2", "End2"};
    for (int i = 0; i < 4; ++i)
        head.paSwitch[i] = Wrapped<std::uint16_t>(file->ReadInteger(section, switchKeys[i], 0));
    head.octLevelSections = Wrapped<std::uint8_t>(file->ReadInteger(section, "PA OCTLEVEL Sections", 0));
    const std::vector<double> angles = KeyNumbers(file, section, "PA OCTLEVEL PA Phase Compensation", "0,0,0", 3);
    for (int mode = 0; mode < QUIL_WCDMA_DPD_PA_MODES; ++mode)
        EncodePaPhase(angles[static_cast<std::size_t>(mode)], &head.phase[mode], PhaseForm());
    std::int32_t phase[QUIL_WCDMA_DPD_PA_MODES] = {};
    std::memcpy(phase, head.phase, sizeof phase);
    CFileOverHeld::KeepHeldEntries(file, section, "PA OCTLEVEL PA Phase Compensation", isHeld ? heldPhase : nullptr,
                                   JoinDpdV2Integers(heldAngles, QUIL_WCDMA_DPD_PA_MODES), phase, QUIL_WCDMA_DPD_PA_MODES);
    std::memcpy(head.phase, phase, sizeof phase);

    std::string modes[kPmuLevels];
    ParseStringList(file->ReadString(section, "PA OCTLEVEL PMU Level PA Mode", "H,H,H,H,H,H,H,H").c_str(), modes,
                    kPmuLevels);
    std::int8_t prf[kPmuLevels] = {};
    ReadDpdV2Integers(file, section, "PA OCTLEVEL PMU Level Prf", prf, kPmuLevels);
    std::string dcdc[kPmuLevels];
    ParseStringList(file->ReadString(section, "PA OCTLEVEL PMU Level Dc2Dc", "0.9V,0.9V,0.9V,0.9V,0.9V,0.9V,0.9V,0.9V")
                        .c_str(),
                    dcdc, kPmuLevels);
    if (!m_isVpaListValid) {
        if (!GetVpaVoltagePairStringList(&m_vpaList)) {
            m_message = QString::fromLatin1(kDpdVpaStringFailed);
            return EQuilAppStatusCode_General_Error;
        }
        m_isVpaListValid = true;
    }
    std::uint8_t vm1[kPmuLevels] = {};
    std::uint8_t vm2[kPmuLevels] = {};
    std::uint16_t vbias[kPmuLevels] = {};
    ReadDpdV2Integers(file, section, "PA OCTLEVEL PMU Level Vm1", vm1, kPmuLevels);
    ReadDpdV2Integers(file, section, "PA OCTLEVEL PMU Level Vm2", vm2, kPmuLevels);
    ReadDpdV2Integers(file, section, "PA OCTLEVEL PMU Level VBias", vbias, kPmuLevels);
    const std::vector<double> gains = KeyNumbers(file, section, "PA OCTLEVEL PMU Level PA Gain", ZeroText(kPmuLevels), kPmuLevels);
    for (int i = 0; i < kPmuLevels; ++i) {
        QUIL_WCDMA_DpdPmuLevel& level = head.pmu[EntryOfPosition(i)];
        const char first = modes[i].empty() ? 'H' : modes[i][0];
        level.paMode = first == 'L' ? 2 : (first == 'M' ? 1 : 0);
        level.prf = prf[i];
        SVpaVoltagePair pair;
        if (!GetVpaVoltagePairByStringValue(&pair, dcdc[i])) {
            m_message = QString::fromLatin1(kDpdVpaByStringFailed);
            return EQuilAppStatusCode_General_Error;
        }
        if (pair.value < 0)
            GetFirstValidVpaVoltagePair(&pair);
        level.dcdc = static_cast<std::uint8_t>(pair.value);
        level.vm1 = vm1[i];
        level.vm2 = vm2[i];
        level.vbias = vbias[i];
        level.paGain = static_cast<std::uint16_t>(DoubleToQ5(gains[static_cast<std::size_t>(i)]));
    }
    constexpr int kPathPoints = static_cast<int>(sizeof(record->txPathComp) / sizeof(record->txPathComp[0]));
    ReadDpdV2Integers(file, section, "Tx path compensation", record->txPathComp, kPathPoints);
    for (int subband = 0; subband < QUIL_WCDMA_DPD_SUBBANDS; ++subband)
        for (int table = 0; table < QUIL_WCDMA_DPD_GAIN_TABLES; ++table)
            ReadDpdV2Integers(file, section, DpdV2GainKey("AM", subband, table), record->amGain[subband][table],
                              QUIL_WCDMA_DPD_GAIN_POINTS);
    for (int subband = 0; subband < QUIL_WCDMA_DPD_SUBBANDS; ++subband)
        for (int table = 0; table < QUIL_WCDMA_DPD_GAIN_TABLES; ++table)
            ReadDpdV2Integers(file, section, DpdV2GainKey("PM", subband, table), record->pmGain[subband][table],
                              QUIL_WCDMA_DPD_GAIN_POINTS);
    return EQuilAppStatusCode_Success;
}

template <typename Record>
int CWcdmaDpdV2::WriteRecordKeys(TIniFile* file, const Record& record)
{
    using namespace wcdma_texts;
    const QByteArray sectionName = SectionOf(record.head.band);
    const char* section = sectionName.constData();
    const QUIL_WCDMA_DpdBandHead& head = record.head;
    WriteText(file, section, "Cal done", std::to_string(head.calDone));
    WriteText(file, section, "Tr Val", JoinDpdV2Integers(head.trValue, QUIL_WCDMA_DPD_SUBBANDS));
    for (int mode = 0; mode < QUIL_WCDMA_DPD_PA_MODES; ++mode)
        WriteText(file, section, PaModeKey("Subband power offset dB", mode),
                  JoinDb(head.subbandOffset[mode], QUIL_WCDMA_DPD_SUBBANDS));
    for (int mode = 0; mode < QUIL_WCDMA_DPD_PA_MODES; ++mode)
        WriteText(file, section, PaModeKey("Temperature compensation offset dB", mode),
                  JoinDb(head.tempOffset[mode], QUIL_WCDMA_DPD_TEMPERATURES));
    const char* switchKeys[4] = {"Start1", "End1", "Start2", "End2"};
    for (int i = 0; i < 4; ++i)
        WriteText(file, section, switchKeys[i], std::to_string(head.paSwitch[i]));
    WriteText(file, section, "PA OCTLEVEL Sections", std::to_string(head.octLevelSections));
    std::int16_t angles[QUIL_WCDMA_DPD_PA_MODES] = {};
    std::int32_t phase[QUIL_WCDMA_DPD_PA_MODES] = {};
    std::memcpy(phase, head.phase, sizeof phase);
    int badMode = 0;
    if (!PhaseAngles(phase, angles, &badMode)) {
        m_message = QString::fromLatin1(kDpdPhaseNotAnAngle).arg(head.phase[badMode]).arg(head.band);
        return EQuilAppStatusCode_General_Error;
    }
    WriteText(file, section, "PA OCTLEVEL PA Phase Compensation", JoinDpdV2Integers(angles, QUIL_WCDMA_DPD_PA_MODES));

    std::string modes;
    std::int8_t prf[kPmuLevels];
    std::uint8_t vm1[kPmuLevels];
    std::uint8_t vm2[kPmuLevels];
    std::uint16_t vbias[kPmuLevels];
    std::string gains;
    for (int i = 0; i < kPmuLevels; ++i) {
        const QUIL_WCDMA_DpdPmuLevel& level = head.pmu[EntryOfPosition(i)];
        modes += std::string(i > 0 ? "," : "") + (level.paMode == 1 ? "M" : (level.paMode == 2 ? "L" : "H"));
        prf[i] = level.prf;
        vm1[i] = level.vm1;
        vm2[i] = level.vm2;
        vbias[i] = level.vbias;
        gains += std::string(i > 0 ? "," : "") + FormatDouble(level.paGain / 32.0, 5).toStdString();
    }
    WriteText(file, section, "PA OCTLEVEL PMU Level PA Mode", modes);
    WriteText(file, section, "PA OCTLEVEL PMU Level Prf", JoinDpdV2Integers(prf, kPmuLevels));
    if (!m_isVpaListValid) {
        if (!GetVpaVoltagePairStringList(&m_vpaList)) {
            m_message = QString::fromLatin1(kDpdVpaListFailed);
            return EQuilAppStatusCode_General_Error;
        }
        m_isVpaListValid = true;
    }
    std::string dcdc;
    for (int i = 0; i < kPmuLevels; ++i) {
        SVpaVoltagePair pair;
        if (!GetVpaVoltagePairByRegisterValue(&pair, head.pmu[EntryOfPosition(i)].dcdc)) {
            m_message = QString::fromLatin1(kDpdVpaByRegisterFailed);
            return EQuilAppStatusCode_General_Error;
        }
        if (pair.value < 0)
            GetFirstValidVpaVoltagePair(&pair);
        dcdc += pair.text + ",";
    }
    WriteText(file, section, "PA OCTLEVEL PMU Level Dc2Dc", dcdc);
    WriteText(file, section, "PA OCTLEVEL PMU Level Vm1", JoinDpdV2Integers(vm1, kPmuLevels));
    WriteText(file, section, "PA OCTLEVEL PMU Level Vm2", JoinDpdV2Integers(vm2, kPmuLevels));
    WriteText(file, section, "PA OCTLEVEL PMU Level VBias", JoinDpdV2Integers(vbias, kPmuLevels));
    WriteText(file, section, "PA OCTLEVEL PMU Level PA Gain", gains);
    constexpr int kPathPoints = static_cast<int>(sizeof(record.txPathComp) / sizeof(record.txPathComp[0]));
    WriteText(file, section, "Tx path compensation", JoinDpdV2Integers(record.txPathComp, kPathPoints));
    // AM gains unsigned, PM gains signed, whatever the width.
    for (int subband = 0; subband < QUIL_WCDMA_DPD_SUBBANDS; ++subband)
        for (int table = 0; table < QUIL_WCDMA_DPD_GAIN_TABLES; ++table) {
            using Am = std::make_unsigned_t<std::remove_cv_t<std::remove_reference_t<decltype(record.amGain[0][0][0])>>>;
            Am am[QUIL_WCDMA_DPD_GAIN_POINTS];
            for (int k = 0; k < QUIL_WCDMA_DPD_GAIN_POINTS; ++k)
                am[k] = static_cast<Am>(record.amGain[subband][table][k]);
            WriteText(file, section, DpdV2GainKey("AM", subband, table),
                      JoinDpdV2Integers(am, QUIL_WCDMA_DPD_GAIN_POINTS));
        }
    for (int subband = 0; subband < QUIL_WCDMA_DPD_SUBBANDS; ++subband)
        for (int table = 0; table < QUIL_WCDMA_DPD_GAIN_TABLES; ++table)
            WriteText(file, section, DpdV2GainKey("PM", subband, table),
                      JoinDpdV2Integers(record.pmGain[subband][table], QUIL_WCDMA_DPD_GAIN_POINTS));
    return EQuilAppStatusCode_Success;
}

template int CWcdmaDpdV2::ReadRecordKeys(TIniFile*, int, QUIL_WCDMA_DpdBandV2*, bool);
template int CWcdmaDpdV2::ReadRecordKeys(TIniFile*, int, QUIL_WCDMA_DpdBandV3*, bool);
template int CWcdmaDpdV2::WriteRecordKeys(TIniFile*, const QUIL_WCDMA_DpdBandV2&);
template int CWcdmaDpdV2::WriteRecordKeys(TIniFile*, const QUIL_WCDMA_DpdBandV3&);
template int CWcdmaDpdV2::TakeRecords(const QUIL_WCDMA_DpdBandV2*, int, TZeroedArray<QUIL_WCDMA_DpdBandV2>&);
template int CWcdmaDpdV2::TakeRecords(const QUIL_WCDMA_DpdBandV3*, int, TZeroedArray<QUIL_WCDMA_DpdBandV3>&);
