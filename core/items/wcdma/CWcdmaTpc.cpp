/*
 * Keeps the transmit power control data of the WCDMA bands and moves it between the device, the
 * band arrays and the data file. The arrays, indexed by band - 1, and the validity flags are the
 * shared state. CWcdmaTpc transfers either by one L1 command per band or through NVRAM records;
 * the classes at the end reuse its L1 record conversion for calls that carry several bands.
 * Uploads and whole-file reads clear the flags and set them anew, and downloads consider only
 * supported bands that are flagged. A file read either fills gaps with defaults or changes only
 * what the file carries.
 */
#include "items/wcdma/CWcdmaTpc.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <QByteArray>
#include <QString>

#include "common/TIniFile.h"
#include "common/ValueListConversions.h"
#include "items/common/CCalItemConventions.h"
#include "items/common/CQuilDeviceCall.h"
#include "items/common/CalItemHelpers.h"
#include "items/wcdma/CWcdmaGroupRecords.h"
#include "items/wcdma/CWcdmaIniValues.h"
#include "items/wcdma/WcdmaItemTexts.h"
#include "nvram/CCalDataIntegritySentry.h"
#include "QuilCore.h"
#include "QuilCoreNvram.h"
#include "common/CSupportQueryScope.h"

namespace {

// Stored units per dB for power values: 1.5 dB is 48, and one unit is 0.03125 dB.
constexpr int kScale = 32;
constexpr int kWcdmaTpcModes = 3;
// Size of the DC-DC voltage table, so its last index is 31.
constexpr int kVoltageLevels = 32;
constexpr const char kZeros14[] = "0,0,0,0,0,0,0,0,0,0,0,0,0,0,";
constexpr const char kWcdmaTpcZeros8[] = "0,0,0,0,0,0,0,0,";
constexpr const char kZeros8List[] = "0,0,0,0,0,0,0,0";

// One pattern serves all three PA modes: the mode's name is added after a comma. The order of
// kPaModes therefore has to follow the order of the mode array in the record.
QByteArray ModeKey(const char* pattern, int mode)
{
    return QByteArray(pattern) + ", " + wcdma_texts::kPaModes[mode];
}

template <typename T>
void WriteInts(TIniFile* file, const char* section, const char* key, const T* values, int count)
{
    file->WriteString(section, key, CCalItemConventions::JoinList(values, count).c_str());
}

void WriteInt(TIniFile* file, const char* section, const char* key, long long value)
{
    file->WriteString(section, key, QByteArray::number(value).constData());
}

// Turns the entries into columns, since the file keeps one list per field. It writes 14 entries;
// the table's fifteenth has no place in the file. Without dacKey the third list is left out, and
// keys[2] is not used.
void WriteSubBands(TIniFile* file, const char* section, const QByteArray keys[3], bool dacKey,
                   const QUIL_WCDMA_SubBandEntry* entries)
{
    std::uint16_t uarfcns[14];
    std::int16_t db[14];
    std::int16_t dac[14];
    for (int i = 0; i < 14; ++i) {
        uarfcns[i] = entries[i].maxUarfcn;
        db[i] = entries[i].offsetDb;
        dac[i] = entries[i].offsetDac;
    }
    WriteInts(file, section, keys[0].constData(), uarfcns, 14);
    CWcdmaIniValues::WriteDb(file, section, keys[1].constData(), db, 14, kScale);
    if (dacKey)
        WriteInts(file, section, keys[2].constData(), dac, 14);
}

void WriteTempComp(TIniFile* file, const char* section, const QByteArray keys[2], bool dacKey,
                   const QUIL_WCDMA_TempCompEntry* entries)
{
    std::int16_t db[8];
    std::int16_t dac[8];
    for (int i = 0; i < 8; ++i) {
        db[i] = entries[i].offsetDb;
        dac[i] = entries[i].offsetDac;
    }
    CWcdmaIniValues::WriteDb(file, section, keys[0].constData(), db, 8, kScale);
    if (dacKey)
        WriteInts(file, section, keys[1].constData(), dac, 8);
}

// Every value above 2 becomes X, so the letter alone cannot restore it. A read over held data
// therefore compares letters before it stores anything.
char PaModeLetter(std::uint8_t mode)
{
    return mode == 0 ? 'H' : mode == 1 ? 'M' : mode == 2 ? 'L' : 'X';
}

// Any letter other than a capital H, M or L gives 3, which PaModeLetter writes as X.
std::uint8_t PaModeOfLetter(char letter)
{
    return letter == 'H' ? 0 : letter == 'M' ? 1 : letter == 'L' ? 2 : 3;
}

}  // namespace

// One band's section as a read takes it. A plain read gives every field the file's value or the
// format's default. A read over what the band holds (`keep`) changes only what the file carries:
// a key the section lacks leaves its fields as they are, a list only the entries it lists.
struct CWcdmaTpc::SSectionRead {
    TIniFile* file;
    const char* section;
    bool keep;

    // A plain read counts every key as carried, because a missing key must then deliver its
    // default.
    bool Carries(const char* key) const { return !keep || file->KeyExists(section, key); }
    std::string Text(const char* key, const char* def) const { return file->ReadString(section, key, def); }
    // The leading entries of a list of `count` a read stores, of the `listed` the text gave.
    int Stored(const char* key, int listed, int count) const
    {
        // Take a count of 14 and a text that lists 3 values. A plain read stores all 14, the rest
        // being what the caller's parse buffer holds; a read over held data stores 3, or none if
        // the key is absent.
        return !keep ? count : file->KeyExists(section, key) ? std::min(listed, count) : 0;
    }
    template <typename T>
    void Integer(const char* key, int def, T* field) const
    {
        if (Carries(key))
            *field = static_cast<T>(file->ReadInteger(section, key, def));
    }
    // An integer list kept in the field's width; the entries stored.
    template <typename T>
    int Ints(const char* key, const char* def, T* values, int count) const
    {
        // Parsed as 32-bit numbers and narrowed afterwards, so one parser serves all field widths.
        // The zeroed buffer supplies the entries a short list leaves open in a plain read.
        std::vector<std::int32_t> parsed(static_cast<std::size_t>(count), 0);
        const int stored = Stored(key, ParseIntList(Text(key, def).c_str(), parsed.data(), count), count);
        for (int i = 0; i < stored; ++i)
            values[i] = static_cast<T>(parsed[static_cast<std::size_t>(i)]);
        return stored;
    }
    template <typename T>
    int Db(const char* key, const char* def, T* values, int count) const
    {
        // The buffer has a fixed size, so count must not exceed kMaxValues.
        T parsed[CWcdmaIniValues::kMaxValues] = {};
        const int stored = Stored(key, CWcdmaIniValues::ReadDb(file, section, key, def, kScale, parsed, count), count);
        std::copy(parsed, parsed + stored, values);
        return stored;
    }

    // The sub-band and temperature tables as the file lists them: 14 sub-band points (a plain
    // read leaves the fifteenth 0) and 8 temperature points.
    void SubBands(const QByteArray keys[3], QUIL_WCDMA_SubBandEntry* entries) const
    {
        // These buffers start without values. Each column has its own count, and the loop copies
        // nothing beyond it, so lists of different length can be mixed without touching unset
        // entries.
        std::uint16_t uarfcns[14];
        std::int16_t db[14];
        std::int16_t dac[14];
        const int uarfcnCount = Ints(keys[0].constData(), kZeros14, uarfcns, 14);
        const int dbCount = Db(keys[1].constData(), kZeros14, db, 14);
        const int dacCount = Ints(keys[2].constData(), kZeros14, dac, 14);
        for (int i = 0; i < 14; ++i) {
            if (i < uarfcnCount)
                entries[i].maxUarfcn = uarfcns[i];
            if (i < dbCount)
                entries[i].offsetDb = db[i];
            if (i < dacCount)
                entries[i].offsetDac = dac[i];
        }
        if (!keep)
            entries[14] = QUIL_WCDMA_SubBandEntry{};
    }
    void TempComp(const QByteArray keys[2], QUIL_WCDMA_TempCompEntry* entries) const
    {
        std::int16_t db[8];
        std::int16_t dac[8];
        const int dbCount = Db(keys[0].constData(), kWcdmaTpcZeros8, db, 8);
        const int dacCount = Ints(keys[1].constData(), kWcdmaTpcZeros8, dac, 8);
        for (int i = 0; i < 8; ++i) {
            if (i < dbCount)
                entries[i].offsetDb = db[i];
            if (i < dacCount)
                entries[i].offsetDac = dac[i];
        }
    }
};

CWcdmaTpc::CWcdmaTpc()
    : m_txDacLids("NVRAM_EF_UL1_TXDAC_BAND%1_LID"), m_octLevelLids("NVRAM_EF_UL1_TXPAOCTLEV_BAND%1_LID")
{
    const CWcdmaBands::Names plain = CWcdmaBands::NamesOf(wcdma_texts::kTpcSection);
    const CWcdmaBands::Names dummy = CWcdmaBands::NamesOf(wcdma_texts::kTpcDummySection);
    for (int band = 1; band <= CWcdmaBands::kCount; ++band) {
        const std::size_t i = static_cast<std::size_t>(band - 1);
        // Bands 15, 16 and 18 take their section name from the dummy pattern, all others from the
        // plain one. Reads and writes share these names, so a change here also changes which
        // existing files are recognised.
        m_sections[i] = band == 15 || band == 16 || band == 18 ? dummy[i] : plain[i];
    }
}

CWcdmaTpc::~CWcdmaTpc() = default;

std::vector<int> CWcdmaTpc::Bands() const
{
    return CWcdmaBands::Where([this](int band) { return IsBand(band); });
}

// Drops the validity marks only. The band arrays keep their contents, which is what lets
// ReadFromFileOverHeld clear the flags and still build on the held values.
void CWcdmaTpc::ClearFlags()
{
    m_bandValid.fill(false);
    m_isDataValid = false;
}

// --- NVRAM database steps

int CWcdmaTpc::DecomposeData()
{
    const std::vector<int> bands = Bands();
    int result = m_txDacLids.Convert(bands, [this](int band, CNvramLidBuffer& lid) {
        return QuilCore_WCDMA_DecomposeTxDac(&m_txDac[static_cast<std::size_t>(band - 1)], lid.Data(), lid.Size());
    });
    // The octave-level records are converted only after the TX DAC records succeeded, so the code
    // returned belongs to the first step that failed.
    if (result == 0 && m_rfCapSet.m_wcdmaCapObj.IsPaOctLevelSupported())
        result = m_octLevelLids.Convert(bands, [this](int band, CNvramLidBuffer& lid) {
            return QuilCore_WCDMA_DecomposePaOctLevel(&m_octLevel[static_cast<std::size_t>(band - 1)], lid.Data(),
                                                      lid.Size());
        });
    return result;
}

int CWcdmaTpc::ComposeData()
{
    // Converts all supported bands, flagged or not. Which of them reach the device is decided
    // later, when DownloadToFlash collects its records.
    const std::vector<int> bands = Bands();
    int result = m_txDacLids.Convert(bands, [this](int band, CNvramLidBuffer& lid) {
        return QuilCore_WCDMA_ComposeTxDac(&m_txDac[static_cast<std::size_t>(band - 1)], lid.Data(), lid.Size());
    });
    if (result == 0 && m_rfCapSet.m_wcdmaCapObj.IsPaOctLevelSupported())
        result = m_octLevelLids.Convert(bands, [this](int band, CNvramLidBuffer& lid) {
            return QuilCore_WCDMA_ComposePaOctLevel(&m_octLevel[static_cast<std::size_t>(band - 1)], lid.Data(),
                                                    lid.Size());
        });
    return result;
}

// The buffers prepared here are what the NVRAM reads fill and the conversions work on, so both
// transfers call this first. The octave-level buffers are prepared only where the target supports
// them, matching the tests in the conversions.
int CWcdmaTpc::InitLidBuffer()
{
    const std::vector<int> bands = Bands();
    if (const int result = m_txDacLids.Init(bands))
        return result;
    if (m_rfCapSet.m_wcdmaCapObj.IsPaOctLevelSupported())
        return m_octLevelLids.Init(bands);
    return 0;
}

// --- transfers

int CWcdmaTpc::UploadFromFlash()
{
    m_message.clear();
    ClearFlags();
    if (m_rfCapSet.m_wcdmaCapObj.IsTpcL1Supported()) {
        for (const int band : Bands()) {
            QUIL_WCDMA_TpcL1Record response{};
            const QUIL_WCDMA_TpcL1GetReq request{1, static_cast<std::uint8_t>(band)};
            const int result = QuilCore_WCDMA_GetTpcL1(ConnectionContext(), kTimeoutMs, &request, &response);
            if (result != 0)
                return FailCommand(result, EMessageForm::ResultPrefixed);
            // Data and flag are stored as each reply arrives. If the third band fails, the first
            // two have already been replaced and flagged.
            L1RecordToBand(band - 1, response.bytes);
            m_isDataValid = true;
            SetBandValid(band);
        }
        return EQuilAppStatusCode_Success;
    }
    int result = InitLidBuffer();
    if (result != 0)
        return FailWith(EQuilAppStatusCode_NvramDb_GetDataFailed, result, EMessageForm::ResultPrefixed);
    const std::vector<int> bands = Bands();
    CWcdmaRecordList records;
    // All records go into one list and are read by one call: first the TX DAC record of each band,
    // then the octave-level ones. Nothing is decoded until that read has succeeded.
    for (const int band : bands)
        records.Add(m_txDacLids.At(band));
    if (m_rfCapSet.m_wcdmaCapObj.IsPaOctLevelSupported())
        for (const int band : bands)
            records.Add(m_octLevelLids.At(band));
    result = records.Read(m_nvramMan);
    if (result != 0)
        return FailCommand(result, EMessageForm::ResultPrefixed);
    result = DecomposeData();
    if (result != 0)
        return FailWith(EQuilAppStatusCode_NvramDb_DecomposeFailed, result, EMessageForm::ResultPrefixed);
    // Marks all bands, including those the target does not support. That selects nothing extra,
    // because DownloadToFlash also asks IsBand.
    m_bandValid.fill(true);
    m_isDataValid = true;
    return EQuilAppStatusCode_Success;
}

int CWcdmaTpc::DownloadToFlash()
{
    if (const int code = BeginDownload())
        return code;
    // After a file read only bands whose section was present are flagged, so bands missing from
    // the file are not sent.
    const std::vector<int> bands = CWcdmaBands::Where([this](int band) { return IsBand(band) && IsBandValid(band); });
    if (m_rfCapSet.m_wcdmaCapObj.IsTpcL1Supported()) {
        // Stays alive to the end of this branch and so spans the set calls of all bands, an early
        // return on failure included.
        CCalDataIntegritySentry sentry;
        for (const int band : bands) {
            QUIL_WCDMA_TpcL1SetReq request{};
            request.head[0] = 1;
            request.head[1] = 1;
            // The record conversion does not supply the band number, so the caller has to put it
            // into the first byte.
            request.record[0] = static_cast<std::uint8_t>(band);
            BandToL1Record(band - 1, request.record);
            const int result = QuilCore_WCDMA_SetTpcL1(ConnectionContext(), kTimeoutMs, &request);
            if (result != 0)
                return FailCommand(result, EMessageForm::ResultPrefixed);
        }
        return EQuilAppStatusCode_Success;
    }
    // The order matters: the buffers must exist before ComposeData fills them, and must be filled
    // before they are written. A failure in the first two steps returns before anything is sent.
    int result = InitLidBuffer();
    if (result != 0)
        return FailWith(EQuilAppStatusCode_NvramDb_GetDataFailed, result, EMessageForm::ResultPrefixed);
    result = ComposeData();
    if (result != 0)
        return FailWith(EQuilAppStatusCode_NvramDb_ComposeFailed, result, EMessageForm::ResultPrefixed);
    CWcdmaRecordList records;
    for (const int band : bands)
        records.Add(m_txDacLids.At(band));
    if (m_rfCapSet.m_wcdmaCapObj.IsPaOctLevelSupported())
        for (const int band : bands)
            records.Add(m_octLevelLids.At(band));
    result = records.Write(m_nvramMan);
    if (result != 0)
        return FailCommand(result, EMessageForm::ResultPrefixed);
    return EQuilAppStatusCode_Success;
}

// --- the L1 band record

void CWcdmaTpc::BandToL1Record(int bandIndex, std::uint8_t* record) const
{
    const QUIL_WCDMA_TxDacBand& dac = m_txDac[static_cast<std::size_t>(bandIndex)];
    std::memcpy(record + QUIL_WCDMA_TPC_L1_DCDC, dac.dcdcLevel, sizeof(dac.dcdcLevel));
    for (int m = 0; m < kWcdmaTpcModes; ++m) {
        // Each mode block starts with 26 bytes of settings and VGA DAC entries. The sub-band table
        // follows with 15 entries of three 16-bit words, which is 90 bytes, and so the temperature
        // table begins at 26 + 90 = 116.
        std::uint8_t* out = record + QUIL_WCDMA_TPC_L1_MODE + QUIL_WCDMA_TPC_L1_MODE_SIZE * m;
        const QUIL_WCDMA_TxDacPaMode& mode = dac.mode[m];
        // DC-DC level, VBias, Vm1, Vm2 and VGA DAC entries 0 .. 9 lie together in both forms.
        std::memcpy(out, &mode, offsetof(QUIL_WCDMA_TxDacPaMode, vgaDac) + 10 * sizeof(std::uint16_t));
        std::memcpy(out + 26, mode.subBand, sizeof(mode.subBand));
        std::memcpy(out + 116, mode.tempComp, sizeof(mode.tempComp));
    }
    std::memcpy(record + QUIL_WCDMA_TPC_L1_PA_SWITCH, dac.paSwitch, sizeof(dac.paSwitch));
    // One copy takes everything from pdThreshold to the end of the structure. This relies on those
    // fields lying in the same order in the record; a field added after pdThreshold would lengthen
    // the copy.
    std::memcpy(record + QUIL_WCDMA_TPC_L1_PD, &dac.pdThreshold, sizeof(dac) - offsetof(QUIL_WCDMA_TxDacBand, pdThreshold));
    // Without octave-level support these regions are not touched and keep what the caller put
    // there, which is zero for the request built in DownloadToFlash.
    if (m_rfCapSet.m_wcdmaCapObj.IsPaOctLevelSupported()) {
        std::memcpy(record + QUIL_WCDMA_TPC_L1_OCT_LEVEL, &m_octLevel[static_cast<std::size_t>(bandIndex)],
                    sizeof(QUIL_WCDMA_PaOctLevel));
        std::memcpy(record + QUIL_WCDMA_TPC_L1_PGA_A, &m_pgaG12a[static_cast<std::size_t>(bandIndex)], 2);
        std::memcpy(record + QUIL_WCDMA_TPC_L1_PGA_B, &m_pgaG12b[static_cast<std::size_t>(bandIndex)], 2);
    }
}

void CWcdmaTpc::L1RecordToBand(int bandIndex, const std::uint8_t* record)
{
    // The mirror of BandToL1Record: an offset or size changed in one must change in the other. VGA
    // DAC entries from 10 upward are not part of this record and keep their held values.
    QUIL_WCDMA_TxDacBand& dac = m_txDac[static_cast<std::size_t>(bandIndex)];
    std::memcpy(dac.dcdcLevel, record + QUIL_WCDMA_TPC_L1_DCDC, sizeof(dac.dcdcLevel));
    for (int m = 0; m < kWcdmaTpcModes; ++m) {
        const std::uint8_t* in = record + QUIL_WCDMA_TPC_L1_MODE + QUIL_WCDMA_TPC_L1_MODE_SIZE * m;
        QUIL_WCDMA_TxDacPaMode& mode = dac.mode[m];
        std::memcpy(&mode, in, offsetof(QUIL_WCDMA_TxDacPaMode, vgaDac) + 10 * sizeof(std::uint16_t));
        std::memcpy(mode.subBand, in + 26, sizeof(mode.subBand));
        std::memcpy(mode.tempComp, in + 116, sizeof(mode.tempComp));
    }
    std::memcpy(dac.paSwitch, record + QUIL_WCDMA_TPC_L1_PA_SWITCH, sizeof(dac.paSwitch));
    std::memcpy(&dac.pdThreshold, record + QUIL_WCDMA_TPC_L1_PD, sizeof(dac) - offsetof(QUIL_WCDMA_TxDacBand, pdThreshold));
    if (m_rfCapSet.m_wcdmaCapObj.IsPaOctLevelSupported()) {
        std::memcpy(&m_octLevel[static_cast<std::size_t>(bandIndex)], record + QUIL_WCDMA_TPC_L1_OCT_LEVEL,
                    sizeof(QUIL_WCDMA_PaOctLevel));
        std::memcpy(&m_pgaG12a[static_cast<std::size_t>(bandIndex)], record + QUIL_WCDMA_TPC_L1_PGA_A, 2);
        std::memcpy(&m_pgaG12b[static_cast<std::size_t>(bandIndex)], record + QUIL_WCDMA_TPC_L1_PGA_B, 2);
    }
}

// --- VPA voltages and DC-DC levels

void CWcdmaTpc::GetVpaVoltageList(std::vector<SVpaVoltagePair>* out)
{
    auto query = std::make_unique<QUIL_WCDMA_VpaVoltageList>();
    std::memset(query.get(), 0, sizeof(*query));
    m_vpaList.clear();
    // The buffer is zeroed and one byte longer than the size passed to the call, so the text stays
    // terminated for strstr even when the reply fills all 516 bytes.
    char version[517] = {};
    // The fixed list stands for a target without the query; a failed query or version read
    // leaves the list a guess, which is kept with the failed queries.
    CSupportQueryScope::Check("QuilCore_GetTargetVersion",
                              QuilCore_GetTargetVersion(ConnectionContext(), kTimeoutMs, version,
                                                        static_cast<int>(sizeof(version) - 1)));
    const bool legacy = std::strstr(version, wcdma_texts::kLegacyBasebandChip) != nullptr;
    const bool supported = CQuilDeviceCall::IsSupported(ConnectionContext(), wcdma_texts::kVpaQueryFunction, kTimeoutMs);
    if (supported && CSupportQueryScope::Check(wcdma_texts::kVpaQueryFunction,
                                               QUIL_Util_QueryVpaVoltageList_r(ConnectionContext(), kTimeoutMs, query.get())) == 0) {
        const std::uint32_t count = query->count < 255 ? query->count : 255;  // the target's count indexes nothing past the arrays
        for (std::uint32_t i = 0; i < count; ++i) {
            const double volts = query->microvolts[i] / 1000000.0;
            if (legacy && volts < 1.5)
                continue;
            // The text is rounded to one decimal, so 1500000 microvolts becomes "1.5V". Text
            // lookups compare this exact spelling, and the first match wins if two entries round
            // alike.
            m_vpaList.push_back({QString::number(volts, 'f', 1).toStdString() + "V", static_cast<std::int32_t>(query->registers[i])});
        }
    } else {
        // The fixed list runs from "0.9V" with value 0 to "3.4V" with value 25. A legacy chip
        // starts at i = 6, which is 0.9 + 0.6 = 1.5 V, the same lower limit as in the queried
        // list.
        for (int i = legacy ? 6 : 0; i < 26; ++i)
            m_vpaList.push_back({QString::number(0.9 + 0.1 * i, 'f', 1).toStdString() + "V", i});
    }
    // Set for the fixed list as well, so the lookups below do not query the target again each
    // time.
    m_isVpaListValid = true;
    // The lookups pass m_vpaList itself as the target, and the address test spares that case a
    // copy onto itself.
    if (out != nullptr && out != &m_vpaList)
        *out = m_vpaList;
}

std::int32_t CWcdmaTpc::VpaValueOfText(const std::string& text)
{
    if (!m_isVpaListValid)
        GetVpaVoltageList(&m_vpaList);
    if (m_vpaList.empty())
        return 0;
    // An unknown text falls back to the first entry's value. If the value found is negative, the
    // first positive one in the list replaces it; a list with no positive value returns the
    // negative one.
    std::int32_t value = m_vpaList.front().value;
    for (const SVpaVoltagePair& pair : m_vpaList)
        if (pair.text == text) {
            value = pair.value;
            break;
        }
    if (value < 0)
        for (const SVpaVoltagePair& pair : m_vpaList)
            if (pair.value > 0)
                return pair.value;
    return value;
}

std::string CWcdmaTpc::VpaTextOfValue(std::int32_t value)
{
    if (!m_isVpaListValid)
        GetVpaVoltageList(&m_vpaList);
    if (m_vpaList.empty())
        return std::string();
    // A value missing from the list is shown as the first entry's text, and a negative one as the
    // first positive entry's. Several values can therefore share a text, which is why a read over
    // held data compares texts before it replaces a value.
    const SVpaVoltagePair* found = &m_vpaList.front();
    for (const SVpaVoltagePair& pair : m_vpaList)
        if (pair.value == value) {
            found = &pair;
            break;
        }
    if (found->value < 0)
        for (const SVpaVoltagePair& pair : m_vpaList)
            if (pair.value > 0)
                return pair.text;
    return found->text;
}

std::string CWcdmaTpc::LevelIndexToVoltageText(int index)
{
    // Works in whole millivolts to avoid rounding: index 7 gives 1075 + 525 = 1600, so "1.600V",
    // and index 31 gives "3.400V". The remainder is padded to three digits, since 1075 would
    // otherwise come out as "1.75V".
    const int millivolts = 1075 + 75 * index;
    return QStringLiteral("%1.%2V").arg(millivolts / 1000).arg(millivolts % 1000, 3, 10, QLatin1Char('0')).toStdString();
}

int CWcdmaTpc::VoltageTextToLevelIndex(const std::string& text)
{
    // The table's own texts are matched first, so an index written by LevelIndexToVoltageText
    // reads back exactly and does not depend on the floating-point division below.
    for (int i = 0; i < kVoltageLevels; ++i)
        if (text == LevelIndexToVoltageText(i))
            return i;
    const std::string number = text.find('V') != std::string::npos && !text.empty() ? text.substr(0, text.size() - 1) : text;
    // Text that is not a number converts to 0 and so ends at index 0, like any voltage under the
    // table's start.
    const double x = QByteArray::fromStdString(number).trimmed().toDouble();
    if (x < 1.075)
        return 0;
    if (x > 3.4)
        return 31;
    // A voltage between two entries goes to the lower one: 2.0 V gives 0.925 / 0.075 = 12.33, so
    // index 12, which is 1.975 V.
    return static_cast<int>((x - 1.075) / 0.075);
}

// Delivers the first entry with a positive value. If there is none, *out is left alone, so the
// caller has to give it a usable value beforehand.
void CWcdmaTpc::GetDefaultVpaVoltage(SVpaVoltagePair* out)
{
    if (!m_isVpaListValid)
        GetVpaVoltageList(&m_vpaList);
    for (const SVpaVoltagePair& pair : m_vpaList)
        if (pair.value > 0) {
            *out = pair;
            return;
        }
}

void CWcdmaTpc::GetVpaVoltageByValue(SVpaVoltagePair* out, std::int32_t value)
{
    // The first entry is the answer unless a later exact match replaces it. Unlike VpaTextOfValue
    // this does not swap a negative entry for a positive one, and an empty list leaves *out
    // unchanged.
    if (!m_isVpaListValid)
        GetVpaVoltageList(&m_vpaList);
    if (m_vpaList.empty())
        return;
    *out = m_vpaList.front();
    for (const SVpaVoltagePair& pair : m_vpaList)
        if (pair.value == value) {
            *out = pair;
            return;
        }
}

void CWcdmaTpc::GetVpaVoltageByText(SVpaVoltagePair* out, const std::string& text)
{
    // Follows the same rule as the lookup by value: first entry as fallback, exact match if found,
    // *out unchanged for an empty list. The comparison is on the whole text, so "3.4" does not
    // match "3.4V".
    if (!m_isVpaListValid)
        GetVpaVoltageList(&m_vpaList);
    if (m_vpaList.empty())
        return;
    *out = m_vpaList.front();
    for (const SVpaVoltagePair& pair : m_vpaList)
        if (pair.text == text) {
            *out = pair;
            return;
        }
}

// --- one band for the TPC page

SWcdmaTpcDataForUIByBand CWcdmaTpc::GetBandData(int band) const
{
    SWcdmaTpcDataForUIByBand data{};
    data.txDac = WcdmaBandEntry(m_txDac, band);
    data.octLevel = WcdmaBandEntry(m_octLevel, band);
    data.pga12aPaGain = WcdmaBandEntry(m_pgaG12a, band);
    data.pga12bPaGain = WcdmaBandEntry(m_pgaG12b, band);
    return data;
}

void CWcdmaTpc::SetBandData(int band, const SWcdmaTpcDataForUIByBand& data)
{
    // Stores the values without flagging the band. A download sends them only if an upload or a
    // file read has already marked this band as valid.
    StoreWcdmaBandEntry(m_txDac, band, data.txDac);
    StoreWcdmaBandEntry(m_octLevel, band, data.octLevel);
    StoreWcdmaBandEntry(m_pgaG12a, band, data.pga12aPaGain);
    StoreWcdmaBandEntry(m_pgaG12b, band, data.pga12bPaGain);
}

int CWcdmaTpc::GetPdSubbandMaxUarfcn(int band, std::uint16_t out[15]) const
{
    // Reads from a copy that is all zeros for a band outside the table, so such a band yields 15
    // zeros and still returns 15.
    const QUIL_WCDMA_TxDacBand dac = WcdmaBandEntry(m_txDac, band);
    for (int j = 0; j < 15; ++j)
        out[j] = dac.pdSubBand[j].maxUarfcn;
    return 15;
}

int CWcdmaTpc::PhaseForm() const
{
    // Selects the word format for EncodePhase and DecodePhase. The read and the write both ask
    // here, so a phase word is always taken apart in the form in which it was built.
    return m_rfCapSet.m_wcdmaCapObj.IsPaPhaseSinCosSupported() && m_rfCapSet.m_wcdmaCapObj.GetRfId() != 11 ? 1 : 0;
}

// --- file

bool CWcdmaTpc::IsAnyTpcSectionExist(TIniFile* file)
{
    if (file == nullptr)
        return false;
    for (const int band : Bands())
        if (file->SectionExists(Section(band)))
            return true;
    return false;
}

int CWcdmaTpc::ReadFromFile(TIniFile* file)
{
    // No band counts as held, so each section found is read in full, with defaults for the keys it
    // lacks.
    return ReadFile(file, Bands19{});
}

int CWcdmaTpc::ReadFromFileOverHeld(TIniFile* file)
{
    // A copy: the read clears the flags before it reads the bands.
    const Bands19 held = m_bandValid;
    return ReadFile(file, held);
}

int CWcdmaTpc::ReadFile(TIniFile* file, const Bands19& held)
{
    m_message.clear();
    ClearFlags();
    if (file == nullptr)
        return EQuilAppStatusCode_File_OperateFailed;
    if (!IsAnyTpcSectionExist(file))
        return EQuilAppStatusCode_File_SectionNonExist;
    const std::vector<int> bands = Bands();
    // All chip ids are checked before the first band is read, so a mismatch in the last section
    // does not leave earlier bands overwritten. The flags are already cleared by then, and a
    // refused file leaves no band valid.
    for (const int band : bands)
        if (!m_rfCapSet.CheckRfChipIdInFile(file, Section(band), &m_message))
            return EQuilAppStatusCode_Target_RfChipIdMismatch;
    for (const int band : bands) {
        // A band without a section keeps its old values but stays unflagged, so a later download
        // passes over it.
        if (!file->SectionExists(Section(band)))
            continue;
        // The flag is set only after the whole band was read. An error stops the loop with the
        // earlier bands already stored and flagged.
        if (const int result = ReadBand(file, band - 1, held))
            return result;
        m_isDataValid = true;
        SetBandValid(band);
    }
    return EQuilAppStatusCode_Success;
}

int CWcdmaTpc::ReadBandFromFile(TIniFile* file, int bandIndex)
{
    // Reads a single band with defaults for missing keys. It neither clears nor sets flags and
    // does not check the chip id, all of which ReadFile does around its own calls.
    return ReadBand(file, bandIndex, Bands19{});
}

int CWcdmaTpc::ReadBand(TIniFile* file, int bandIndex, const Bands19& held)
{
    const int band = bandIndex + 1;
    const SSectionRead r{file, Section(band), held[static_cast<std::size_t>(bandIndex)]};
    QUIL_WCDMA_TxDacBand& dac = m_txDac[static_cast<std::size_t>(bandIndex)];
    const char* const levelKeys[2] = {"DC2DC LEVEL0", "DC2DC LEVEL1"};
    const char* const levelDefaults[2] = {"1.600V", "3.400V"};
    for (int i = 0; i < 2; ++i) {
        if (!r.Carries(levelKeys[i]))
            continue;
        // The defaults give index 7 for 1.600V and 31 for 3.400V. In a read over held data, a held
        // index of 40 was saved as entry 31; the text gives 31 again, min(40, 31) is also 31, and
        // so 40 stays.
        const int level = VoltageTextToLevelIndex(r.Text(levelKeys[i], levelDefaults[i]));
        // A held index beyond the table is written as its last entry: read back so, it stays.
        if (!r.keep || level != std::min<int>(dac.dcdcLevel[i], kVoltageLevels - 1))
            dac.dcdcLevel[i] = static_cast<std::uint16_t>(level);
    }
    ReadBandPaSettings(r, band);
    for (int m = 0; m < kWcdmaTpcModes; ++m) {
        const QByteArray subKeys[3] = {ModeKey("Subband max uarfcn", m), ModeKey("Subband power offset dB", m),
                                       ModeKey("Subband power offset DAC", m)};
        r.SubBands(subKeys, dac.mode[m].subBand);
        const QByteArray tempKeys[2] = {ModeKey("Temperature compensation offset dB", m),
                                        ModeKey("Temperature compensation offset", m)};
        r.TempComp(tempKeys, dac.mode[m].tempComp);
    }
    r.Integer("Power detector threshold", 16, &dac.pdThreshold);
    r.Integer("Power detector section", 0, &dac.pdSection);
    const std::string zeros32 = [] {
        std::string text;
        for (int i = 0; i < 32; ++i)
            text += "0,";
        return text;
    }();
    r.Ints("Power detector DAC", zeros32.c_str(), dac.pdDac, 32);
    r.Db("Power detector value", zeros32.c_str(), dac.pdValue, 32);
    const QByteArray pdSubKeys[3] = {"Power detector subband max uarfcn", "Power detector subband power offset dB",
                                     "Power detector subband power offset DAC"};
    r.SubBands(pdSubKeys, dac.pdSubBand);
    const QByteArray pdTempKeys[2] = {"Power detector temperature compensation offset dB",
                                      "Power detector temperature compensation offset"};
    r.TempComp(pdTempKeys, dac.pdTempComp);
    // The L1 record carries VGA DAC entries 0 .. 9 itself, so the outer entries are computed only
    // for the NVRAM form, after the band's entries 8 .. 87 have been read.
    if (!m_rfCapSet.m_wcdmaCapObj.IsTpcL1Supported())
        ExtrapolateVgaDac(held);
    return 0;
}

void CWcdmaTpc::ReadBandPaSettings(const SSectionRead& r, int band)
{
    QUIL_WCDMA_TxDacBand& dac = m_txDac[static_cast<std::size_t>(band - 1)];
    static const int kSwitchDefaults[4] = {10, 14, 20, 24};
    static const char* const kSwitchKeys[4] = {"Start1", "End1", "Start2", "End2"};
    for (int i = 0; i < 4; ++i)
        r.Integer(kSwitchKeys[i], kSwitchDefaults[i], &dac.paSwitch[i]);
    const bool octLevel = m_rfCapSet.m_wcdmaCapObj.IsPaOctLevelSupported();
    const bool l1 = m_rfCapSet.m_wcdmaCapObj.IsTpcL1Supported();
    for (int m = 0; m < kWcdmaTpcModes; ++m) {
        QUIL_WCDMA_TxDacPaMode& mode = dac.mode[m];
        // With octave-level support the file has these settings per PMU level instead of per PA
        // mode, so the mode keys are not looked up. WriteBandPaSettingsToFile leaves them out
        // under the same condition.
        if (!octLevel) {
            const QByteArray levelKey = ModeKey("DC2DC LEVEL", m);
            // Without the level key the mode's level is the one its PA mode always had.
            if (r.file->KeyExists(r.section, levelKey.constData()))
                r.Integer(levelKey.constData(), 0, &mode.dcdcLevel);
            else if (!r.keep)
                mode.dcdcLevel = static_cast<std::uint16_t>(m == 0 ? 1 : 0);
            r.Integer(ModeKey("VBias DAC", m).constData(), 0, &mode.vbiasDac);
            r.Integer(ModeKey("Vm1", m).constData(), 0, &mode.vm1);
            r.Integer(ModeKey("Vm2", m).constData(), 0, &mode.vm2);
        }
        std::string zeros81;
        for (int i = 0; i < 81; ++i)
            zeros81 += i == 0 ? "0" : ",0";
        std::uint16_t vga[80] = {};
        // The file's first value belongs to table entry 8, so a full list of 80 fills entries 8 ..
        // 87. A plain read of a shorter list sets the remaining ones to zero.
        const int stored = r.Ints(ModeKey("VGA DAC", m).constData(), zeros81.c_str(), vga, l1 ? 10 : 80);
        // The L1 form keeps the first two of the values read, as entries 8 and 9.
        std::copy(vga, vga + std::min(stored, l1 ? 2 : 80), &mode.vgaDac[8]);
    }
    if (!octLevel)
        return;
    QUIL_WCDMA_PaOctLevel& oct = m_octLevel[static_cast<std::size_t>(band - 1)];
    r.Integer("PA OCTLEVEL Sections", 8, &oct.sections);
    const char* const phaseKey = "PA OCTLEVEL PA Phase Compensation";
    double angles[3] = {};
    const int phases = r.Stored(phaseKey, ParseDoubleList(r.Text(phaseKey, "0,0,0").c_str(), angles, 3), 3);
    for (int m = 0; m < phases; ++m) {
        // Whole degrees do not name every word: the angle the held word is written as keeps it.
        short held = 0;
        // The held word is kept only if it can be decoded and gives exactly the file's angle. A
        // held word that names no angle is replaced by the encoded value from the file.
        if (r.keep && DecodePhase(oct.phase[m], &held, PhaseForm()) && angles[m] == held)
            continue;
        int word = 0;
        EncodePhase(angles[m], &word, PhaseForm());
        oct.phase[m] = word;
    }
    const char* const modeKey = "PA OCTLEVEL PMU Level PA Mode";
    char modes[8] = {'H', 'H', 'H', 'H', 'H', 'H', 'H', 'H'};
    const int modeCount = r.Stored(modeKey, ParseCharList(r.Text(modeKey, "H,H,H,H,H,H,H,H").c_str(), modes, 8), 8);
    std::int8_t prf[8] = {};
    const int prfCount = r.Ints("PA OCTLEVEL PMU Level Prf", kZeros8List, prf, 8);
    const char* const dcdcKey = "PA OCTLEVEL PMU Level Dc2Dc";
    std::string dcdc[8];
    // Each list is parsed into its own buffer with its own count before any level is changed, so
    // in a read over held data a short or absent list affects just its own field.
    const int dcdcCount =
        r.Stored(dcdcKey, ParseStringList(r.Text(dcdcKey, "3.4V,3.4V,3.4V,3.4V,3.4V,3.4V,3.4V,3.4V").c_str(), dcdc, 8), 8);
    std::uint16_t vbias[8] = {};
    std::uint8_t vm1[8] = {};
    std::uint8_t vm2[8] = {};
    const int vbiasCount = r.Ints("PA OCTLEVEL PMU Level VBias", kZeros8List, vbias, 8);
    const int vm1Count = r.Ints("PA OCTLEVEL PMU Level Vm1", kZeros8List, vm1, 8);
    const int vm2Count = r.Ints("PA OCTLEVEL PMU Level Vm2", kZeros8List, vm2, 8);
    const char* const gainKey = "PA OCTLEVEL PMU Level PA Gain";
    double gain[8] = {};
    const int gainCount = r.Stored(gainKey, ParseDoubleList(r.Text(gainKey, kZeros8List).c_str(), gain, 8), 8);
    // The lists run from PMU level 7 down to level 0. A PA mode letter or a voltage text that is
    // what the held value is written as (an "X", a value the voltage list does not name) keeps it.
    for (int i = 0; i < 8; ++i) {
        QUIL_WCDMA_PmuLevel& level = oct.level[7 - i];
        if (i < modeCount && !(r.keep && modes[i] == PaModeLetter(level.paMode)))
            level.paMode = PaModeOfLetter(modes[i]);
        if (i < prfCount)
            level.prf = prf[i];
        if (i < dcdcCount && !(r.keep && dcdc[i] == VpaTextOfValue(level.dcdc)))
            level.dcdc = static_cast<std::uint8_t>(VpaValueOfText(dcdc[i]));
        if (i < vbiasCount)
            level.vbias = vbias[i];
        if (i < vm1Count)
            level.vm1 = vm1[i];
        if (i < vm2Count)
            level.vm2 = vm2[i];
        // Gains are given in dB and stored in 1/32 dB: 20.5 becomes 656.
        if (i < gainCount)
            level.paGain = static_cast<std::uint16_t>(CWcdmaIniValues::DbToWord(gain[i], kScale));
    }
    // These two gains travel only in the L1 record, and BandToL1Record includes them only with
    // octave-level support, so both conditions must hold for them to be read.
    if (l1) {
        const char* const gainKeys[2] = {"Pa control pga-g12a pa gain", "Pa control pga-g12b pa gain"};
        std::uint16_t* const gains[2] = {&m_pgaG12a[static_cast<std::size_t>(band - 1)],
                                         &m_pgaG12b[static_cast<std::size_t>(band - 1)]};
        for (int k = 0; k < 2; ++k)
            if (r.Carries(gainKeys[k]))
                *gains[k] = static_cast<std::uint16_t>(CWcdmaIniValues::DbToWord(
                    static_cast<float>(r.file->ReadDouble(r.section, gainKeys[k], 0.0)), kScale));
    }
}

void CWcdmaTpc::ExtrapolateVgaDac(const Bands19& held)
{
    // Entries 0 .. 7 and 88 .. 95 continue the lines through 9, 8 and 86, 87 (16-bit arithmetic);
    // a band read over what it holds keeps its own.
    for (std::size_t b = 0; b < m_txDac.size(); ++b) {
        // The loop covers all bands, not just the one that was read last. Running it again gives
        // the same result, because it takes its input from entries 8, 9, 86 and 87 and writes none
        // of them.
        if (held[b])
            continue;
        for (QUIL_WCDMA_TxDacPaMode& mode : m_txDac[b].mode) {
            // With v[8] = 100 and v[9] = 110, d1 stands for -10, so v[7] becomes 90 and v[0]
            // becomes 20. With v[86] = 800 and v[87] = 810, v[88] becomes 820 and v[95] becomes
            // 890. The negative step works because the cast back to 16 bits wraps.
            std::uint16_t* v = mode.vgaDac;
            const std::uint16_t d1 = static_cast<std::uint16_t>(v[8] - v[9]);
            const std::uint16_t d2 = static_cast<std::uint16_t>(v[86] - v[87]);
            for (int k = 1; k <= 8; ++k) {
                v[8 - k] = static_cast<std::uint16_t>(v[8] + k * d1);
                v[87 + k] = static_cast<std::uint16_t>(v[87] - k * d2);
            }
        }
    }
}

void CWcdmaTpc::QueryTxDacFields()
{
    // Both answers start as false, so if no band's LID can be looked up, the save uses the key
    // name and the short VGA DAC lists meant for records without these fields.
    m_hasDcdcField = false;
    m_hasVgaDac10Field = false;
    for (int band = 1; band <= CWcdmaBands::kCount; ++band) {
        int count = 0;
        const char* lid = m_txDacLids.At(band).Lid();
        if (CSupportQueryScope::Check("QuilCore_NVRAM_GetRecNum", QuilCore_NVRAM_GetRecNum(lid, &count), QUIL_CORE_NOT_FOUND, QUIL_CORE_DB_NOT_LOADED) != 0)
            continue;
        bool present = false;
        if (CSupportQueryScope::Check("QuilCore_NVRAM_HasField", QuilCore_NVRAM_HasField(lid, "txdacData.pa_dc2dc", &present),
                                      QUIL_CORE_NOT_FOUND, QUIL_CORE_DB_NOT_LOADED) == 0)
            m_hasDcdcField = present;
        present = false;
        if (CSupportQueryScope::Check("QuilCore_NVRAM_HasField",
                                      QuilCore_NVRAM_HasField(lid, "txdacData.power_dac[0].vga_dac[10]", &present),
                                      QUIL_CORE_NOT_FOUND, QUIL_CORE_DB_NOT_LOADED) == 0)
            m_hasVgaDac10Field = present;
        // The first band whose record number could be read answers for all bands, and the loop
        // ends there whether or not the two fields exist.
        return;
    }
}

int CWcdmaTpc::WriteToFile(TIniFile* file)
{
    if (const int code = BeginWrite(file))
        return code;
    // Writes all supported bands, flagged or not. The first failure ends the save, with the bands
    // before it already written to the file.
    for (const int band : Bands())
        if (const int result = WriteBandToFile(file, band - 1))
            return result;
    return EQuilAppStatusCode_Success;
}

int CWcdmaTpc::WriteBandToFile(TIniFile* file, int bandIndex)
{
    const int band = bandIndex + 1;
    const char* section = Section(band);
    const QUIL_WCDMA_TxDacBand& dac = m_txDac[static_cast<std::size_t>(bandIndex)];
    // Must come before the keys are chosen: the two answers decide whether the DC-DC level keys
    // are written, what the mode keys are called and how long the VGA DAC lists are.
    QueryTxDacFields();
    m_rfCapSet.WriteWcdmaRfChipId(file, section);
    if (const int code = WriteBandPaSettingsToFile(file, band))
        return code;
    if (!m_rfCapSet.m_wcdmaCapObj.IsPaOctLevelSupported() && m_hasDcdcField) {
        // An index beyond the table is written as its last entry; the item keeps its own, so
        // that a page's Export changes nothing its Write sends.
        for (int i = 0; i < 2; ++i)
            file->WriteString(section, i == 0 ? "DC2DC LEVEL0" : "DC2DC LEVEL1",
                              LevelIndexToVoltageText(std::min<int>(dac.dcdcLevel[i], kVoltageLevels - 1)).c_str());
    }
    // With an RF id of 7 or more the DAC offsets and most detector keys are left out. A later
    // plain read then gives those fields their defaults, such as 16 for the detector threshold,
    // while a read over held data leaves them as they are.
    const bool dacKeys = m_rfCapSet.m_wcdmaCapObj.GetRfId() < 7;
    for (int m = 0; m < kWcdmaTpcModes; ++m) {
        const QByteArray subKeys[3] = {ModeKey("Subband max uarfcn", m), ModeKey("Subband power offset dB", m),
                                       ModeKey("Subband power offset DAC", m)};
        WriteSubBands(file, section, subKeys, dacKeys, dac.mode[m].subBand);
        const QByteArray tempKeys[2] = {ModeKey("Temperature compensation offset dB", m),
                                        ModeKey("Temperature compensation offset", m)};
        WriteTempComp(file, section, tempKeys, dacKeys, dac.mode[m].tempComp);
    }
    if (dacKeys) {
        WriteInt(file, section, "Power detector threshold", dac.pdThreshold);
        WriteInt(file, section, "Power detector section", dac.pdSection);
        WriteInts(file, section, "Power detector DAC", dac.pdDac, 32);
        CWcdmaIniValues::WriteDb(file, section, "Power detector value", dac.pdValue, 32, kScale);
    }
    const QByteArray pdSubKeys[3] = {"Power detector subband max uarfcn", "Power detector subband power offset dB",
                                     "Power detector subband power offset DAC"};
    // The detector's sub-band limits and dB offsets are written for every RF id; only their DAC
    // list depends on dacKeys.
    WriteSubBands(file, section, pdSubKeys, dacKeys, dac.pdSubBand);
    if (dacKeys) {
        const QByteArray pdTempKeys[2] = {"Power detector temperature compensation offset dB",
                                          "Power detector temperature compensation offset"};
        WriteTempComp(file, section, pdTempKeys, true, dac.pdTempComp);
    }
    return 0;
}

int CWcdmaTpc::WriteBandPaSettingsToFile(TIniFile* file, int band)
{
    const char* section = Section(band);
    const QUIL_WCDMA_TxDacBand& dac = m_txDac[static_cast<std::size_t>(band - 1)];
    static const char* const kSwitchKeys[4] = {"Start1", "End1", "Start2", "End2"};
    for (int i = 0; i < 4; ++i)
        WriteInt(file, section, kSwitchKeys[i], dac.paSwitch[i]);
    const bool octLevel = m_rfCapSet.m_wcdmaCapObj.IsPaOctLevelSupported();
    const bool l1 = m_rfCapSet.m_wcdmaCapObj.IsTpcL1Supported();
    // The loop condition includes the octave-level test, so on such a target the body never runs.
    for (int m = 0; m < kWcdmaTpcModes && !octLevel; ++m) {
        const QUIL_WCDMA_TxDacPaMode& mode = dac.mode[m];
        // The key's name depends on whether the database record has a DC-DC field, so the value's
        // meaning can be told from the file.
        WriteInt(file, section, ModeKey(m_hasDcdcField ? "DC2DC LEVEL" : "DC2DC DAC", m).constData(), mode.dcdcLevel);
        WriteInt(file, section, ModeKey("VBias DAC", m).constData(), mode.vbiasDac);
        WriteInt(file, section, ModeKey("Vm1", m).constData(), mode.vm1);
        WriteInt(file, section, ModeKey("Vm2", m).constData(), mode.vm2);
    }
    for (int m = 0; m < kWcdmaTpcModes; ++m) {
        // The full 80 values are written only if the record has a VGA DAC entry 10. Otherwise the
        // high mode gets two values, and the other modes get one each unless the target has two
        // for all modes. The L1 form always writes two, the number ReadBandPaSettings takes from
        // the list.
        int count = 80;
        if (l1)
            count = 2;
        else if (!m_hasVgaDac10Field)
            count = m == 0 || m_rfCapSet.m_wcdmaCapObj.IsTwoVgaDacForAllPaModes() ? 2 : 1;
        WriteInts(file, section, ModeKey("VGA DAC", m).constData(), &dac.mode[m].vgaDac[8], count);
    }
    if (!octLevel)
        return EQuilAppStatusCode_Success;
    const QUIL_WCDMA_PaOctLevel& oct = m_octLevel[static_cast<std::size_t>(band - 1)];
    WriteInt(file, section, "PA OCTLEVEL Sections", oct.sections);
    short angles[3] = {};
    // All three words are decoded before the phase key is written. The switch points, the VGA DAC
    // lists and the section count are already in the file when a word fails here.
    for (int m = 0; m < kWcdmaTpcModes; ++m) {
        // A word that names no angle would leave the band's octave-level keys out of a file
        // that looks complete: the save fails and says which band.
        if (!DecodePhase(oct.phase[m], &angles[m], PhaseForm())) {
            m_message = QString::fromLatin1(wcdma_texts::kTpcPhaseNotAnAngle).arg(oct.phase[m]).arg(band);
            return EQuilAppStatusCode_General_Error;
        }
    }
    WriteInts(file, section, "PA OCTLEVEL PA Phase Compensation", angles, 3);
    char modes[8];
    std::int8_t prf[8];
    std::uint16_t vbias[8];
    std::uint8_t vm1[8];
    std::uint8_t vm2[8];
    std::string dcdc;
    std::string gain;
    for (int i = 0; i < 8; ++i) {
        // Reverses the order just as the read does: the first item of every list is level 7, the
        // last is level 0. All seven lists must keep this order, or the settings of different
        // levels would be mixed.
        const QUIL_WCDMA_PmuLevel& level = oct.level[7 - i];
        modes[i] = PaModeLetter(level.paMode);
        prf[i] = level.prf;
        vbias[i] = level.vbias;
        vm1[i] = level.vm1;
        vm2[i] = level.vm2;
        // Each voltage text brings its own comma, so this list ends with one, while the gain list
        // puts commas only between its values.
        dcdc += VpaTextOfValue(level.dcdc) + ",";
        gain += (i > 0 ? "," : "") + CCalItemConventions::FixedToText(level.paGain, kScale);
    }
    std::string modeText;
    for (int i = 0; i < 8; ++i)
        modeText += (i > 0 ? std::string(",") : std::string()) + modes[i];
    file->WriteString(section, "PA OCTLEVEL PMU Level PA Mode", modeText.c_str());
    WriteInts(file, section, "PA OCTLEVEL PMU Level Prf", prf, 8);
    file->WriteString(section, "PA OCTLEVEL PMU Level Dc2Dc", dcdc.c_str());
    WriteInts(file, section, "PA OCTLEVEL PMU Level VBias", vbias, 8);
    WriteInts(file, section, "PA OCTLEVEL PMU Level Vm1", vm1, 8);
    WriteInts(file, section, "PA OCTLEVEL PMU Level Vm2", vm2, 8);
    file->WriteString(section, "PA OCTLEVEL PMU Level PA Gain", gain.c_str());
    // Written under the same two conditions as the read, octave-level support and the L1
    // interface, as a dB text from the 1/32 dB word.
    if (l1) {
        file->WriteString(section, "Pa control pga-g12a pa gain",
                          CCalItemConventions::FixedToText(m_pgaG12a[static_cast<std::size_t>(band - 1)], kScale).c_str());
        file->WriteString(section, "Pa control pga-g12b pa gain",
                          CCalItemConventions::FixedToText(m_pgaG12b[static_cast<std::size_t>(band - 1)], kScale).c_str());
    }
    return EQuilAppStatusCode_Success;
}

// --- grouped versions

template <typename Form>
int CWcdmaTpc::UploadGroups(const std::vector<std::vector<int>>& groups)
{
    // The group reader hands over one band's record at a time with its 1-based band number, and
    // the L1 conversion of the single-band command decodes it. Region kWcdmaRegionTpc must be the
    // same in the write, or the two would address different parts of the record.
    const CWcdmaGroupPacker::SResult result = CWcdmaGroupPacker::Read<Form>(
        ConnectionContext(), kTimeoutMs, kWcdmaRegionTpc, groups,
        [this](int band, const std::uint8_t* record) { L1RecordToBand(band - 1, record); });
    if (result.quilResult != 0)
        return FailCommand(result.quilResult, EMessageForm::ResultPrefixed);
    // The call itself succeeded, but some requested bands were ignored. This counts as an error
    // with its own message, so the caller does not take the held values of those bands for fresh
    // ones.
    if (!result.ignoredBands.empty()) {
        m_message = CWcdmaGroupPacker::IgnoredMessage(result.ignoredBands);
        return EQuilAppStatusCode_General_Error;
    }
    return EQuilAppStatusCode_Success;
}

template <typename Form>
int CWcdmaTpc::DownloadGroups(const std::vector<std::vector<int>>& groups)
{
    const CWcdmaGroupPacker::SResult result = CWcdmaGroupPacker::Write<Form>(
        ConnectionContext(), kTimeoutMs, kWcdmaRegionTpc, groups, [this](int band, std::uint8_t* out) {
            // The band number goes in first, since BandToL1Record fills in the settings but not
            // the number that says whose they are.
            out[0] = static_cast<std::uint8_t>(band);
            BandToL1Record(band - 1, out);
        });
    return result.quilResult != 0 ? FailCommand(result.quilResult, EMessageForm::ResultPrefixed)
                                  : static_cast<int>(EQuilAppStatusCode_Success);
}

int CWcdmaTpcV3::UploadFromFlash()
{
    m_message.clear();
    ClearFlags();
    const std::vector<int> bands = Bands();
    // The flags are set while the requests are packed, before any call.
    for (const int band : bands) {
        m_isDataValid = true;
        SetBandValid(band);
    }
    // The bands are split into as many records as they need: with 5 per record, 12 bands take
    // three calls.
    return UploadGroups<SWcdmaGroupV3>(CWcdmaGroupPacker::Groups(bands, SWcdmaGroupV3::kBands));
}

int CWcdmaTpcV3::DownloadToFlash()
{
    if (const int code = BeginDownload())
        return code;
    CCalDataIntegritySentry sentry;
    // An empty selection is not treated specially here; the grouping gets the empty list as it is.
    const std::vector<int> bands = CWcdmaBands::Where([this](int band) { return IsBand(band) && IsBandValid(band); });
    return DownloadGroups<SWcdmaGroupV3>(CWcdmaGroupPacker::Groups(bands, SWcdmaGroupV3::kBands));
}

template <typename Form>
int CWcdmaTpcV5::UploadOneRecord()
{
    m_message.clear();
    ClearFlags();
    std::vector<int> bands;
    for (const int band : Bands()) {
        // The limit is tested before a band is added, so exactly kBands bands pass and one more
        // ends the upload with a message. No request has been made at that point, but the bands
        // already collected are flagged.
        if (static_cast<int>(bands.size()) == Form::kBands) {
            m_message = QString::fromLatin1(wcdma_texts::kTxIndexOverMax);
            return EQuilAppStatusCode_General_Error;
        }
        bands.push_back(band);
        m_isDataValid = true;
        SetBandValid(band);
    }
    // The braces make one group of all bands, so the upload is a single device call.
    return UploadGroups<Form>({bands});
}

template <typename Form>
int CWcdmaTpcV5::DownloadOneRecord()
{
    if (const int code = BeginDownload())
        return code;
    CCalDataIntegritySentry sentry;
    std::vector<int> bands = CWcdmaBands::Where([this](int band) { return IsBand(band) && IsBandValid(band); });
    // A download keeps the lowest bands up to the record's limit and drops the rest without a
    // message, whereas the upload reports too many bands as an error.
    if (bands.size() > static_cast<std::size_t>(Form::kBands))
        bands.resize(Form::kBands);
    return DownloadGroups<Form>({bands});
}

int CWcdmaTpcV5::UploadFromFlash()
{
    // The template argument sets both the band limit and the record layout; the sequence of steps
    // is the same for each form.
    return UploadOneRecord<SWcdmaGroupV5>();
}

int CWcdmaTpcV5::DownloadToFlash()
{
    return DownloadOneRecord<SWcdmaGroupV5>();
}

int CWcdmaTpcV7::UploadFromFlash()
{
    // Differs from the V5 upload only in the record form, so a change to UploadOneRecord affects
    // both classes.
    return UploadOneRecord<SWcdmaGroupV7>();
}

int CWcdmaTpcV7::DownloadToFlash()
{
    // Shares DownloadOneRecord with V5, including the trimming to the form's band limit.
    return DownloadOneRecord<SWcdmaGroupV7>();
}
