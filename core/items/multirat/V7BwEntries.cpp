#include "items/multirat/V7BwEntries.h"

#include "common/TIniFile.h"
#include "common/ValueListConversions.h"
#include "items/common/SRfCapabilitySet.h"
#include "items/lte/LteItemValues.h"

namespace v7_bw {

QString TooManyEntriesMessage(int count)
{
    return QStringLiteral("The BW info lists %1 entries; at most %2 are supported.").arg(count).arg(QUIL_V7_BW_CAP_ENTRIES);
}

QString TooManySlotsMessage(int band, int compRoute, int slotCount)
{
    return QStringLiteral("The BW info of band %1 route %2 lists %3 BWs; at most %4 are supported.")
        .arg(band)
        .arg(compRoute)
        .arg(slotCount)
        .arg(QUIL_V7_BW_SLOTS);
}

QString TooManyBlocksMessage(int band, int compRoute, std::uint32_t bwValue, int blocks, int maxBlocks)
{
    return QStringLiteral("The BW info of band %1 route %2 BW %3 lists %4 blocks; at most %5 fit one transfer.")
        .arg(band)
        .arg(compRoute)
        .arg(bwValue)
        .arg(blocks)
        .arg(maxBlocks);
}

QString TooManyEmptySlotsMessage(int count)
{
    return QStringLiteral("The BW info lists more than %1 BWs without blocks (%2 so far); they do not fit one transfer.")
        .arg(kMaxZeroBlockEntries)
        .arg(count);
}

QString BoundedText(const char* text, std::size_t size)
{
    std::size_t length = 0;
    while (length < size && text[length] != '\0')
        ++length;
    return QString::fromUtf8(text, static_cast<int>(length));
}

std::string Key(const char* format, int a, int b, int c, int d)
{
    return lte_values::Name(format, a, b, c, d).toStdString();
}

std::string IntegerList(const std::vector<double>& values)
{
    return CCalItemConventions::JoinList(values.data(), static_cast<int>(values.size()), 0);
}

std::string ScaledList(const std::vector<double>& values, int scale)
{
    std::vector<double> real(values);
    for (double& v : real)
        v /= scale;
    return CCalItemConventions::JoinList(real.data(), static_cast<int>(real.size()), 5);
}

QByteArray SectionName(short rat, const SBwEntry& entry, const char* kind)
{
    const bool lte = rat == QUIL_V7_RAT_LTE;
    const int band = entry.band;
    const int bw = static_cast<int>(entry.bwIndex);
    if (entry.caIndex == 0)
        return lte ? lte_values::Name("LTE BAND%d BW%d %s", band, bw, kind)
                   : lte_values::Name("NR n%d BW%d %s", band, bw, kind);
    const int ca = static_cast<int>(entry.caIndex) - 1;
    return lte ? lte_values::Name("LTE BAND%d CA%d BW%d %s", band, ca, bw, kind)
               : lte_values::Name("NR n%d CA%d BW%d %s", band, ca, bw, kind);
}

std::vector<SBatch> Batches(const std::vector<int>& blockCounts, const std::vector<bool>& taken, int maxBlocks,
                            int maxEntries)
{
    std::vector<SBatch> batches;
    SBatch open;
    std::size_t firstBlock = 0;
    for (std::size_t i = 0; i < blockCounts.size(); ++i) {
        if (!taken[i])
            continue;
        const int blocks = blockCounts[i];
        const bool fits =
            open.blocks + blocks <= maxBlocks && static_cast<int>(open.entries.size()) < maxEntries;
        if (!fits && !open.entries.empty()) {
            batches.push_back(open);
            open = SBatch();
        }
        open.entries.push_back(SBatchEntry{static_cast<int>(i), firstBlock});
        open.blocks += blocks;
        firstBlock += static_cast<std::size_t>(blocks);
    }
    if (open.blocks > 0)
        batches.push_back(open);
    return batches;
}

int ReadNumbers(TIniFile* file, const char* section, const char* key, const char* defaultText, int limit,
                std::vector<double>* values)
{
    const std::string text = file->ReadString(section, key, defaultText);
    values->assign(static_cast<std::size_t>(limit), 0.0);
    return ParseDoubleList(text.c_str(), values->data(), limit);
}

bool HasSection(TIniFile* file, const QByteArray& section)
{
    return file->SectionExists(section.constData());
}

void WriteText(TIniFile* file, const char* section, const char* key, const std::string& text)
{
    file->WriteString(section, key, text.c_str());
}

void WriteSectionHead(TIniFile* file, const char* section, short rat, SRfCapabilitySet& capabilities,
                      std::uint16_t compRoute)
{
    if (rat == QUIL_V7_RAT_LTE)
        capabilities.WriteLteRfChipId(file, section);
    else
        capabilities.WriteNrRfChipId(file, section);
    file->WriteInteger(section, "Comp route", compRoute);
}

}  // namespace v7_bw
