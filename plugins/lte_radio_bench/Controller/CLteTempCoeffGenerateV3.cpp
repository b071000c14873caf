/*
 * Turns the calibration lists of the ADC files into temperature offsets against one reference file
 * and writes them to the target file. The work has two steps that share state: the support step
 * finds the bands whose sections the files hold and remembers them, and the generation then
 * handles only those bands, so the support step must come first. Both steps rebuild the band
 * table, rows of a band with its routes, from the capability source. A TX section gets a PA pass
 * and then a PD pass; an RX section gets one averaged offset per file. Failure texts are left in
 * m_message.
 */
#include "Controller/CLteTempCoeffGenerateV3.h"

#include <algorithm>

#include "capability/CLteCapability.h"
#include "common/QuilErrorCode.h"
#include "common/TIniFile.h"
#include "items/lte/LteItemTexts.h"
#include "items/lte/LteRouteSections.h"

using namespace lte_temp_coeff;

namespace {

const char* const kModeNames[3] = {"High", "Middle", "Low"};
const char kModeLetters[3] = {'H', 'M', 'L'};
// The three texts differ in their blanks around "file".
const char* const kModeFileTexts[3] = {" file \n Pa control pa mode = ", "file\n Pa control pa mode = ",
                                       " file\n Pa control pa mode = "};
// Used when a file has no mode list. It names high mode only, so the search for the middle mode
// then finds nothing and the PA calculation ends with a message.
const char* const kDefaultModes = "H,H,H,H,H,H,H,H";
const char* const kDefaultRx = "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0";
constexpr int kRxModes = 7;
constexpr int kNonNccaValues = kRxModes * kCompValues;                                // 105
// Must match the lists SumRxLoss adds up for NCCA: 2 * 7 partial lists and 2 * 7 * 7 gbg lists
// make 112 lists of 15 values, 1680 in all.
constexpr int kNccaValues = (2 * kRxModes + 2 * kRxModes * kRxModes) * kCompValues;  // 1680

// Gives the last PA section that uses a mode, or -1 when none does. For H,H,H,M,M,L,L,L the
// results are 2 for H, 4 for M and 7 for L.
int LastPosition(const std::vector<char>& modes, char letter)
{
    for (int i = int(modes.size()) - 1; i >= 0; --i)
        if (modes[std::size_t(i)] == letter)
            return i;
    return -1;
}

// The capability flags are indexed by band slot, so each set slot is translated to its band
// number. On failure the list is empty and the caller must go by the return value.
bool SupportBandsOfCapability(std::vector<int>* bands)
{
    bands->clear();
    CLteCapability cap;
    bool flags[CLteCapability::kBandSlots] = {};
    if (!cap.GetSupportBands(flags))
        return false;
    for (int i = 0; i < CLteCapability::kBandSlots; ++i)
        if (flags[i])
            bands->push_back(cap.GetBandByIndex(std::uint8_t(i)));
    return true;
}

// Builds the three callbacks that feed the tables. They hold no capability object but create one
// per call, so a table built later reflects the capability at that time. Tests or derived
// generations can hand in other callbacks through the constructor instead.
CLteTempCoeffGenerateV3::SSource CapabilitySource(bool v5)
{
    CLteTempCoeffGenerateV3::SSource s;
    s.txRoutes = [](std::vector<CLteTempCoeffGenerateV3::STxRoute>* out) {
        out->clear();
        std::vector<SLteTxCaRouteInfo> entries(static_cast<std::size_t>(kLteTxCaV2Capacity));
        int count = 0;
        if (!CLteCapability().GetTxCaCombinations(&count, entries.data(), 0))
            return false;
        // The reported count can be larger than the buffer, so the loop stops at whichever is
        // smaller.
        for (int i = 0; i < std::min(count, kLteTxCaV2Capacity); ++i) {
            const SLteTxCaRouteInfo& e = entries[std::size_t(i)];
            out->push_back({e.band, e.routeIndex, e.caIndexPlus1, e.kindMask});
        }
        return true;
    };
    s.rxRoutes = [v5](std::vector<CLteTempCoeffGenerateV3::SRxRoute>* out) {
        out->clear();
        int count = 0;
        // V5 and V3 differ only in the record type and its capacity; both are reduced to the same
        // route form, and the rest of the class does not see the difference.
        if (v5) {
            std::vector<SLteCaRouteInfoV5> entries(static_cast<std::size_t>(kLteCaRouteV5Capacity));
            if (!CLteCapability().GetCaBandCombinationsV5(&count, entries.data()))
                return false;
            for (int i = 0; i < std::min(count, kLteCaRouteV5Capacity); ++i) {
                const SLteCaRouteInfoV5& e = entries[std::size_t(i)];
                out->push_back({e.band, e.routeIndex, e.caIndex, e.routeType});
            }
            return true;
        }
        std::vector<SLteCaRouteInfoV3> entries(static_cast<std::size_t>(kLteCaRouteV3Capacity));
        if (!CLteCapability().GetCaBandCombinationsV3(&count, entries.data()))
            return false;
        for (int i = 0; i < std::min(count, kLteCaRouteV3Capacity); ++i) {
            const SLteCaRouteInfoV3& e = entries[std::size_t(i)];
            out->push_back({e.band, e.routeIndex, e.caIndex, e.routeType});
        }
        return true;
    };
    s.supportBands = SupportBandsOfCapability;
    return s;
}

}  // namespace

CLteTempCoeffGenerateV3::CLteTempCoeffGenerateV3() : CLteTempCoeffGenerateV3(CapabilitySourceOf(false)) {}

CLteTempCoeffGenerateV3::CLteTempCoeffGenerateV3(SSource source) : m_source(std::move(source)) {}

CLteTempCoeffGenerateV3::~CLteTempCoeffGenerateV3() = default;

CLteTempCoeffGenerateV3::SSource CLteTempCoeffGenerateV3::CapabilitySourceOf(bool v5)
{
    return CapabilitySource(v5);
}

QByteArray CLteTempCoeffGenerateV3::TxSection(int band, int kind, int caIndex)
{
    return lte_route_sections::TpcRouteSection(band, kind, caIndex);
}

QByteArray CLteTempCoeffGenerateV3::RxSection(int band, int routeType, int caIndex)
{
    // The empty name tells callers that the route has no section; they have to test for it before
    // using the name.
    if (routeType != 1 && routeType != 2)
        return QByteArray();
    return lte_route_sections::RxLossSection(band, routeType, caIndex);
}

// Groups the source's entries into rows by comparing each with the last row only. The entries of a
// band must therefore stand together: bands 1,1,3,1 would give the rows 1, 3 and 1, and the
// generation looks up just the first row of a band.
bool CLteTempCoeffGenerateV3::BuildTxBandTable(std::vector<SRow<STxRoute>>* rows)
{
    rows->clear();
    std::vector<STxRoute> entries;
    // An unset callback is treated like a failed read; calling an empty std::function would throw.
    if (!m_source.txRoutes || !m_source.txRoutes(&entries)) {
        m_message = QStringLiteral("Failed to get L1 capbility.");
        return false;
    }
    if (entries.empty()) {
        m_message = QStringLiteral("There is no any TX route info.(TX route count = 0 )");
        return false;
    }
    // Routes beyond this width are dropped with a warning and the table still counts as built, so
    // they get neither a section check nor coefficients.
    const int room = Limits().txRoutesPerRow;
    for (const STxRoute& e : entries) {
        if (rows->empty() || rows->back().band != e.band) {
            if (int(rows->size()) == kBandRows) {
                qCWarning(lcLteTempCoeff) << ClassName() << "TX band table: bands beyond" << kBandRows << "are ignored";
                break;
            }
            rows->push_back({e.band, {}});
        }
        if (int(rows->back().routes.size()) < room)
            rows->back().routes.push_back(e);
        else
            qCWarning(lcLteTempCoeff) << ClassName() << "TX band table: band" << e.band << "route" << e.route
                                      << "beyond" << room << "routes is ignored";
    }
    return true;
}

// Unlike the TX table, this one searches all rows for the band, so the entries may come in any
// order: bands 1,3,1 give two rows, the first with two routes.
bool CLteTempCoeffGenerateV3::BuildRxBandTable(std::vector<SRow<SRxRoute>>* rows)
{
    rows->clear();
    std::vector<SRxRoute> entries;
    if (!m_source.rxRoutes || !m_source.rxRoutes(&entries)) {
        m_message = QStringLiteral("Failed to get L1 capbility.");
        return false;
    }
    if (entries.empty()) {
        m_message = QStringLiteral("There is no any TX route info.(TX route count = 0 )");
        return false;
    }
    const int room = Limits().rxRoutesPerRow;
    for (const SRxRoute& e : entries) {
        auto row = std::find_if(rows->begin(), rows->end(), [&e](const SRow<SRxRoute>& r) { return r.band == e.band; });
        if (row == rows->end()) {
            if (int(rows->size()) == kBandRows) {
                qCWarning(lcLteTempCoeff) << ClassName() << "RX band table: band" << e.band << "beyond" << kBandRows
                                          << "bands is ignored";
                // Goes on rather than stopping, because a later entry may still belong to a band
                // that already has its row.
                continue;
            }
            rows->push_back({e.band, {}});
            // The insertion may have moved the vector's storage, so the iterator is taken anew
            // before it is used below.
            row = rows->end() - 1;
        }
        if (int(row->routes.size()) < room)
            row->routes.push_back(e);
        else
            qCWarning(lcLteTempCoeff) << ClassName() << "RX band table: band" << e.band << "route" << e.route
                                      << "beyond" << room << "routes is ignored";
    }
    return true;
}

// When the support list could not be read, every band is refused. The support step then ends with
// success and an empty list.
bool CLteTempCoeffGenerateV3::IsCapabilitySupportBand(int band, const std::vector<int>& supported,
                                                      bool supportKnown) const
{
    return supportKnown && std::find(supported.begin(), supported.end(), band) != supported.end();
}

// Lists a band when each section its routes ask for is fine in the target and ADC files. The
// remembered list is emptied first and set only at the end, so after a failure the generation has
// no bands left from an earlier run.
int CLteTempCoeffGenerateV3::GetTxSupportBand(TIniFile* target, TIniFile* adcFiles[kAdcFiles], QStringList* bands)
{
    qCDebug(lcLteTempCoeff).noquote() << ClassName() + QStringLiteral("::GetTxSupportBand");
    m_message.clear();
    bands->clear();
    m_txBands.clear();
    std::vector<SRow<STxRoute>> rows;
    if (!BuildTxBandTable(&rows))
        return EQuilAppStatusCode_Target_RfCapabilityProblem;
    std::vector<int> supported;
    const bool known = m_source.supportBands && m_source.supportBands(&supported);
    for (const SRow<STxRoute>& row : rows) {
        // A row with band 0 ends the TX table; the RX counterpart only skips such a row and looks
        // at the rest.
        if (row.band == 0)
            break;
        if (!IsCapabilitySupportBand(row.band, supported, known))
            continue;
        bool isSupported = true;
        for (const STxRoute& route : row.routes)
            for (int kind = 0; kind < 4; ++kind) {
                // Each set bit of the mask asks for one section: a mask of 5 checks kinds 0 and 2.
                if ((route.kindMask & (1 << kind)) == 0)
                    continue;
                const ESection s = CheckSection(target, adcFiles, row.band, TxSection(row.band, kind, route.caIndex),
                                                &m_message);
                // One inconsistent section discards the whole result, including bands already
                // accepted, while a section that is merely not supported costs only its own band.
                if (s == ESection::Inconsistent) {
                    bands->clear();
                    return EQuilAppStatusCode_File_OperationProblem;
                }
                // The loop goes on after a band has failed, so an inconsistent section further on
                // is still found and reported.
                isSupported = isSupported && s == ESection::Fine;
            }
        if (isSupported)
            bands->append(QString::number(row.band));
    }
    m_txBands = *bands;
    qCDebug(lcLteTempCoeff).noquote() << ClassName() + QStringLiteral("::GetTxSupportBand TX Band:") << *bands;
    return EQuilAppStatusCode_Success;
}

// Follows the same course as the TX step with its own remembered list, so the two can run in
// either order. A single route of a type other than 1 or 2 is enough to leave its band out.
int CLteTempCoeffGenerateV3::GetRxSupportBand(TIniFile* target, TIniFile* adcFiles[kAdcFiles], QStringList* bands)
{
    qCDebug(lcLteTempCoeff).noquote() << ClassName() + QStringLiteral("::GetRxSupportBand");
    m_message.clear();
    bands->clear();
    m_rxBands.clear();
    std::vector<SRow<SRxRoute>> rows;
    if (!BuildRxBandTable(&rows))
        return EQuilAppStatusCode_Target_RfCapabilityProblem;
    std::vector<int> supported;
    const bool known = m_source.supportBands && m_source.supportBands(&supported);
    for (const SRow<SRxRoute>& row : rows) {
        if (row.band == 0 || !IsCapabilitySupportBand(row.band, supported, known))
            continue;
        bool isSupported = true;
        for (const SRxRoute& route : row.routes) {
            const QByteArray section = RxSection(row.band, route.routeType, route.caIndex);
            // A route of another type has no section: no file holds it.
            const ESection s = section.isEmpty() ? ESection::NotSupported
                                                 : CheckSection(target, adcFiles, row.band, section, &m_message);
            if (s == ESection::Inconsistent) {
                bands->clear();
                return EQuilAppStatusCode_File_OperationProblem;
            }
            isSupported = isSupported && s == ESection::Fine;
        }
        if (isSupported)
            bands->append(QString::number(row.band));
    }
    m_rxBands = *bands;
    qCDebug(lcLteTempCoeff).noquote() << ClassName() + QStringLiteral("::GetRxSupportBand RX Band:") << *bands;
    return EQuilAppStatusCode_Success;
}

// Works on the bands GetTxSupportBand remembered; with none remembered it writes nothing and
// returns true once the band table is built. It stops at the first failure, and what was written
// to the target before that stays there.
bool CLteTempCoeffGenerateV3::GetTxTempCoefficent(TIniFile* adcFiles[kAdcFiles], TIniFile* target)
{
    qCDebug(lcLteTempCoeff).noquote() << ClassName() + QStringLiteral("::GetTxTempCoefficent");
    std::vector<SRow<STxRoute>> rows;
    if (!BuildTxBandTable(&rows))
        return false;
    for (const QString& band : m_txBands) {
        const auto row = std::find_if(rows.begin(), rows.end(),
                                      [&band](const SRow<STxRoute>& r) { return r.band == band.toInt(); });
        const int index = row == rows.end() ? -1 : int(row - rows.begin());
        qCDebug(lcLteTempCoeff).noquote() << "Tx Temp Coefficent --- band: " + band + " idx " + QString::number(index);
        // The table is read anew here, so a band remembered earlier may no longer be in it; that
        // ends the generation instead of being passed over.
        if (index < 0) {
            m_message = QStringLiteral("Get Band") + band + QStringLiteral(" route Info failed.");
            return false;
        }
        for (const STxRoute& route : row->routes)
            for (int kind = 0; kind < 4; ++kind) {
                if ((route.kindMask & (1 << kind)) == 0)
                    continue;
                const QByteArray section = TxSection(row->band, kind, route.caIndex);
                qCDebug(lcLteTempCoeff).noquote() << "[TX PA flow]" << section;
                // PA and PD keep their offsets in separate members, and each pass computes its own
                // before it writes, so one does not depend on the other's result.
                if (!CalculatePaGain(adcFiles, target, section))
                    return false;
                qCDebug(lcLteTempCoeff).noquote() << "[TX PD flow]" << section;
                if (!CalculatePdGain(adcFiles, target, section))
                    return false;
            }
    }
    return true;
}

bool CLteTempCoeffGenerateV3::GetRxTempCoefficent(TIniFile* adcFiles[kAdcFiles], TIniFile* target)
{
    qCDebug(lcLteTempCoeff).noquote() << ClassName() + QStringLiteral("::GetRxTempCoefficent");
    std::vector<SRow<SRxRoute>> rows;
    if (!BuildRxBandTable(&rows))
        return false;
    for (const QString& band : m_rxBands) {
        const auto row = std::find_if(rows.begin(), rows.end(),
                                      [&band](const SRow<SRxRoute>& r) { return r.band == band.toInt(); });
        const int index = row == rows.end() ? -1 : int(row - rows.begin());
        qCDebug(lcLteTempCoeff).noquote() << "Rx Temp Coefficent --- band: " + band + " idx " + QString::number(index);
        if (index < 0) {
            m_message = QStringLiteral("Get Band") + band + QStringLiteral(" for rx route Info failed.");
            return false;
        }
        for (const SRxRoute& route : row->routes) {
            // The support step refuses bands with such a route, so this matters only if the route
            // table has changed since then.
            if (route.routeType != 1 && route.routeType != 2)
                continue;
            const QByteArray section = RxSection(row->band, route.routeType, route.caIndex);
            const bool ncca = route.routeType == 2;
            qCDebug(lcLteTempCoeff).noquote() << (ncca ? "[Rx NCCA flow]" : "[Rx Non NCCA flow]") << section;
            if (!CalculateRx(adcFiles, target, section, ncca))
                return false;
        }
    }
    return true;
}

// TX runs first, and a TX failure means that RX is not started. The result is just 0 or 1, not one
// of the status codes of the support steps; GetLastMessage-style detail is in m_message.
int CLteTempCoeffGenerateV3::Generate(TIniFile* adcFiles[kAdcFiles], TIniFile* target)
{
    // Through the virtual operations, so a derived generation's own steps run.
    if (GetTxTempCoefficent(adcFiles, target) && GetRxTempCoefficent(adcFiles, target))
        return 0;
    return 1;
}

// For each ADC file and each mode, stores the gain of the last PA section in that mode minus the
// same gain of the reference file. If high mode ends at position 1 here with 27.5 and at position
// 2 in the reference with 28.0, the offset is -0.5. The positions are searched in each file
// separately because the mode lists may differ.
bool CLteTempCoeffGenerateV3::CalculatePaGainOffsets(TIniFile* adcFiles[kAdcFiles], const QByteArray& section)
{
    m_message.clear();
    // The offsets are members shared by all sections, so they are cleared before each one; a
    // calculation that stops early then leaves no values of the previous section.
    for (auto& offsets : m_paGainOffset)
        std::fill(std::begin(offsets), std::end(offsets), 0.0);
    struct SPaControl {
        std::string modeText;
        std::vector<char> modes;
        std::vector<float> gains;
    };
    const auto read = [&](int i, SPaControl* pa) {
        TIniFile* file = adcFiles[i];
        pa->modeText = file != nullptr ? file->ReadString(section.constData(), lte_texts::kPaModeKey, kDefaultModes)
                                       : std::string(kDefaultModes);
        // There is room for more letters than PA sections, so an overlong list can be counted and
        // refused below with its real length.
        char letters[64] = {};
        // Without a file every PA section reads high mode, as its default says.
        const int n = file != nullptr ? file->ParseCharList(pa->modeText.c_str(), letters, 64) : kPaSections;
        if (file == nullptr)
            std::fill(letters, letters + kPaSections, 'H');
        if (n > kPaSections) {
            m_message = QStringLiteral("The list [%1] under the section[%2] in the %3 file holds %4 modes, at most %5 expected.")
                            .arg(QLatin1String(lte_texts::kPaModeKey), QString::fromLatin1(section), AdcLabel(i))
                            .arg(n)
                            .arg(kPaSections);
            return false;
        }
        pa->modes.assign(letters, letters + n);
        return ReadNumbers(file, AdcLabel(i), section, lte_texts::kPaGainKey, kDefaultGains, kPaSections, true,
                           &pa->gains, &m_message);
    };
    SPaControl reference;
    if (!read(kReferenceAdc, &reference))
        return false;
    for (int i = 0; i < kAdcFiles; ++i) {
        SPaControl pa;
        if (!read(i, &pa))
            return false;
        for (int m = 0; m < 3; ++m) {
            const int at3 = LastPosition(reference.modes, kModeLetters[m]);
            const int at = LastPosition(pa.modes, kModeLetters[m]);
            // All three modes must occur in both files. A list that has only H and L fails at the
            // middle mode, even if the high offset was already stored.
            if (at3 < 0 || at < 0) {
                m_message = QStringLiteral("It's without PA %1 mode data under the section[").arg(QLatin1String(kModeNames[m])) +
                            QString::fromLatin1(section) + QStringLiteral("] in ADC3 or ADC") + QString::number(i) +
                            QLatin1String(kModeFileTexts[m]) + QString::fromStdString(pa.modeText);
                return false;
            }
            // A mode beyond the gains listed would read a gain the file does not hold.
            const bool shortHere = std::size_t(at) >= pa.gains.size();
            if (shortHere || std::size_t(at3) >= reference.gains.size()) {
                m_message = QStringLiteral("The list [%1] under the section[%2] in the %3 file has no gain for its PA mode at position %4.")
                                .arg(QLatin1String(lte_texts::kPaGainKey), QString::fromLatin1(section),
                                     AdcLabel(shortHere ? i : kReferenceAdc))
                                .arg(shortHere ? at : at3);
                return false;
            }
            const float difference = pa.gains[std::size_t(at)] - reference.gains[std::size_t(at3)];
            m_paGainOffset[i][m] = difference;
        }
        qCDebug(lcLteTempCoeff).noquote() << "PA Gain Middle Channel, ADC[" << i << "] High: " << m_paGainOffset[i][0]
                                          << ",Mid: " << m_paGainOffset[i][1] << ", Low: " << m_paGainOffset[i][2];
    }
    return true;
}

// The PD offset is the difference between two coupler losses, one value per mode: 20.5 in a file
// against 20.0 in the reference gives 0.5. No PA mode list is involved, so the three keys are read
// directly.
bool CLteTempCoeffGenerateV3::CalculatePdGainOffsets(TIniFile* adcFiles[kAdcFiles], const QByteArray& section)
{
    m_message.clear();
    for (auto& offsets : m_pdGainOffset)
        std::fill(std::begin(offsets), std::end(offsets), 0.0);
    float reference[3] = {};
    for (int m = 0; m < 3; ++m) {
        std::vector<float> value;
        if (!ReadNumbers(adcFiles[kReferenceAdc], AdcLabel(kReferenceAdc), section, lte_texts::kCouplerLossKeys[m], "0",
                         1, false, &value, &m_message))
            return false;
        reference[m] = value[0];
    }
    for (int i = 0; i < kAdcFiles; ++i) {
        for (int m = 0; m < 3; ++m) {
            std::vector<float> value;
            if (!ReadNumbers(adcFiles[i], AdcLabel(i), section, lte_texts::kCouplerLossKeys[m], "0", 1, false, &value,
                             &m_message))
                return false;
            const float difference = value[0] - reference[m];
            m_pdGainOffset[i][m] = difference;
        }
        qCDebug(lcLteTempCoeff).noquote() << "PD Gain Middle Channel, ADC[" << i << "] High: " << m_pdGainOffset[i][0]
                                          << ",Mid: " << m_pdGainOffset[i][1] << ", Low: " << m_pdGainOffset[i][2];
    }
    return true;
}

// Writes one list per step and mode under the section, each value being the file's compensation
// minus the reference's, plus the offset of that file and mode. With 1.25 against 1.00 and an
// offset of -0.5 the result is -0.25. The reference file itself gives zeros. The offsets must have
// been calculated for this same section just before.
bool CLteTempCoeffGenerateV3::WriteCompensation(TIniFile* adcFiles[kAdcFiles], TIniFile* target,
                                                const QByteArray& section, const char* const keys[3],
                                                const double offsets[][3])
{
    // The reference lists are read before anything is written, so a fault in them leaves this
    // pass's keys in the target untouched.
    std::vector<float> reference[3];
    for (int m = 0; m < 3; ++m)
        if (!ReadNumbers(adcFiles[kReferenceAdc], AdcLabel(kReferenceAdc), section, Key(keys[m], kReadStep),
                         kDefaultComp, kCompValues, false, &reference[m], &m_message))
            return false;
    // Steps count from 1 and files from 0: step 1 takes file 0 and row 0 of the offsets. Every
    // file is read at the same kReadStep key; only the key written carries the step number.
    for (int step = 1; step <= kAdcFiles; ++step)
        for (int m = 0; m < 3; ++m) {
            std::vector<float> list;
            if (!ReadNumbers(adcFiles[step - 1], AdcLabel(step - 1), section, Key(keys[m], kReadStep), kDefaultComp,
                             kCompValues, false, &list, &m_message))
                return false;
            std::vector<float> out(static_cast<std::size_t>(kCompValues));
            for (std::size_t j = 0; j < out.size(); ++j) {
                // Indexing without a size test relies on ReadNumbers having delivered all
                // kCompValues numbers when it returned true. The difference is rounded to float
                // before the offset is added in double; merging the two lines could change the
                // last digits written.
                const float difference = list[j] - reference[m][j];
                out[j] = float(double(difference) + offsets[step - 1][m]);
            }
            const QByteArray key = Key(keys[m], step);
            const std::string text = FormatList(out);
            if (target == nullptr || !target->WriteString(section.constData(), key.constData(), text.c_str())) {
                m_message = QStringLiteral("Cannot write [%1] under the section[%2] of the target file.")
                                .arg(QString::fromLatin1(key), QString::fromLatin1(section));
                return false;
            }
            qCDebug(lcLteTempCoeff).noquote() << key << QString::fromStdString(text);
        }
    return true;
}

// The offsets have to be complete before the compensation is written, since WriteCompensation
// reads them from the member; the || keeps that order and skips the writing when the first part
// fails.
bool CLteTempCoeffGenerateV3::CalculatePaGain(TIniFile* adcFiles[kAdcFiles], TIniFile* target, const QByteArray& section)
{
    qCDebug(lcLteTempCoeff) << "CalculatePaGain --- Go";
    if (!CalculatePaGainOffsets(adcFiles, section) ||
        !WriteCompensation(adcFiles, target, section, lte_texts::kPaGainCompKeys, m_paGainOffset))
        return false;
    qCDebug(lcLteTempCoeff) << "CalculatePaGain --- Done";
    return true;
}

bool CLteTempCoeffGenerateV3::CalculatePdGain(TIniFile* adcFiles[kAdcFiles], TIniFile* target, const QByteArray& section)
{
    qCDebug(lcLteTempCoeff) << "CalculatePdGain";
    return CalculatePdGainOffsets(adcFiles, section) &&
           WriteCompensation(adcFiles, target, section, lte_texts::kPdCompKeys, m_pdGainOffset);
}

// Adds up every RX loss value of one file's section. The plain form reads 7 lists, one per mode;
// the NCCA form reads the lists of two paths, first the partial ones, then one for each pair of
// modes. The number of values read must equal the divisor CalculateRx uses. After a false return
// the sum is only partial.
bool CLteTempCoeffGenerateV3::SumRxLoss(TIniFile* file, int adc, const QByteArray& section, bool ncca, float* sum)
{
    *sum = 0.0f;
    const auto add = [&](const QByteArray& key) {
        std::vector<float> list;
        if (!ReadNumbers(file, AdcLabel(adc), section, key, kDefaultRx, kCompValues, false, &list, &m_message))
            return false;
        // The running sum is a float, so the order of the keys affects its rounding; the reference
        // and the other files go through the same order.
        for (float v : list)
            *sum = v + *sum;
        return true;
    };
    if (!ncca) {
        for (int mode = 0; mode < kRxModes; ++mode)
            if (!add(Key("RX loss hpm mode%d", mode)))
                return false;
        return true;
    }
    for (int path = 1; path <= 2; ++path)
        for (int mode = 0; mode < kRxModes; ++mode)
            if (!add(QString::asprintf("RX srx path%d partial on loss for hpm mode%d", path, mode).toLatin1()))
                return false;
    for (int path = 1; path <= 2; ++path)
        for (int a = 0; a < kRxModes; ++a)
            for (int b = 0; b < kRxModes; ++b)
                if (!add(QString::asprintf("RX srx path%d gbg loss for hpm mode%d,%d", path, a, b).toLatin1()))
                    return false;
    return true;
}

// Writes one list with an offset per ADC file: the file's mean loss minus the reference file's
// mean. With 105 values, a sum of 210 against 105 gives 2.0 - 1.0 = 1.0.
bool CLteTempCoeffGenerateV3::CalculateRx(TIniFile* adcFiles[kAdcFiles], TIniFile* target, const QByteArray& section,
                                          bool ncca)
{
    const char* tag = ncca ? "Rx NCCA" : "Rx Non NCCA";
    qCDebug(lcLteTempCoeff) << (ncca ? "CalculateRxNCCA" : "CalculateRxNonNCCA");
    const float divisor = ncca ? float(kNccaValues) : float(kNonNccaValues);
    float sum3 = 0.0f;
    if (!SumRxLoss(adcFiles[kReferenceAdc], kReferenceAdc, section, ncca, &sum3))
        return false;
    const float reference = sum3 / divisor;
    qCDebug(lcLteTempCoeff).noquote() << QStringLiteral("%1 AllDataSumAdc3: ").arg(QLatin1String(tag)) << sum3;
    std::vector<float> offsets(static_cast<std::size_t>(kAdcFiles));
    // The reference file is summed again in its turn and comes out as 0, which keeps the position
    // in the list equal to the file index.
    for (int i = 0; i < kAdcFiles; ++i) {
        float sum = 0.0f;
        if (!SumRxLoss(adcFiles[i], i, section, ncca, &sum))
            return false;
        qCDebug(lcLteTempCoeff).noquote() << QStringLiteral("%1, ADC[%2] AllDataSum").arg(QLatin1String(tag)).arg(i) << sum;
        offsets[std::size_t(i)] = sum / divisor - reference;
        qCDebug(lcLteTempCoeff).noquote() << QStringLiteral("%1, ADC[%2] Final answer").arg(QLatin1String(tag)).arg(i)
                                          << offsets[std::size_t(i)];
    }
    const std::string text = FormatList(offsets);
    // The key is written once, after all files have been summed, so a file that cannot be read
    // leaves the section's earlier entry in place.
    if (target == nullptr || !target->WriteString(section.constData(), "Temperature Offset", text.c_str())) {
        m_message = QStringLiteral("Cannot write [Temperature Offset] under the section[%1] of the target file.")
                        .arg(QString::fromLatin1(section));
        return false;
    }
    qCDebug(lcLteTempCoeff).noquote() << "Temperature Offset" << QString::fromStdString(text);
    return true;
}
