/*
 * Carries the C2K transmit power calibration of the band classes between the target, a text file
 * and the editing pages, through one store of fixed records per band. Layout() decides which
 * records and sections are used; TransferBand, ReadBand and WriteBand handle one band in that
 * layout, and the public operations loop over the supported bands around them. The PA settings
 * pass through the neutral SPaKeys, so the layouts share one reader and one writer. A flag per
 * band says whether its records may be downloaded or exported. A file is laid over what a band
 * holds, so values finer than the file's text survive an unedited round trip.
 */
#include "items/c2k/CC2kTpc.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>

#include "common/TIniFile.h"
#include "items/c2k/C2kIniValues.h"
#include "items/c2k/C2kItemDefaults.h"
#include "items/c2k/C2kVmWords.h"
#include "items/common/CQuilDeviceCall.h"
#include "QuilCoreItems.h"

namespace {

constexpr int kC2kTpcLevels = QUIL_C2K_PA_LEVELS;
constexpr int kC2kTpcTemps = QUIL_C2K_TEMPERATURES;
constexpr int kC2kTpcSubbands = QUIL_C2K_SUBBANDS;
constexpr int kC2kTpcModes = QUIL_C2K_PA_MODES;
// The writer and the reader over held values must use the same number of decimals, because a held
// value is recognised by the text an export would give it. The Start and End thresholds have their
// own, finer setting below.
constexpr int kC2kTpcDecimals = 5;
constexpr int kC2kTpcThresholdDecimals = 6;

// The index is the PA mode as the records store it: 0 high, 1 middle, 2 low. Both name lists
// become part of file keys, so a changed word or order would make existing files unreadable for
// these rows.
const char* const kModeNames[kC2kTpcModes] = {"high", "middle", "low"};
const char* const kModeKeyNames[kC2kTpcModes] = {"PA high mode", "PA middle mode", "PA low mode"};
// The order is that of the thresholds arrays in SPaKeys, which FromBlock, ToBlock, FromV1 and ToV1
// fill by position.
const char* const kThresholdKeys[4] = {"Start0", "End0", "Start1", "End1"};
constexpr const char* kZeros3 = "0,0,0";

// Older compensation records of one air interface: PA gain, power detector.
constexpr int kCompIds[2][2] = {{QUIL_C2K_ID_1X_PA_GAIN_COMP, QUIL_C2K_ID_1X_PD_COMP},
                                {QUIL_C2K_ID_EVDO_PA_GAIN_COMP, QUIL_C2K_ID_EVDO_PD_COMP}};

// Gives the whole-dB form in which the file shows a PRF that the older and chip type 3 records
// hold as a real number. For example 3.7 becomes 3 and -3.7 becomes -3, while 200 is outside 8
// bits and wraps to -56.
std::int8_t ToInt8(double value)
{
    // Truncated toward zero, saturated into 32 bits, kept in 8 as the target's conversion does.
    return static_cast<std::int8_t>(CCalItemConventions::DbToFixed(value, 1, false, std::numeric_limits<int>::min(),
                                                                   std::numeric_limits<int>::max()));
}

}  // namespace

// The PA settings of one section in a form that no layout owns. The From functions fill it from a
// record, ReadPaKeys from a file, and the To functions put it back. Only one of the two threshold
// arrays is in use at a time, chosen by the layout; the other keeps its zeros.
struct CC2kTpc::SPaKeys {
    double thresholds[4] = {};      // older, chip type 3
    std::int8_t thresholdsV1[4] = {};
    std::uint8_t levelCount = 8;
    // 0 is high, 1 middle and 2 low, shown in the file as H, M and L.
    std::int16_t mode[kC2kTpcLevels] = {};
    std::int8_t prf[kC2kTpcLevels] = {};
    // The entries whose file text is the Export's whole dB of what the record holds: the record
    // keeps its own value there (a fraction, or -0, finer than the file's whole dB).
    bool prfHeld[kC2kTpcLevels] = {};
    double gain[kC2kTpcLevels] = {};
    std::int16_t vm0[kC2kTpcLevels] = {};
    std::int16_t vm1[kC2kTpcLevels] = {};
    std::uint16_t dc2dc[kC2kTpcLevels] = {};
    std::int16_t phase[3] = {};
    double coupler[kC2kTpcModes] = {};
};

// The records of all band classes for all layouts side by side. An operation touches only the
// members of the current layout, so v1 and dcdc stay apart from pa, coupler and the tables. The
// second index of v1 and dcdc is the air interface, as in comp.
struct CC2kTpc::SStores {
    QUIL_C2K_TpcV1 v1[kC2kBands][2];
    QUIL_C2K_TpcDcDcV1 dcdc[kC2kBands][2];
    QUIL_C2K_TpcPaSettings pa[kC2kBands];  // older and chip type 3
    QUIL_C2K_TpcCouplerLoss coupler[kC2kBands];  // older and chip type 3
    QUIL_C2K_TpcSubbandTable subband[kC2kBands];
    QUIL_C2K_TpcTempTable temp[kC2kBands];
    QUIL_C2K_TpcPdSubbandTable pdSubband[kC2kBands];
    QUIL_C2K_TpcCompRecord comp[kC2kBands][2][2];  // [air][PA gain, power detector]
};

namespace {

using SPaKeys = CC2kTpc::SPaKeys;

// `held`: the keys of what the band holds, null when it holds nothing (CFileOverHeld).
void ReadPaKeys(TIniFile* file, const char* sec, bool v1, bool dcdc, SPaKeys* k, QUIL_C2K_TpcDcDcV1* dcdcRecord,
                const SPaKeys* held)
{
    // Version-1 records take the four thresholds as 8-bit whole numbers, the others as reals. Only
    // the reals can be finer than their text, so only they are read over the held value.
    for (int i = 0; i < 4; ++i) {
        if (v1)
            k->thresholdsV1[i] = c2kini::ReadInt<std::int8_t>(file, sec, kThresholdKeys[i], 0);
        else
            k->thresholds[i] = c2kini::ReadRealOverHeld(file, sec, kThresholdKeys[i], 0.0,
                                                        held != nullptr ? &held->thresholds[i] : nullptr,
                                                        kC2kTpcThresholdDecimals);
    }
    k->levelCount = c2kini::ReadInt<std::uint8_t>(file, sec, "PA OCTLEVEL Sections", 8);
    char letters[kC2kTpcLevels] = {};
    c2kini::ReadLetters(file, sec, "PA OCTLEVEL PMU Level PA Mode", "H,H,H,H,H,H,H,H", letters, kC2kTpcLevels);
    // Only M and L are tested, so every other letter counts as high.
    for (int i = 0; i < kC2kTpcLevels; ++i)
        k->mode[i] = letters[i] == 'M' ? 1 : (letters[i] == 'L' ? 2 : 0);
    c2kini::ReadInts<std::int8_t>(file, sec, "PA OCTLEVEL PMU Level Prf", kC2kZeros8, k->prf, kC2kTpcLevels, 0);
    // The file shows PRF in whole dB, so the plain read above has already lost any fraction. With
    // 3.7 held, the export says 3: a file that still says 3 gets its entry marked and the record
    // keeps 3.7, while a file that says 4 leaves it unmarked and 4 is stored. The marks take
    // effect in ToBlock and ToV1.
    if (held != nullptr) {
        // The one rule of a file over what the item holds, marking the entries it keeps.
        const bool isHeld[kC2kTpcLevels] = {true, true, true, true, true, true, true, true};
        static_assert(kC2kTpcLevels == 8, "one flag per PA level");
        CFileOverHeld::KeepHeldEntries(file, sec, "PA OCTLEVEL PMU Level Prf", isHeld,
                                       CCalItemConventions::JoinList(held->prf, kC2kTpcLevels), k->prfHeld,
                                       kC2kTpcLevels);
    }
    c2kini::ReadRealsOverHeld(file, sec, "PA OCTLEVEL PMU Level PA Gain", kC2kZeros8, k->gain, kC2kTpcLevels,
                              held != nullptr ? held->gain : nullptr, kC2kTpcDecimals);
    // The held words go along here too, because the file's form of a Vm word is the business of
    // c2kvm and not of the plain integer reader.
    c2kvm::Read(file, sec, "PA OCTLEVEL PMU Level Vm0", k->vm0, held != nullptr ? held->vm0 : nullptr);
    c2kvm::Read(file, sec, "PA OCTLEVEL PMU Level Vm1", k->vm1, held != nullptr ? held->vm1 : nullptr);
    c2kini::ReadInts<std::uint16_t>(file, sec, "PA OCTLEVEL PMU Level Dc2Dc", kC2kZeros8, k->dc2dc, kC2kTpcLevels, 0);
    // dcdcRecord is touched only under this flag. The chip type 3 and older callers pass false
    // together with a null record, so the two arguments must change together.
    if (dcdc) {
        c2kini::ReadInts<std::uint16_t>(file, sec, "PA OCTLEVEL PMU Level Dc2Dc HT", kC2kZeros8, dcdcRecord->ht,
                                        kC2kTpcLevels, 0);
        c2kini::ReadInts<std::uint16_t>(file, sec, "PA OCTLEVEL PMU Level Dc2Dc LT", kC2kZeros8, dcdcRecord->lt,
                                        kC2kTpcLevels, 0);
    }
    c2kini::ReadInts<std::int16_t>(file, sec, "PA OCTLEVEL PA Phase Compensation", kZeros3, k->phase, 3, 0);
    c2kini::ReadRealsOverHeld(file, sec, "Coupler loss", kZeros3, k->coupler, kC2kTpcModes,
                              held != nullptr ? held->coupler : nullptr, kC2kTpcDecimals);
}

// The counterpart of ReadPaKeys: key texts, value counts and decimals must stay the same in both,
// or an exported file no longer reads back. PRF is written from the whole-dB form, which is why
// the reader needs the held marks.
void WritePaKeys(TIniFile* file, const char* sec, bool v1, bool dcdc, const SPaKeys& k,
                 const QUIL_C2K_TpcDcDcV1* dcdcRecord)
{
    for (int i = 0; i < 4; ++i) {
        if (v1)
            c2kini::WriteInts(file, sec, kThresholdKeys[i], &k.thresholdsV1[i], 1);
        else
            c2kini::WriteReals(file, sec, kThresholdKeys[i], &k.thresholds[i], 1, kC2kTpcThresholdDecimals);
    }
    c2kini::WriteInts(file, sec, "PA OCTLEVEL Sections", &k.levelCount, 1);
    // Builds one comma-separated list in level order, for example H,H,M,M,L,L,L,L. A mode outside
    // 0 to 2 is written as X.
    std::string letters;
    for (int i = 0; i < kC2kTpcLevels; ++i) {
        if (i > 0)
            letters += ',';
        letters += k.mode[i] == 0 ? 'H' : (k.mode[i] == 1 ? 'M' : (k.mode[i] == 2 ? 'L' : 'X'));
    }
    file->WriteString(sec, "PA OCTLEVEL PMU Level PA Mode", letters.c_str());
    c2kini::WriteInts(file, sec, "PA OCTLEVEL PMU Level Prf", k.prf, kC2kTpcLevels);
    c2kini::WriteReals(file, sec, "PA OCTLEVEL PMU Level PA Gain", k.gain, kC2kTpcLevels, kC2kTpcDecimals);
    c2kvm::Write(file, sec, "PA OCTLEVEL PMU Level Vm0", k.vm0);
    c2kvm::Write(file, sec, "PA OCTLEVEL PMU Level Vm1", k.vm1);
    c2kini::WriteInts(file, sec, "PA OCTLEVEL PMU Level Dc2Dc", k.dc2dc, kC2kTpcLevels);
    if (dcdc) {
        c2kini::WriteInts(file, sec, "PA OCTLEVEL PMU Level Dc2Dc HT", dcdcRecord->ht, kC2kTpcLevels);
        c2kini::WriteInts(file, sec, "PA OCTLEVEL PMU Level Dc2Dc LT", dcdcRecord->lt, kC2kTpcLevels);
    }
    c2kini::WriteInts(file, sec, "PA OCTLEVEL PA Phase Compensation", k.phase, 3);
    c2kini::WriteReals(file, sec, "Coupler loss", k.coupler, kC2kTpcModes, kC2kTpcDecimals);
}

// Between the neutral keys and the records of each layout.
void FromBlock(const QUIL_C2K_TpcPaSettings& pa, const QUIL_C2K_TpcCouplerLoss& coupler, SPaKeys* k)
{
    k->thresholds[0] = pa.start0;
    k->thresholds[1] = pa.end0;
    k->thresholds[2] = pa.start1;
    k->thresholds[3] = pa.end1;
    k->levelCount = pa.levelCount;
    for (int i = 0; i < kC2kTpcLevels; ++i) {
        k->mode[i] = pa.levels[i].paMode;
        // The only lossy step of this function: the key gets whole dB, while the record keeps its
        // exact value. ToBlock therefore must not write this entry back unless the file changed
        // it.
        k->prf[i] = ToInt8(pa.levels[i].prf);
        k->gain[i] = pa.levels[i].paGain;
        k->vm0[i] = pa.levels[i].vm0;
        k->vm1[i] = pa.levels[i].vm1;
        k->dc2dc[i] = pa.levels[i].dc2dc;
    }
    // The size is that of the key's array, three 16-bit values, and the next copy takes three
    // doubles. Both depend on the record's arrays having the same element type and at least that
    // length.
    std::memcpy(k->phase, pa.phaseCompensation, sizeof(k->phase));
    std::memcpy(k->coupler, coupler.loss, sizeof(k->coupler));
}

// Puts the keys into existing records and must be given the band's own ones, not fresh ones: where
// prfHeld is set, the PRF already in the record is left standing. Everything else it covers is
// overwritten.
void ToBlock(const SPaKeys& k, QUIL_C2K_TpcPaSettings* pa, QUIL_C2K_TpcCouplerLoss* coupler)
{
    pa->start0 = k.thresholds[0];
    pa->end0 = k.thresholds[1];
    pa->start1 = k.thresholds[2];
    pa->end1 = k.thresholds[3];
    pa->levelCount = k.levelCount;
    for (int i = 0; i < kC2kTpcLevels; ++i) {
        pa->levels[i].paMode = k.mode[i];
        if (!k.prfHeld[i])
            pa->levels[i].prf = k.prf[i];
        pa->levels[i].paGain = k.gain[i];
        pa->levels[i].vm0 = k.vm0[i];
        pa->levels[i].vm1 = k.vm1[i];
        pa->levels[i].dc2dc = k.dc2dc[i];
    }
    std::memcpy(pa->phaseCompensation, k.phase, sizeof(k.phase));
    std::memcpy(coupler->loss, k.coupler, sizeof(k.coupler));
}

// Same role as FromBlock for a version-1 record, which holds the coupler loss itself. The
// thresholds go to the 8-bit array, matching the v1 argument that its callers give ReadPaKeys and
// WritePaKeys.
void FromV1(const QUIL_C2K_TpcV1& r, SPaKeys* k)
{
    k->thresholdsV1[0] = r.start0;
    k->thresholdsV1[1] = r.end0;
    k->thresholdsV1[2] = r.start1;
    k->thresholdsV1[3] = r.end1;
    k->levelCount = r.levelCount;
    for (int i = 0; i < kC2kTpcLevels; ++i) {
        k->mode[i] = r.levels[i].paMode;
        k->prf[i] = static_cast<std::int8_t>(r.levels[i].prf);
        k->gain[i] = r.levels[i].paGain;
        k->vm0[i] = r.levels[i].vm0;
        k->vm1[i] = r.levels[i].vm1;
        k->dc2dc[i] = r.levels[i].dc2dc;
    }
    std::memcpy(k->phase, r.phaseCompensation, sizeof(k->phase));
    std::memcpy(k->coupler, r.couplerLoss, sizeof(k->coupler));
}

// The way back from FromV1, with the same rule for held PRF entries as ToBlock.
void ToV1(const SPaKeys& k, QUIL_C2K_TpcV1* r)
{
    r->start0 = k.thresholdsV1[0];
    r->end0 = k.thresholdsV1[1];
    r->start1 = k.thresholdsV1[2];
    r->end1 = k.thresholdsV1[3];
    r->levelCount = k.levelCount;
    for (int i = 0; i < kC2kTpcLevels; ++i) {
        // The keys carry the mode and the two Vm words in 16 bits to suit every layout, but this
        // record takes them through a cast to 8. The modes 0 to 2 fit; of a larger number only the
        // low byte would remain, so 300 would become 44.
        r->levels[i].paMode = static_cast<std::uint8_t>(k.mode[i]);
        if (!k.prfHeld[i])
            r->levels[i].prf = k.prf[i];
        r->levels[i].paGain = k.gain[i];
        r->levels[i].vm0 = static_cast<std::uint8_t>(k.vm0[i]);
        r->levels[i].vm1 = static_cast<std::uint8_t>(k.vm1[i]);
        r->levels[i].dc2dc = k.dc2dc[i];
    }
    std::memcpy(r->phaseCompensation, k.phase, sizeof(k.phase));
    std::memcpy(r->couplerLoss, k.coupler, sizeof(k.coupler));
}

// A table of rows of 16 reals, one key per row; over what the band holds (`isHeld`) a row's
// entries whose text is the Export's stay held.
template <typename KeyOf>
void ReadRows(TIniFile* file, const char* sec, double (*rows)[kC2kTpcSubbands], int count, bool isHeld, KeyOf keyOf)
{
    // Each row serves as both the held source and the destination, so its old contents must still
    // be in place when the call is made. A band that holds nothing passes null and takes its
    // values from the file alone. The key built by keyOf lives until the call ends, which is long
    // enough for its c_str().
    for (int i = 0; i < count; ++i)
        c2kini::ReadRealsOverHeld(file, sec, keyOf(i).c_str(), kC2kZeros16, rows[i], kC2kTpcSubbands,
                                  isHeld ? rows[i] : nullptr, kC2kTpcDecimals);
}

// Writes what ReadRows reads. Callers have to pass a keyOf that gives the same text and the same
// first number as on the reading side.
template <typename KeyOf>
void WriteRows(TIniFile* file, const char* sec, const double (*rows)[kC2kTpcSubbands], int count, KeyOf keyOf)
{
    for (int i = 0; i < count; ++i)
        c2kini::WriteReals(file, sec, keyOf(i).c_str(), rows[i], kC2kTpcSubbands, kC2kTpcDecimals);
}

// Level 2 at temperature 5 gives "Tx compensation pa gain pa level 2 temperature 5". Only
// version-1 sections use this key, and both numbers count from 0 there.
std::string PaGainLevelKey(int level, int temp)
{
    return "Tx compensation pa gain pa level " + std::to_string(level) + " temperature " + std::to_string(temp);
}

// Mode 0 with "pa gain" and 1 gives "Tx compensation pa gain pa high temperature 1". The number is
// printed as passed: version-1 callers pass the plain index, the older layout passes index plus
// one. The mode must be 0 to 2, as it indexes the name list unchecked.
std::string ModeTempKey(const char* what, int mode, int temp)
{
    return std::string("Tx compensation ") + what + " pa " + kModeNames[mode] + " temperature " + std::to_string(temp);
}

}  // namespace

// SStores is a complete type only in this source file, so the code that creates and destroys it
// has to stay here.
CC2kTpc::CC2kTpc() : m_stores(MakeZeroed<SStores>())
{
}

CC2kTpc::~CC2kTpc() = default;

// Hands out the band's two DC-DC records, one per air interface, or null for a band out of range.
// The pointer leads into the item's own store, so edits through it are what the next download or
// export uses, with no setter in between.
QUIL_C2K_TpcDcDcV1* CC2kTpc::GetPaBiasDataV3(int bandClass)
{
    if (bandClass < 0 || bandClass >= kC2kBands)
        return nullptr;
    return m_stores->dcdc[bandClass];
}

// Collects copies of the five records that the chip type 3 layout transfers. Neither the layout
// nor the band's valid flag is consulted, and a band out of range gives an empty value instead of
// an error.
C2kTpcDataV0 CC2kTpc::GetTpcDataV0(int bandClass) const
{
    C2kTpcDataV0 data{};
    if (bandClass < 0 || bandClass >= kC2kBands)
        return data;
    const SStores& s = *m_stores;
    data.pa = s.pa[bandClass];
    data.channelGainComp = s.subband[bandClass];
    data.tempPdComp = s.temp[bandClass];
    data.coupler = s.coupler[bandClass];
    data.couplerLossComp = s.pdSubband[bandClass];
    return data;
}

// Stores the page's edit without touching the band's valid flag. A band that was never uploaded or
// read from a file thus stays out of downloads and exports even after a Set. A band out of range
// is ignored.
void CC2kTpc::SetTpcDataV0(int bandClass, const C2kTpcDataV0& data)
{
    if (bandClass < 0 || bandClass >= kC2kBands)
        return;
    SStores& s = *m_stores;
    s.pa[bandClass] = data.pa;
    s.subband[bandClass] = data.channelGainComp;
    s.temp[bandClass] = data.tempPdComp;
    s.coupler[bandClass] = data.coupler;
    s.pdSubband[bandClass] = data.couplerLossComp;
}

// Collects the records of the older layout, despite the V1 in the name; the version-1 target's
// records come from GetTxDataV3. The PA settings and the coupler loss are the same store entries
// that GetTpcDataV0 returns, so a change through either setter shows in both.
C2kTpcDataV1 CC2kTpc::GetTpcDataV1(int bandClass) const
{
    C2kTpcDataV1 data{};
    if (bandClass < 0 || bandClass >= kC2kBands)
        return data;
    const SStores& s = *m_stores;
    data.pa = s.pa[bandClass];
    data.coupler = s.coupler[bandClass];
    for (int air = 0; air < 2; ++air) {
        // The last index of comp is 0 for PA gain and 1 for the power detector. The setter below
        // and the transfer loop use the same order.
        data.paGainComp[air] = s.comp[bandClass][air][0];
        data.pdComp[air] = s.comp[bandClass][air][1];
    }
    return data;
}

// Mirrors GetTpcDataV1 and, like SetTpcDataV0, changes data only and never the band's valid flag.
void CC2kTpc::SetTpcDataV1(int bandClass, const C2kTpcDataV1& data)
{
    if (bandClass < 0 || bandClass >= kC2kBands)
        return;
    SStores& s = *m_stores;
    s.pa[bandClass] = data.pa;
    s.coupler[bandClass] = data.coupler;
    for (int air = 0; air < 2; ++air) {
        s.comp[bandClass][air][0] = data.paGainComp[air];
        s.comp[bandClass][air][1] = data.pdComp[air];
    }
}

// Returns the band's two version-1 records as a pointer into the store, null for a band out of
// range. What is written through it takes effect at once and without any check.
QUIL_C2K_TpcV1* CC2kTpc::GetTxDataV3(int bandClass)
{
    if (bandClass < 0 || bandClass >= kC2kBands)
        return nullptr;
    return m_stores->v1[bandClass];
}

// Version 1 is tested first, so the chip type decides only for the remaining targets. Each
// operation asks once and passes the answer down, which keeps all bands of one run in the same
// layout.
CC2kTpc::ELayout CC2kTpc::Layout() const
{
    if (m_c2kCap.IsCapabilityV1())
        return ELayout::V1;
    return m_c2kCap.IsRfChipType3() ? ELayout::ChipType3 : ELayout::Older;
}

// The range test stands before the array access, so any number may be passed; outside the range
// the answer is simply false.
bool CC2kTpc::IsBandValid(int bandClass) const
{
    return bandClass >= 0 && bandClass < kC2kBands && m_bandValid[bandClass];
}

// Names the one section whose presence stands for the whole band in the file. Both version 1 and
// the older layout look for the EVDO section, so a band with only its other air interface's
// section counts as missing. In the older layout this section also holds the PA settings.
QByteArray CC2kTpc::ProbeSection(ELayout layout, int bandClass) const
{
    return c2kini::Section(bandClass, layout == ELayout::ChipType3 ? "TX" : "TX EVDO");
}

bool CC2kTpc::IsAnyTpcSectionExist(TIniFile* file)
{
    if (file == nullptr)
        return false;
    const ELayout layout = Layout();
    // Sections of bands the target does not support are passed over. A file with nothing but such
    // bands is therefore reported as having no section.
    for (int band = 0; band < kC2kBands; ++band)
        if (m_c2kCap.IsBandSupported(band) && file->SectionExists(ProbeSection(layout, band).constData()))
            return true;
    return false;
}

// Reads or writes all records of one band and returns the library's raw result, 0 for success. It
// stops at the first failure, so later records are not requested; records that came in before it
// have already replaced the stored ones. Callers must set the valid flag only after a 0.
int CC2kTpc::TransferBand(ELayout layout, int bandClass, bool write)
{
    const QuilContext ctx = ConnectionContext();
    SStores& s = *m_stores;
    // Gives the block-based layouts one call for both directions, so the order of records is
    // written once and cannot differ between upload and download.
    const auto block = [&](int dataId, void* data, int size) {
        return write ? QuilCore_C2K_SetCalData(ctx, kC2kTimeoutMs, bandClass, dataId, data, size)
                     : QuilCore_C2K_GetCalData(ctx, kC2kTimeoutMs, bandClass, dataId, data, size);
    };
    int result = 0;
    switch (layout) {
    case ELayout::V1:
        for (int air = 0; air < 2 && result == 0; ++air)
            result = write ? QuilCore_C2K_SetTpcV1(ctx, kC2kTimeoutMs, 1, bandClass, air, &s.v1[bandClass][air])
                           : QuilCore_C2K_GetTpcV1(ctx, kC2kTimeoutMs, bandClass, air, &s.v1[bandClass][air]);
        // The DC-DC records follow only where the target has this capability. ReadBand and
        // WriteBand ask the same question before handling the HT and LT keys.
        if (result == 0 && m_c2kCap.CheckCapability()) {
            for (int air = 0; air < 2 && result == 0; ++air)
                result = write
                    ? QuilCore_C2K_SetTpcDcDcV1(ctx, kC2kTimeoutMs, 1, bandClass, air, &s.dcdc[bandClass][air])
                    : QuilCore_C2K_GetTpcDcDcV1(ctx, kC2kTimeoutMs, bandClass, air, &s.dcdc[bandClass][air]);
        }
        return result;
    case ELayout::ChipType3:
        result = block(QUIL_C2K_ID_CHIP3_PA_SETTINGS, &s.pa[bandClass], sizeof(QUIL_C2K_TpcPaSettings));
        if (result == 0)
            result = block(QUIL_C2K_ID_CHIP3_TX_SUBBAND, &s.subband[bandClass], sizeof(QUIL_C2K_TpcSubbandTable));
        if (result == 0)
            result = block(QUIL_C2K_ID_CHIP3_TX_TEMP, &s.temp[bandClass], sizeof(QUIL_C2K_TpcTempTable));
        if (result == 0)
            result = block(QUIL_C2K_ID_CHIP3_COUPLER, &s.coupler[bandClass], sizeof(QUIL_C2K_TpcCouplerLoss));
        if (result == 0)
            result = block(QUIL_C2K_ID_CHIP3_PD_SUBBAND, &s.pdSubband[bandClass], sizeof(QUIL_C2K_TpcPdSubbandTable));
        return result;
    case ELayout::Older: {
        result = block(QUIL_C2K_ID_PA_SETTINGS, &s.pa[bandClass], sizeof(QUIL_C2K_TpcPaSettings));
        if (result == 0)
            result = block(QUIL_C2K_ID_COUPLER, &s.coupler[bandClass], sizeof(QUIL_C2K_TpcCouplerLoss));
        // Data ids 26 to 29 in ascending order: EVDO PA gain, EVDO power detector, 1xRTT ...
        for (int id = QUIL_C2K_ID_EVDO_PA_GAIN_COMP; id <= QUIL_C2K_ID_1X_PD_COMP && result == 0; ++id) {
            // Finds the store slot from the id. Id 26 gives air 1 and kind 0, 27 gives air 1 and
            // kind 1, 28 gives air 0 and kind 0, 29 gives air 0 and kind 1. The loop and this
            // comparison rely on the four ids being consecutive, with the EVDO pair first.
            const int air = id <= QUIL_C2K_ID_EVDO_PD_COMP ? 1 : 0;
            const int kind = kCompIds[air][0] == id ? 0 : 1;
            result = block(id, &s.comp[bandClass][air][kind], sizeof(QUIL_C2K_TpcCompRecord));
        }
        return result;
    }
    }
    return result;
}

// Reads every supported band, clearing all band flags first so that none survives from earlier
// data. Each flag is set once its band has come through completely. When a band fails, the ones
// before it keep their flags, but the item as a whole is not marked valid.
int CC2kTpc::UploadFromFlash()
{
    BeginUpload();
    for (bool& flag : m_bandValid)
        flag = false;
    const ELayout layout = Layout();
    for (int band = 0; band < kC2kBands; ++band) {
        if (!m_c2kCap.IsBandSupported(band))
            continue;
        if (const int result = TransferBand(layout, band, false))
            return FailCommand(result);
        m_bandValid[band] = true;
    }
    m_isDataValid = true;
    return EQuilAppStatusCode_Success;
}

// Sends the bands that are both supported and flagged, and skips the rest without an error. A
// failure ends the run at once; bands sent before it are not taken back.
int CC2kTpc::DownloadToFlash()
{
    if (const int code = BeginDownload())
        return code;
    const ELayout layout = Layout();
    for (int band = 0; band < kC2kBands; ++band) {
        if (!m_c2kCap.IsBandSupported(band) || !m_bandValid[band])
            continue;
        if (const int result = TransferBand(layout, band, true))
            return FailCommand(result);
    }
    return EQuilAppStatusCode_Success;
}

// Reads one band's sections over its records. isHeld says whether these records are real data: if
// so, entries whose text equals their export keep their stored value; if not, the old contents are
// ignored. The caller has already found the probe section.
void CC2kTpc::ReadBand(TIniFile* file, ELayout layout, int bandClass, bool isHeld)
{
    SStores& s = *m_stores;
    if (layout == ELayout::V1) {
        const bool dcdc = m_c2kCap.CheckCapability();
        for (int air = 0; air < 2; ++air) {
            const QByteArray section = c2kini::Section(bandClass, (std::string("TX ") + kC2kAirNames[air]).c_str());
            const char* sec = section.constData();
            QUIL_C2K_TpcV1& r = s.v1[bandClass][air];
            // The held picture has to be taken before ToV1 changes the record. It is built either
            // way, but passed on only when the band really held data.
            SPaKeys held;
            FromV1(r, &held);
            SPaKeys keys;
            ReadPaKeys(file, sec, true, dcdc, &keys, &s.dcdc[bandClass][air], isHeld ? &held : nullptr);
            ToV1(keys, &r);
            // The subband limits fall back to 65535 here and in the older layout, but to 0 for
            // chip type 3.
            c2kini::ReadInts<std::uint16_t>(file, sec, kC2kUarfcnKey, kC2kUarfcnDefault, r.subbandMaxUarfcn,
                                            kC2kTpcSubbands, 65535);
            c2kini::ReadInts<std::int8_t>(file, sec, kC2kTempKey, kC2kZeros8, r.tempCelsius, kC2kTpcTemps, 0);
            for (int level = 0; level < kC2kTpcLevels; ++level)
                ReadRows(file, sec, r.paGainComp[level], kC2kTpcTemps, isHeld,
                         [&](int t) { return PaGainLevelKey(level, t); });
            for (int mode = 0; mode < kC2kTpcModes; ++mode)
                ReadRows(file, sec, r.pdComp[mode], kC2kTpcTemps, isHeld,
                         [&](int t) { return ModeTempKey("power detector", mode, t); });
        }
        return;
    }
    if (layout == ELayout::ChipType3) {
        const QByteArray section = ProbeSection(layout, bandClass);
        const char* sec = section.constData();
        SPaKeys held;
        FromBlock(s.pa[bandClass], s.coupler[bandClass], &held);
        SPaKeys keys;
        ReadPaKeys(file, sec, false, false, &keys, nullptr, isHeld ? &held : nullptr);
        ToBlock(keys, &s.pa[bandClass], &s.coupler[bandClass]);
        std::uint16_t uarfcn[kC2kTpcSubbands];
        // One list in the file serves two tables: each limit is stored in the subband table and in
        // the power detector table, which therefore agree after an import.
        c2kini::ReadInts<std::uint16_t>(file, sec, kC2kUarfcnKey, kC2kZeros16, uarfcn, kC2kTpcSubbands, 0);
        for (int sb = 0; sb < kC2kTpcSubbands; ++sb) {
            s.subband[bandClass].entries[sb].maxUarfcn = uarfcn[sb];
            s.pdSubband[bandClass].entries[sb].maxUarfcn = uarfcn[sb];
        }
        // The table is ordered by subband with a value per mode, the file by mode with a value per
        // subband. Each pass takes out one mode's column, reads its row over it and puts the
        // column back. The array must be filled first, since it also supplies the held values.
        for (int mode = 0; mode < kC2kTpcModes; ++mode) {
            double offsets[kC2kTpcSubbands];
            for (int sb = 0; sb < kC2kTpcSubbands; ++sb)
                offsets[sb] = s.subband[bandClass].entries[sb].powerOffset[mode];
            c2kini::ReadRealsOverHeld(file, sec,
                                      (std::string("Subband power offset dB, ") + kModeKeyNames[mode]).c_str(),
                                      kC2kZeros16, offsets, kC2kTpcSubbands, isHeld ? offsets : nullptr, kC2kTpcDecimals);
            for (int sb = 0; sb < kC2kTpcSubbands; ++sb)
                s.subband[bandClass].entries[sb].powerOffset[mode] = offsets[sb];
        }
        std::int8_t slopes[kC2kTpcTemps];
        c2kini::ReadInts<std::int8_t>(file, sec, "Temperature compensation slope", kC2kZeros8, slopes, kC2kTpcTemps, 0);
        for (int t = 0; t < kC2kTpcTemps; ++t)
            s.temp[bandClass].entries[t].slope = slopes[t];
        // The same column exchange for the temperature offsets, with a row per mode and a value
        // per temperature point.
        for (int mode = 0; mode < kC2kTpcModes; ++mode) {
            double offsets[kC2kTpcTemps];
            for (int t = 0; t < kC2kTpcTemps; ++t)
                offsets[t] = s.temp[bandClass].entries[t].offset[mode];
            c2kini::ReadRealsOverHeld(file, sec,
                                      (std::string("Temperature compensation offset dB, ") + kModeKeyNames[mode]).c_str(),
                                      kC2kZeros8, offsets, kC2kTpcTemps, isHeld ? offsets : nullptr, kC2kTpcDecimals);
            for (int t = 0; t < kC2kTpcTemps; ++t)
                s.temp[bandClass].entries[t].offset[mode] = offsets[t];
        }
        // The power detector offset has no mode, so a single row is enough. It is gathered first
        // for the same reason as the columns above.
        double pd[kC2kTpcSubbands];
        for (int sb = 0; sb < kC2kTpcSubbands; ++sb)
            pd[sb] = s.pdSubband[bandClass].entries[sb].powerOffset;
        c2kini::ReadRealsOverHeld(file, sec, "Power detector subband power offset dB", kC2kZeros16, pd, kC2kTpcSubbands,
                                  isHeld ? pd : nullptr, kC2kTpcDecimals);
        for (int sb = 0; sb < kC2kTpcSubbands; ++sb)
            s.pdSubband[bandClass].entries[sb].powerOffset = pd[sb];
        return;
    }
    // Older: the PA settings live in the EVDO section; each air interface's section holds its
    // two compensation records, whose subband and temperature lists are one pair of keys.
    {
        // Scoped on its own because the PA settings exist once per band, not once per air
        // interface. The loop below opens the sections again for the compensation records.
        const QByteArray section = ProbeSection(layout, bandClass);
        SPaKeys held;
        FromBlock(s.pa[bandClass], s.coupler[bandClass], &held);
        SPaKeys keys;
        ReadPaKeys(file, section.constData(), false, false, &keys, nullptr, isHeld ? &held : nullptr);
        ToBlock(keys, &s.pa[bandClass], &s.coupler[bandClass]);
    }
    for (int air = 0; air < 2; ++air) {
        const QByteArray section = c2kini::Section(bandClass, (std::string("TX ") + kC2kAirNames[air]).c_str());
        const char* sec = section.constData();
        QUIL_C2K_TpcCompRecord& gain = s.comp[bandClass][air][0];
        QUIL_C2K_TpcCompRecord& pd = s.comp[bandClass][air][1];
        c2kini::ReadInts<std::uint16_t>(file, sec, kC2kUarfcnKey, kC2kUarfcnDefault, gain.subbandMaxUarfcn,
                                        kC2kTpcSubbands, 65535);
        c2kini::ReadInts<std::int8_t>(file, sec, kC2kTempKey, kC2kZeros8, gain.tempCelsius, kC2kTpcTemps, 0);
        // The two lists are read into the PA gain record and copied, so both records share the
        // same limits and temperatures after an import, whatever the power detector record had
        // before.
        std::memcpy(pd.subbandMaxUarfcn, gain.subbandMaxUarfcn, sizeof(pd.subbandMaxUarfcn));
        std::memcpy(pd.tempCelsius, gain.tempCelsius, sizeof(pd.tempCelsius));
        // Temperature points count from 1 in these keys.
        for (int mode = 0; mode < kC2kTpcModes; ++mode) {
            ReadRows(file, sec, gain.comp[mode], kC2kTpcTemps, isHeld,
                     [&](int t) { return ModeTempKey("pa gain", mode, t + 1); });
            ReadRows(file, sec, pd.comp[mode], kC2kTpcTemps, isHeld,
                     [&](int t) { return ModeTempKey("power detector", mode, t + 1); });
        }
    }
}

// Writes one band in the shape ReadBand expects. Sections, key texts and the first temperature
// number have to be changed in both together.
void CC2kTpc::WriteBand(TIniFile* file, ELayout layout, int bandClass)
{
    const SStores& s = *m_stores;
    if (layout == ELayout::V1) {
        const bool dcdc = m_c2kCap.CheckCapability();
        for (int air = 0; air < 2; ++air) {
            const QByteArray section = c2kini::Section(bandClass, (std::string("TX ") + kC2kAirNames[air]).c_str());
            const char* sec = section.constData();
            const QUIL_C2K_TpcV1& r = s.v1[bandClass][air];
            SPaKeys keys;
            FromV1(r, &keys);
            WritePaKeys(file, sec, true, dcdc, keys, &s.dcdc[bandClass][air]);
            c2kini::WriteInts(file, sec, kC2kUarfcnKey, r.subbandMaxUarfcn, kC2kTpcSubbands);
            c2kini::WriteInts(file, sec, kC2kTempKey, r.tempCelsius, kC2kTpcTemps);
            for (int level = 0; level < kC2kTpcLevels; ++level)
                WriteRows(file, sec, r.paGainComp[level], kC2kTpcTemps,
                          [&](int t) { return PaGainLevelKey(level, t); });
            for (int mode = 0; mode < kC2kTpcModes; ++mode)
                WriteRows(file, sec, r.pdComp[mode], kC2kTpcTemps,
                          [&](int t) { return ModeTempKey("power detector", mode, t); });
        }
        return;
    }
    if (layout == ELayout::ChipType3) {
        const QByteArray section = ProbeSection(layout, bandClass);
        const char* sec = section.constData();
        SPaKeys keys;
        FromBlock(s.pa[bandClass], s.coupler[bandClass], &keys);
        WritePaKeys(file, sec, false, false, keys, nullptr);
        std::uint16_t uarfcn[kC2kTpcSubbands];
        // The limits come from the subband table alone, as the file has one list for both tables.
        for (int sb = 0; sb < kC2kTpcSubbands; ++sb)
            uarfcn[sb] = s.subband[bandClass].entries[sb].maxUarfcn;
        c2kini::WriteInts(file, sec, kC2kUarfcnKey, uarfcn, kC2kTpcSubbands);
        for (int mode = 0; mode < kC2kTpcModes; ++mode) {
            // Turns the per-subband entries into one row per mode, the reverse of the column
            // exchange in ReadBand.
            double offsets[kC2kTpcSubbands];
            for (int sb = 0; sb < kC2kTpcSubbands; ++sb)
                offsets[sb] = s.subband[bandClass].entries[sb].powerOffset[mode];
            c2kini::WriteReals(file, sec, (std::string("Subband power offset dB, ") + kModeKeyNames[mode]).c_str(),
                               offsets, kC2kTpcSubbands, kC2kTpcDecimals);
        }
        std::int8_t slopes[kC2kTpcTemps];
        for (int t = 0; t < kC2kTpcTemps; ++t)
            slopes[t] = s.temp[bandClass].entries[t].slope;
        c2kini::WriteInts(file, sec, "Temperature compensation slope", slopes, kC2kTpcTemps);
        for (int mode = 0; mode < kC2kTpcModes; ++mode) {
            double offsets[kC2kTpcTemps];
            for (int t = 0; t < kC2kTpcTemps; ++t)
                offsets[t] = s.temp[bandClass].entries[t].offset[mode];
            c2kini::WriteReals(file, sec,
                               (std::string("Temperature compensation offset dB, ") + kModeKeyNames[mode]).c_str(),
                               offsets, kC2kTpcTemps, kC2kTpcDecimals);
        }
        double pd[kC2kTpcSubbands];
        for (int sb = 0; sb < kC2kTpcSubbands; ++sb)
            pd[sb] = s.pdSubband[bandClass].entries[sb].powerOffset;
        c2kini::WriteReals(file, sec, "Power detector subband power offset dB", pd, kC2kTpcSubbands, kC2kTpcDecimals);
        return;
    }
    {
        const QByteArray section = ProbeSection(layout, bandClass);
        SPaKeys keys;
        FromBlock(s.pa[bandClass], s.coupler[bandClass], &keys);
        WritePaKeys(file, section.constData(), false, false, keys, nullptr);
    }
    for (int air = 0; air < 2; ++air) {
        const QByteArray section = c2kini::Section(bandClass, (std::string("TX ") + kC2kAirNames[air]).c_str());
        const char* sec = section.constData();
        // The order matters because both records write the same two list keys, while their
        // compensation rows have separate keys and do not collide.
        for (int kind = 0; kind < 2; ++kind) {
            // The power-detector record's lists are written last and stand.
            const QUIL_C2K_TpcCompRecord& r = s.comp[bandClass][air][kind];
            c2kini::WriteInts(file, sec, kC2kUarfcnKey, r.subbandMaxUarfcn, kC2kTpcSubbands);
            c2kini::WriteInts(file, sec, kC2kTempKey, r.tempCelsius, kC2kTpcTemps);
            for (int mode = 0; mode < kC2kTpcModes; ++mode)
                WriteRows(file, sec, r.comp[mode], kC2kTpcTemps,
                          [&](int t) { return ModeTempKey(kind == 0 ? "pa gain" : "power detector", mode, t + 1); });
        }
    }
}

// Lays a file over the held data band by band. All flags are cleared first, and their old state is
// kept in held, both to tell ReadBand what it may preserve and to restore it on a refusal. After a
// success only the bands found in the file are flagged.
int CC2kTpc::ReadFromFile(TIniFile* file)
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
    const ELayout layout = Layout();
    // This check comes before the loop so that a file without a usable section can still be
    // refused with nothing changed. It also ensures that at least one band is read before the item
    // is marked valid.
    if (!IsAnyTpcSectionExist(file))
        return refuse(EQuilAppStatusCode_File_SectionNonExist);
    for (int band = 0; band < kC2kBands; ++band) {
        if (!m_c2kCap.IsBandSupported(band))
            continue;
        // A supported band without its section is reported and skipped, not treated as a failure.
        // Its flag stays cleared, so its old records remain in the store but are neither exported
        // nor downloaded.
        if (!file->SectionExists(ProbeSection(layout, band).constData())) {
            CC2kFileValueCheck::MissingSection(ProbeSection(layout, band).constData());
            continue;
        }
        // The band's earlier flag is passed, not the current one, which is false at this point for
        // every band still to be read.
        ReadBand(file, layout, band, held[band]);
        m_bandValid[band] = true;
    }
    m_isDataValid = true;
    return EQuilAppStatusCode_Success;
}

int CC2kTpc::WriteToFile(TIniFile* file)
{
    if (const int code = BeginWrite(file))
        return code;
    // Nothing read or loaded (or a failed Import cleared it): no empty file as if it held data.
    bool isAnyBand = false;
    for (int band = 0; band < kC2kBands; ++band)
        isAnyBand = isAnyBand || (m_c2kCap.IsBandSupported(band) && m_bandValid[band]);
    // Refuses only when no supported band is flagged and the item is not valid either. One flagged
    // band is enough to export, so the bands that arrived before a failed upload stopped can still
    // be written.
    if (!isAnyBand && !m_isDataValid)
        return RefuseInvalidData();
    const ELayout layout = Layout();
    for (int band = 0; band < kC2kBands; ++band) {
        // Bands without data are left out of the file altogether, so a later import reports them
        // as missing and does not take zeros for calibration.
        if (m_c2kCap.IsBandSupported(band) && m_bandValid[band])
            WriteBand(file, layout, band);
    }
    return EQuilAppStatusCode_Success;
}
