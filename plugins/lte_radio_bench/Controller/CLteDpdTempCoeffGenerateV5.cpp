#include "Controller/CLteDpdTempCoeffGenerateV5.h"

#include <algorithm>

#include "capability/CLteCapability.h"
#include "common/QuilErrorCode.h"
#include "common/TIniFile.h"
#include "items/lte/LteItemTexts.h"
#include "items/multirat/MultiRatItemTexts.h"

using namespace lte_temp_coeff;

namespace {

constexpr int kGainPosition = 3;  // the fourth PA section's gain

bool CapabilityDpdRoutes(std::vector<CLteDpdTempCoeffGenerateV5::SDpdRoute>* out)
{
    out->clear();
    std::vector<SLteRouteTableEntry> table(static_cast<std::size_t>(kLteRouteTableCapacity));
    int count = 0;
    if (!CLteCapability().GetDpdRouteTableV5(&count, table.data()))
        return false;
    for (int i = 0; i < std::min(count, kLteRouteTableCapacity); ++i) {
        const SLteRouteTableEntry& e = table[std::size_t(i)];
        // The position in the band's primary group is the CA index + 1; 255: a single route.
        out->push_back({e.band, e.routeId, e.kind, e.position == 255 ? 0 : e.position});
    }
    return true;
}

}  // namespace

CLteDpdTempCoeffGenerateV5::CLteDpdTempCoeffGenerateV5() : CLteDpdTempCoeffGenerateV5(CapabilityDpdRoutes) {}

CLteDpdTempCoeffGenerateV5::CLteDpdTempCoeffGenerateV5(Source source) : m_source(std::move(source)) {}

QByteArray CLteDpdTempCoeffGenerateV5::Section(int band, int type, int caIndex)
{
    const int kind = type != 0 ? 2 : 0;
    return caIndex == 0 ? QString::asprintf(multirat_texts::kLteDpdSections[kind], band).toLatin1()
                        : QString::asprintf(multirat_texts::kLteDpdCaSections[kind], band, caIndex - 1).toLatin1();
}

bool CLteDpdTempCoeffGenerateV5::BuildDpdBandTable(std::vector<SRow>* rows)
{
    rows->clear();
    m_routeBands.clear();
    std::vector<SDpdRoute> entries;
    if (!m_source || !m_source(&entries)) {
        m_message = QStringLiteral("Failed to get Dpd capbility.");
        return false;
    }
    if (entries.empty()) {
        m_message = QStringLiteral("There is no any DPD route info.(DPD route count = 0 )");
        return false;
    }
    for (const SDpdRoute& e : entries) {
        auto row = std::find_if(rows->begin(), rows->end(), [&e](const SRow& r) { return r.band == e.band; });
        if (row == rows->end()) {
            if (int(rows->size()) == kBandRows) {
                m_message = QStringLiteral("Total Dpd support band number is over limitation(25): ") +
                            QString::number(kBandRows);
                return false;
            }
            rows->push_back({e.band, {}});
            m_routeBands.append(QString::number(e.band));
            row = rows->end() - 1;
        }
        if (int(row->routes.size()) < kRoutesPerRow)
            row->routes.push_back(e);
        else
            qCWarning(lcLteTempCoeff) << "DPD band table: band" << e.band << "route" << e.route << "beyond"
                                      << kRoutesPerRow << "routes is ignored";
    }
    return true;
}

int CLteDpdTempCoeffGenerateV5::GetDpdSupportBand(TIniFile* target, TIniFile* adcFiles[kAdcFiles], QStringList* bands)
{
    qCDebug(lcLteTempCoeff) << "CLteDpdTempCoeffGenerateV5::GetDpdSupportBand";
    m_message.clear();
    bands->clear();
    m_bands.clear();
    std::vector<SRow> rows;
    if (!BuildDpdBandTable(&rows))
        return EQuilAppStatusCode_Target_RfCapabilityProblem;
    for (const SRow& row : rows) {
        if (row.band == 0 || !m_routeBands.contains(QString::number(row.band)))
            continue;
        bool isSupported = true;
        for (const SDpdRoute& route : row.routes) {
            const ESection s =
                CheckSection(target, adcFiles, row.band, Section(row.band, route.type, route.caIndex), &m_message);
            if (s == ESection::Inconsistent) {
                bands->clear();
                return EQuilAppStatusCode_File_OperationProblem;
            }
            isSupported = isSupported && s == ESection::Fine;
        }
        if (isSupported)
            bands->append(QString::number(row.band));
    }
    m_bands = *bands;
    qCDebug(lcLteTempCoeff).noquote() << "iCLteDpdTempCoeffGenerateV5::GetDpdSupportBand Band:" << *bands;
    return EQuilAppStatusCode_Success;
}

bool CLteDpdTempCoeffGenerateV5::CalculatePaGainOffsets(TIniFile* adcFiles[kAdcFiles], const QByteArray& section)
{
    m_message.clear();
    std::fill(std::begin(m_offset), std::end(m_offset), 0.0f);
    const auto fourthGain = [&](int i, float* gain) {
        std::vector<float> gains;
        if (!ReadNumbers(adcFiles[i], AdcLabel(i), section, lte_texts::kPaGainKey, kDefaultGains, kPaSections, true,
                         &gains, &m_message))
            return false;
        if (gains.size() <= std::size_t(kGainPosition)) {
            m_message = QStringLiteral("The list [%1] under the section[%2] in the %3 file holds %4 values, no 4th pa gain.")
                            .arg(QLatin1String(lte_texts::kPaGainKey), QString::fromLatin1(section), AdcLabel(i))
                            .arg(gains.size());
            return false;
        }
        *gain = gains[std::size_t(kGainPosition)];
        return true;
    };
    float g3 = 0.0f;
    if (!fourthGain(kReferenceAdc, &g3))
        return false;
    if (!(g3 > 0.0f) && !(g3 < 0.0f)) {
        m_message = QString::fromLatin1(section) + QStringLiteral(": [Pa control pa gain] 4th pa gain for ADC3 is ZERO!");
        return false;
    }
    qCDebug(lcLteTempCoeff) << "OK value" << g3;
    for (int i = 0; i < kAdcFiles; ++i) {
        float gi = 0.0f;
        if (!fourthGain(i, &gi))
            return false;
        if (!(gi > 0.0f) && !(gi < 0.0f)) {
            m_message = QString::fromLatin1(section) + QStringLiteral(": [a control pa gain] 4th pa gain for ADC") +
                        QString::number(i) + QStringLiteral(" is ZERO!");
            return false;
        }
        m_offset[i] = gi - g3;
        qCDebug(lcLteTempCoeff).noquote() << "PA Gain Middle Channel, ADC[" << i << "] High: " << m_offset[i];
    }
    return true;
}

bool CLteDpdTempCoeffGenerateV5::CalculatePaGain(TIniFile* adcFiles[kAdcFiles], TIniFile* target,
                                                 const QByteArray& section)
{
    if (!CalculatePaGainOffsets(adcFiles, section))
        return false;
    const char* const key = lte_texts::kPaGainCompKeys[0];
    std::vector<float> reference;
    if (!ReadNumbers(adcFiles[kReferenceAdc], AdcLabel(kReferenceAdc), section, Key(key, kReadStep), kDefaultComp,
                     kCompValues, false, &reference, &m_message))
        return false;
    for (int i = 0; i < kAdcFiles; ++i) {
        std::vector<float> list;
        if (!ReadNumbers(adcFiles[i], AdcLabel(i), section, Key(key, kReadStep), kDefaultComp, kCompValues, false, &list,
                         &m_message))
            return false;
        std::vector<float> out(static_cast<std::size_t>(kCompValues));
        for (std::size_t j = 0; j < out.size(); ++j) {
            const float difference = list[j] - reference[j];
            out[j] = difference + m_offset[i];
        }
        const QByteArray written = Key(key, i + 1);
        const std::string text = FormatList(out);
        if (target == nullptr || !target->WriteString(section.constData(), written.constData(), text.c_str())) {
            m_message = QStringLiteral("Cannot write [%1] under the section[%2] of the target file.")
                            .arg(QString::fromLatin1(written), QString::fromLatin1(section));
            return false;
        }
        qCDebug(lcLteTempCoeff).noquote() << written << QString::fromStdString(text);
    }
    qCDebug(lcLteTempCoeff) << "CalculatePaGain --- Done";
    return true;
}

bool CLteDpdTempCoeffGenerateV5::GetDpdTempCoefficent(TIniFile* adcFiles[kAdcFiles], TIniFile* target)
{
    qCDebug(lcLteTempCoeff) << "CLteDpdTempCoeffGenerateV5::GetDpdTempCoefficent";
    std::vector<SRow> rows;
    if (!BuildDpdBandTable(&rows))
        return false;
    for (const QString& band : m_bands) {
        const auto row = std::find_if(rows.begin(), rows.end(), [&band](const SRow& r) { return r.band == band.toInt(); });
        const int index = row == rows.end() ? -1 : int(row - rows.begin());
        qCDebug(lcLteTempCoeff).noquote() << "Tx Temp Coefficent --- band: " + band + " idx " + QString::number(index);
        if (index < 0) {
            m_message = QStringLiteral("Get Band") + band + QStringLiteral(" route Info failed.");
            return false;
        }
        for (const SDpdRoute& route : row->routes) {
            const QByteArray section = Section(row->band, route.type, route.caIndex);
            qCDebug(lcLteTempCoeff).noquote() << "[DPD PA flow]" << section;
            if (!CalculatePaGain(adcFiles, target, section))
                return false;
        }
    }
    return true;
}

int CLteDpdTempCoeffGenerateV5::Generate(TIniFile* adcFiles[kAdcFiles], TIniFile* target)
{
    return GetDpdTempCoefficent(adcFiles, target) ? 0 : 1;
}
