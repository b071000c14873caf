#include "items/c2k/CC2kDpd.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "common/TIniFile.h"
#include "items/c2k/C2kIniValues.h"
#include "items/c2k/C2kItemDefaults.h"
#include "items/c2k/C2kVmWords.h"
#include "items/common/CQuilDeviceCall.h"

namespace {

constexpr int kC2kDpdLevels = QUIL_C2K_PA_LEVELS;
constexpr int kC2kDpdTemps = QUIL_C2K_TEMPERATURES;
constexpr int kC2kDpdSubbands = QUIL_C2K_SUBBANDS;
constexpr int kQ5 = 32;

QByteArray DpdSection(int bandClass, int air)
{
    return c2kini::Section(bandClass, (std::string("DPD ") + kC2kAirNames[air]).c_str());
}

// A file value times 32, truncated toward zero and kept within the record's 16 bits.
constexpr double kQ5Lowest = -32768.0 / kQ5;
constexpr double kQ5Highest = 32767.0 / kQ5;

std::int16_t ToQ5(double value)
{
    return static_cast<std::int16_t>(CCalItemConventions::DbToFixed(value, kQ5, false, -32768, 32767));
}

// The integer file form of a Q5 value: the stored value divided by 32, truncated.
std::string Q5IntegerText(std::int16_t stored)
{
    const int value = stored / kQ5;
    return CCalItemConventions::JoinList(&value, 1);
}

void WriteQ5Integer(TIniFile* file, const char* section, const char* key, std::int16_t stored)
{
    file->WriteString(section, key, Q5IntegerText(stored).c_str());
}

// `held`: the value the record holds, null when it holds none; a text that is its integer form
// keeps it, fraction and all (CFileOverHeld).
std::int16_t ReadQ5Integer(TIniFile* file, const char* section, const char* key, const std::int16_t* held)
{
    std::int16_t value = ToQ5(c2kini::ReadReal(file, section, key, 0.0, kQ5Lowest, kQ5Highest));
    if (held != nullptr)
        CFileOverHeld::KeepHeld(file, section, key, held, Q5IntegerText(*held), &value);
    return value;
}

void ReadQ5Reals(TIniFile* file, const char* section, const char* key, const char* def, std::int16_t* values, int count)
{
    std::vector<double> reals(static_cast<std::size_t>(count));
    c2kini::ReadReals(file, section, key, def, reals.data(), count, kQ5Lowest, kQ5Highest);
    for (int i = 0; i < count; ++i)
        values[i] = ToQ5(reals[static_cast<std::size_t>(i)]);
}

void WriteQ5Reals(TIniFile* file, const char* section, const char* key, const std::int16_t* values, int count)
{
    std::vector<double> reals(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        reals[static_cast<std::size_t>(i)] = values[i] / static_cast<double>(kQ5);
    c2kini::WriteReals(file, section, key, reals.data(), count, 5);
}

// The Vm0 and Vm1 words of the record's PMU levels.
void VmWords(const QUIL_C2K_DpdRecord& r, std::int16_t* vm0, std::int16_t* vm1)
{
    for (int i = 0; i < kC2kDpdLevels; ++i) {
        vm0[i] = r.levels[i].vm0;
        vm1[i] = r.levels[i].vm1;
    }
}

std::string C2kDpdKey(const char* format, int a)
{
    return QString::asprintf(format, a).toStdString();
}

std::string C2kDpdKey(const char* format, int a, int b)
{
    return QString::asprintf(format, a, b).toStdString();
}

}  // namespace

struct CC2kDpd::SRecords {
    QUIL_C2K_DpdRecord records[kC2kBands][2];
};

CC2kDpd::CC2kDpd() : m_records(MakeZeroed<SRecords>()) {}

CC2kDpd::~CC2kDpd() = default;

QUIL_C2K_DpdRecord* CC2kDpd::GetDpdDataV3(int bandClass)
{
    if (bandClass < 0 || bandClass >= kC2kBands)
        return nullptr;
    return m_records->records[bandClass];
}

bool CC2kDpd::IsBandValid(int bandClass) const
{
    return bandClass >= 0 && bandClass < kC2kBands && m_bandValid[bandClass];
}

bool CC2kDpd::IsAnyDpdSectionExist(TIniFile* file)
{
    if (file == nullptr)
        return false;
    for (int band = 0; band < kC2kBands; ++band)
        if (m_c2kCap.IsBandSupported(band) && file->SectionExists(DpdSection(band, 1).constData()))
            return true;
    return false;
}

int CC2kDpd::UploadFromFlash()
{
    BeginUpload();
    for (bool& flag : m_bandValid)
        flag = false;
    std::vector<std::uint8_t> bands;
    for (int band = 0; band < kC2kBands; ++band)
        if (m_c2kCap.IsBandSupported(band) && m_c2kCap.IsDpdProfileBandSupported(band))
            bands.push_back(static_cast<std::uint8_t>(band));
    if (bands.empty())
        return EQuilAppStatusCode_Target_RfCapabilityProblem;
    const QuilContext ctx = ConnectionContext();
    auto reply = std::make_unique<QUIL_C2K_DpdRead_Cnf>();
    for (int air = 0; air < 2; ++air) {
        QUIL_C2K_DpdRead_Req request{};
        request.ratCode = QUIL_C2K_DPD_RAT_CODE;
        request.airInterface = static_cast<std::uint8_t>(air);
        request.bandCount = static_cast<std::uint8_t>(bands.size());
        std::memcpy(request.bandClasses, bands.data(), bands.size());
        std::memset(reply.get(), 0, sizeof(*reply));
        const int result = QuilCore_C2K_GetDpdProfile(ctx, kC2kTimeoutMs, &request, reply.get());
        if (result != 0)
            return FailCommand(result);
        if (reply->bandCount != request.bandCount) {
            m_message = QStringLiteral("Inconsistent number of band (confirm: %1, request: %2)")
                            .arg(reply->bandCount)
                            .arg(request.bandCount);
            return EQuilAppStatusCode_General_CommandFailed;
        }
        if (reply->status != QUIL_C2K_DPD_STATUS_OK) {
            m_message = QStringLiteral("Confirm status error (%1)").arg(reply->status);
            return EQuilAppStatusCode_General_CommandFailed;
        }
        for (std::size_t i = 0; i < bands.size(); ++i)
            m_records->records[bands[i]][air] = reply->records[i];
    }
    for (const std::uint8_t band : bands)
        m_bandValid[band] = true;
    if (m_c2kCap.IsDpdCalFlagSupported()) {
        const std::int32_t request = 0;
        const int result = QuilCore_C2K_GetDpdCalFlag(ctx, kC2kTimeoutMs, &request, &m_calFlag);
        if (result != 0)
            return FailCommand(result);
    }
    m_isDataValid = true;
    return EQuilAppStatusCode_Success;
}

int CC2kDpd::DownloadToFlash()
{
    if (const int code = BeginDownload())
        return code;
    std::vector<std::uint8_t> bands;
    for (int band = 0; band < kC2kBands; ++band)
        if (m_c2kCap.IsDpdProfileBandSupported(band) && m_bandValid[band])
            bands.push_back(static_cast<std::uint8_t>(band));
    if (bands.empty())
        return EQuilAppStatusCode_Target_RfCapabilityProblem;
    const QuilContext ctx = ConnectionContext();
    auto request = std::make_unique<QUIL_C2K_DpdWrite_Req>();
    for (int air = 0; air < 2; ++air) {
        std::memset(request.get(), 0, sizeof(*request));
        request->ratCode = QUIL_C2K_DPD_RAT_CODE;
        request->one = 1;
        request->airInterface = static_cast<std::uint8_t>(air);
        request->bandCount = static_cast<std::uint8_t>(bands.size());
        for (std::size_t i = 0; i < bands.size(); ++i) {
            request->bandClasses[i] = bands[i];
            request->records[i] = m_records->records[bands[i]][air];
        }
        QUIL_C2K_DpdWrite_Cnf reply{};
        const int result = QuilCore_C2K_SetDpdProfile(ctx, kC2kTimeoutMs, request.get(), &reply);
        if (result != 0)
            return FailCommand(result);
        if (reply.status != QUIL_C2K_DPD_STATUS_OK) {
            m_message = QStringLiteral("Confirm status error (%1)").arg(reply.status);
            return EQuilAppStatusCode_General_CommandFailed;
        }
    }
    if (m_c2kCap.IsDpdCalFlagSupported()) {
        const QUIL_C2K_DpdCalFlag_Req flag{1, m_calFlag};
        const int result = QuilCore_C2K_SetDpdCalFlag(ctx, kC2kTimeoutMs, &flag);
        if (result != 0)
            return FailCommand(result);
    }
    return EQuilAppStatusCode_Success;
}

void CC2kDpd::ReadRecord(TIniFile* file, const char* sec, QUIL_C2K_DpdRecord* r, bool isHeld)
{
    const QUIL_C2K_DpdRecord held = *r;
    const auto heldOf = [isHeld](const std::int16_t& field) { return isHeld ? &field : nullptr; };
    r->start0 = ReadQ5Integer(file, sec, "Start0", heldOf(held.start0));
    r->end0 = ReadQ5Integer(file, sec, "End0", heldOf(held.end0));
    r->start1 = ReadQ5Integer(file, sec, "Start1", heldOf(held.start1));
    r->end1 = ReadQ5Integer(file, sec, "End1", heldOf(held.end1));
    r->levelCount = c2kini::ReadInt<std::uint8_t>(file, sec, "PA OCTLEVEL Sections", 8);
    char letters[kC2kDpdLevels] = {};
    c2kini::ReadLetters(file, sec, "PA OCTLEVEL PMU Level PA Mode", "H,H,H,H,H,H,H,H", letters, kC2kDpdLevels);
    std::int8_t prf[kC2kDpdLevels];
    std::int16_t gain[kC2kDpdLevels];
    std::int16_t vm0[kC2kDpdLevels];
    std::int16_t vm1[kC2kDpdLevels];
    std::int16_t heldVm0[kC2kDpdLevels];
    std::int16_t heldVm1[kC2kDpdLevels];
    VmWords(held, heldVm0, heldVm1);
    std::uint16_t dc2dc[kC2kDpdLevels];
    c2kini::ReadInts<std::int8_t>(file, sec, "PA OCTLEVEL PMU Level Prf", kC2kZeros8, prf, kC2kDpdLevels, 0);
    ReadQ5Reals(file, sec, "PA OCTLEVEL PMU Level PA Gain", kC2kZeros8, gain, kC2kDpdLevels);
    c2kvm::Read(file, sec, "PA OCTLEVEL PMU Level Vm0", vm0, isHeld ? heldVm0 : nullptr);
    c2kvm::Read(file, sec, "PA OCTLEVEL PMU Level Vm1", vm1, isHeld ? heldVm1 : nullptr);
    c2kini::ReadInts<std::uint16_t>(file, sec, "PA OCTLEVEL PMU Level Dc2Dc", kC2kZeros8, dc2dc, kC2kDpdLevels, 0);
    // A whole dB that is the Export's text of the held Q5 word keeps that word, fraction and all.
    std::int16_t prfWords[kC2kDpdLevels];
    for (int i = 0; i < kC2kDpdLevels; ++i)
        prfWords[i] = static_cast<std::int16_t>(prf[i] * kQ5);
    if (isHeld) {
        std::int16_t heldWords[kC2kDpdLevels];
        std::int8_t heldWhole[kC2kDpdLevels];
        for (int i = 0; i < kC2kDpdLevels; ++i) {
            heldWords[i] = held.levels[i].prf;
            heldWhole[i] = static_cast<std::int8_t>(held.levels[i].prf / kQ5);
        }
        CFileOverHeld::KeepHeldEntries(file, sec, "PA OCTLEVEL PMU Level Prf", heldWords,
                                       CCalItemConventions::JoinList(heldWhole, kC2kDpdLevels), prfWords, kC2kDpdLevels);
    }
    for (int i = 0; i < kC2kDpdLevels; ++i) {
        QUIL_C2K_DpdPaLevel& level = r->levels[i];
        level.paMode = letters[i] == 'M' ? 1 : (letters[i] == 'L' ? 2 : 0);
        level.prf = prfWords[i];
        level.paGain = gain[i];
        level.vm0 = vm0[i];
        level.vm1 = vm1[i];
        level.dc2dc = dc2dc[i];
    }
    c2kini::ReadInts<std::int16_t>(file, sec, "PA OCTLEVEL PA Phase Compensation", "0,0,0", r->phaseCompensation, 3, 0);
    r->aptToDpd = ReadQ5Integer(file, sec, "APT to DPD", heldOf(held.aptToDpd));
    r->dpdToApt = ReadQ5Integer(file, sec, "DPD to APT", heldOf(held.dpdToApt));
    c2kini::ReadInts<std::uint16_t>(file, sec, "Subband max uarfcn", kC2kUarfcnDefault, r->subbandMaxUarfcn,
                                    kC2kDpdSubbands, 65535);
    c2kini::ReadInts<std::int8_t>(file, sec, "Temperature celsius", kC2kZeros8, r->tempCelsius, kC2kDpdTemps, 0);
    for (int level = 0; level < kC2kDpdLevels; ++level)
        for (int t = 0; t < kC2kDpdTemps; ++t)
            ReadQ5Reals(file, sec, C2kDpdKey("Tx compensation pa gain pa level %d temperature %d", level, t).c_str(),
                        kC2kZeros16, r->txGainComp[level][t], kC2kDpdSubbands);
    c2kini::ReadInts<std::int16_t>(file, sec, "Tr Val", kC2kZeros16, r->trVal, kC2kDpdSubbands, 0);
    for (int level = 0; level < kC2kDpdLevels; ++level) {
        std::int16_t fdb[kC2kDpdSubbands];
        std::int16_t ptar[kC2kDpdSubbands];
        c2kini::ReadInts<std::int16_t>(file, sec, C2kDpdKey("FdB pa level %d", level).c_str(), kC2kZeros16, fdb,
                                       kC2kDpdSubbands, 0);
        c2kini::ReadInts<std::int16_t>(file, sec, C2kDpdKey("PtarThTmp pa level %d", level).c_str(), kC2kZeros16, ptar,
                                       kC2kDpdSubbands, 0);
        for (int j = 0; j < kC2kDpdSubbands; ++j) {
            r->subbands[j].fdb[level] = fdb[j];
            r->subbands[j].ptarThTmp[level] = ptar[j];
        }
    }
    for (int sb = 0; sb < kC2kDpdSubbands; ++sb)
        for (int n = 0; n < 8; ++n)
            c2kini::ReadInts<std::int8_t>(file, sec, C2kDpdKey("Subband%d AM Gain Num%d", sb, n).c_str(), kC2kZeros16,
                                          r->amGain[sb][n], 16, 0);
    for (int sb = 0; sb < kC2kDpdSubbands; ++sb)
        for (int n = 0; n < 8; ++n)
            c2kini::ReadInts<std::int8_t>(file, sec, C2kDpdKey("Subband%d PM Gain Num%d", sb, n).c_str(), kC2kZeros16,
                                          r->pmGain[sb][n], 16, 0);
}

void CC2kDpd::WriteRecord(TIniFile* file, const char* sec, const QUIL_C2K_DpdRecord& r)
{
    WriteQ5Integer(file, sec, "Start0", r.start0);
    WriteQ5Integer(file, sec, "End0", r.end0);
    WriteQ5Integer(file, sec, "Start1", r.start1);
    WriteQ5Integer(file, sec, "End1", r.end1);
    c2kini::WriteInts(file, sec, "PA OCTLEVEL Sections", &r.levelCount, 1);
    std::string letters;
    std::int8_t prf[kC2kDpdLevels];
    std::int16_t gain[kC2kDpdLevels];
    std::int16_t vm0[kC2kDpdLevels];
    std::int16_t vm1[kC2kDpdLevels];
    VmWords(r, vm0, vm1);
    std::uint16_t dc2dc[kC2kDpdLevels];
    for (int i = 0; i < kC2kDpdLevels; ++i) {
        const QUIL_C2K_DpdPaLevel& level = r.levels[i];
        if (i > 0)
            letters += ',';
        letters += level.paMode == 0 ? 'H' : (level.paMode == 1 ? 'M' : (level.paMode == 2 ? 'L' : 'X'));
        prf[i] = static_cast<std::int8_t>(level.prf / kQ5);
        gain[i] = level.paGain;
        dc2dc[i] = level.dc2dc;
    }
    file->WriteString(sec, "PA OCTLEVEL PMU Level PA Mode", letters.c_str());
    c2kini::WriteInts(file, sec, "PA OCTLEVEL PMU Level Prf", prf, kC2kDpdLevels);
    WriteQ5Reals(file, sec, "PA OCTLEVEL PMU Level PA Gain", gain, kC2kDpdLevels);
    c2kvm::Write(file, sec, "PA OCTLEVEL PMU Level Vm0", vm0);
    c2kvm::Write(file, sec, "PA OCTLEVEL PMU Level Vm1", vm1);
    c2kini::WriteInts(file, sec, "PA OCTLEVEL PMU Level Dc2Dc", dc2dc, kC2kDpdLevels);
    c2kini::WriteInts(file, sec, "PA OCTLEVEL PA Phase Compensation", r.phaseCompensation, 3);
    WriteQ5Integer(file, sec, "APT to DPD", r.aptToDpd);
    WriteQ5Integer(file, sec, "DPD to APT", r.dpdToApt);
    c2kini::WriteInts(file, sec, "Subband max uarfcn", r.subbandMaxUarfcn, kC2kDpdSubbands);
    c2kini::WriteInts(file, sec, "Temperature celsius", r.tempCelsius, kC2kDpdTemps);
    for (int level = 0; level < kC2kDpdLevels; ++level)
        for (int t = 0; t < kC2kDpdTemps; ++t)
            WriteQ5Reals(file, sec, C2kDpdKey("Tx compensation pa gain pa level %d temperature %d", level, t).c_str(),
                         r.txGainComp[level][t], kC2kDpdSubbands);
    c2kini::WriteInts(file, sec, "Tr Val", r.trVal, kC2kDpdSubbands);
    for (int level = 0; level < kC2kDpdLevels; ++level) {
        std::int16_t fdb[kC2kDpdSubbands];
        for (int j = 0; j < kC2kDpdSubbands; ++j)
            fdb[j] = r.subbands[j].fdb[level];
        c2kini::WriteInts(file, sec, C2kDpdKey("FdB pa level %d", level).c_str(), fdb, kC2kDpdSubbands);
    }
    for (int level = 0; level < kC2kDpdLevels; ++level) {
        std::int16_t ptar[kC2kDpdSubbands];
        for (int j = 0; j < kC2kDpdSubbands; ++j)
            ptar[j] = r.subbands[j].ptarThTmp[level];
        c2kini::WriteInts(file, sec, C2kDpdKey("PtarThTmp pa level %d", level).c_str(), ptar, kC2kDpdSubbands);
    }
    for (int sb = 0; sb < kC2kDpdSubbands; ++sb) {
        for (int n = 0; n < 8; ++n) {
            std::uint8_t am[16];
            std::memcpy(am, r.amGain[sb][n], sizeof(am));
            c2kini::WriteInts(file, sec, C2kDpdKey("Subband%d AM Gain Num%d", sb, n).c_str(), am, 16);
        }
    }
    for (int sb = 0; sb < kC2kDpdSubbands; ++sb)
        for (int n = 0; n < 8; ++n)
            c2kini::WriteInts(file, sec, C2kDpdKey("Subband%d PM Gain Num%d", sb, n).c_str(), r.pmGain[sb][n], 16);
}

int CC2kDpd::ReadFromFile(TIniFile* file)
{
    m_message.clear();
    const bool wasValid = m_isDataValid;
    m_isDataValid = false;
    // The bands the item holds before the file is laid over them (CFileOverHeld).
    bool held[kC2kBands] = {};
    for (int band = 0; band < kC2kBands; ++band) {
        held[band] = m_bandValid[band];
        m_bandValid[band] = false;
    }
    // A file refused before any band of it is read leaves the item holding what it held, so an
    // Export after it writes what the page shows.
    const auto refuse = [&](int code) {
        std::copy(std::begin(held), std::end(held), std::begin(m_bandValid));
        m_isDataValid = wasValid;
        return code;
    };
    if (const int code = CheckFile(file))
        return refuse(code);
    if (!IsAnyDpdSectionExist(file))
        return refuse(EQuilAppStatusCode_File_SectionNonExist);
    for (int band = 0; band < kC2kBands; ++band) {
        if (!m_c2kCap.IsDpdProfileBandSupported(band))
            continue;
        if (!file->SectionExists(DpdSection(band, 1).constData())) {
            CC2kFileValueCheck::MissingSection(DpdSection(band, 1).constData());
            continue;
        }
        for (int air = 0; air < 2; ++air)
            ReadRecord(file, DpdSection(band, air).constData(), &m_records->records[band][air], held[band]);
        m_bandValid[band] = true;
    }
    if (m_c2kCap.IsDpdCalFlagSupported())
        m_calFlag = c2kini::ReadInt<std::int32_t>(file, kFlagSection, "Flag", 0);
    m_isDataValid = true;
    return EQuilAppStatusCode_Success;
}

int CC2kDpd::WriteToFile(TIniFile* file)
{
    if (const int code = BeginWrite(file))
        return code;
    // Nothing read or loaded (or a failed Import cleared it): no empty file as if it held data.
    bool isAnyBand = false;
    for (int band = 0; band < kC2kBands; ++band)
        isAnyBand = isAnyBand || (m_c2kCap.IsDpdProfileBandSupported(band) && m_bandValid[band]);
    if (!isAnyBand && !m_isDataValid)
        return RefuseInvalidData();
    for (int band = 0; band < kC2kBands; ++band) {
        if (!m_c2kCap.IsDpdProfileBandSupported(band) || !m_bandValid[band])
            continue;
        for (int air = 0; air < 2; ++air)
            WriteRecord(file, DpdSection(band, air).constData(), m_records->records[band][air]);
    }
    if (m_c2kCap.IsDpdCalFlagSupported())
        c2kini::WriteInts(file, kFlagSection, "Flag", &m_calFlag, 1);
    return EQuilAppStatusCode_Success;
}
