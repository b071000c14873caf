#include "items/multirat/CSelfCalLidTable.h"
#include "items/ItemsLogging.h"

#include <algorithm>
#include <cstring>

#include <QDebug>

#include "common/QuilErrorCode.h"
#include "common/TIniFile.h"
#include "items/common/CCalItemConventions.h"
#include "items/common/CalItemHelpers.h"
#include "items/common/SRfCapabilitySet.h"

namespace {

const char* const kSelfCalSections[6] = {"GSM RF SELF CAIBRATION", "TDSCDMA RF SELF CAIBRATION",
                                         "C2K RF SELF CAIBRATION", "WCDMA RF SELF CAIBRATION",
                                         "LTE RF SELF CAIBRATION", "LTE RF SELF CAIBRATION"};

}  // namespace

CSelfCalLidTable::CSelfCalLidTable(EGeneration generation) : m_generation(generation) {}

const char* CSelfCalLidTable::SectionOf(unsigned ratIndex)
{
    return ratIndex < 6 ? kSelfCalSections[ratIndex] : "";
}

std::uint16_t CSelfCalLidTable::RatMaskOf(unsigned ratIndex)
{
    return ratIndex < 16 ? static_cast<std::uint16_t>(1u << ratIndex) : 0;
}

void CSelfCalLidTable::WriteRfChipId(SRfCapabilitySet& capabilities, TIniFile* file, unsigned ratIndex)
{
    const char* section = SectionOf(ratIndex);
    switch (ratIndex) {
    case 0:
        capabilities.WriteGsmRfChipId(file, section);
        break;
    case 1:
        capabilities.WriteTdscdmaRfChipId(file, section);
        break;
    case 3:
        capabilities.WriteWcdmaRfChipId(file, section);
        break;
    case 4:
    case 5:
        capabilities.WriteLteRfChipId(file, section);
        break;
    default:
        break;  // C2K keeps no chip id in this section
    }
}

void CSelfCalLidTable::Clear()
{
    m_entries.clear();
}

void CSelfCalLidTable::Add(std::uint32_t lid, const char* name, int nameCapacity, std::uint32_t length)
{
    SEntry entry;
    entry.lid = lid;
    // A name the target did not terminate within its field is cut, never read past.
    const std::size_t nameLength = name ? strnlen(name, static_cast<std::size_t>(nameCapacity)) : 0;
    std::memcpy(entry.name, name, nameLength < kNameSize ? nameLength : kNameSize - 1);
    entry.data.assign(length, 0);
    entry.hasBuffer = true;
    entry.length = length;
    m_entries.push_back(std::move(entry));
}

QString CSelfCalLidTable::NameOf(int position) const
{
    if (position < 0 || position >= Count())
        return QString();
    const SEntry& entry = At(position);
    return QString::fromLocal8Bit(entry.name, static_cast<int>(strnlen(entry.name, sizeof(entry.name))));
}

std::vector<CSelfCalLidTable::SBatch> CSelfCalLidTable::Batches(const SLimits& limits) const
{
    std::vector<SBatch> batches;
    int position = 0;
    while (position < Count()) {
        SBatch batch{position, 1};
        long long total = At(position).length;
        while (position + batch.count < Count() && batch.count < limits.maxLids &&
               total + At(position + batch.count).length < limits.maxBytes) {
            total += At(position + batch.count).length;
            ++batch.count;
        }
        batches.push_back(batch);
        position += batch.count;
    }
    return batches;
}

int CSelfCalLidTable::ReadFromFile(TIniFile* file, const char* section, QString* message)
{
    const bool v1 = m_generation == EGeneration::V1;
    const QString kind = v1 ? QStringLiteral("Execution Error") : QStringLiteral("Execution Warning");
    for (int i = 0; i < Count(); ++i) {
        SEntry& entry = At(i);
        const std::string text = file->ReadString(section, entry.name, "");
        if (text.empty()) {
            *message = kind + QStringLiteral(" : The Key value [%1] does not exist under Section [%2].\nPlease Check the "
                                             "INI/Cal file.\n")
                                  .arg(NameOf(i), QString::fromLatin1(section));
            return EQuilAppStatusCode_File_DataIncomplete;
        }
        const long long textLength = static_cast<long long>(text.size());
        const long long bytes = (textLength + 1) / 3;
        if (!v1) {
            qCDebug(lcItemsMultiRat).noquote() << QStringLiteral("DUT: %1, File: %2 %3").arg(entry.length).arg(textLength).arg(bytes);
        }
        const bool refused = v1 ? bytes > entry.length : bytes != entry.length;
        if (refused) {
            *message = kind + QStringLiteral(" : The data length (%1) of Key value [%2] under Section [%3] \n").arg(bytes).arg(NameOf(i), QString::fromLatin1(section)) +
                       (v1 ? QStringLiteral("is larger than data length (%1) which reported from Dut. Please Check the "
                                            "INI/Cal file.\n")
                           : QStringLiteral("is inconsistent with the data length (%1) which reported from Dut. Please "
                                            "Check the INI/Cal file.\n"))
                           .arg(entry.length);
            return EQuilAppStatusCode_General_Error;
        }
        // A value shorter than its record (the first generation takes one) must not keep the
        // tail of the value read before it.
        std::fill(entry.data.begin(), entry.data.end(), std::uint8_t(0));
        if (!entry.hasBuffer || !SpacedHexToBytes(text.c_str(), static_cast<unsigned>(text.size()), entry.data.data(),
                                                  static_cast<unsigned>(entry.data.size()))) {
            *message = QStringLiteral("Transform the text to the binary data failed.");
            return EQuilAppStatusCode_General_Error;
        }
    }
    return EQuilAppStatusCode_Success;
}

int CSelfCalLidTable::WriteToFile(TIniFile* file, const char* section, QString* message) const
{
    for (int i = 0; i < Count(); ++i) {
        const SEntry& entry = At(i);
        if (!entry.hasBuffer || entry.length == 0 || entry.data.size() < entry.length) {
            *message = m_generation == EGeneration::V1 ? QStringLiteral("Operation buffer of self-cal data has problem.")
                                                       : QStringLiteral("Operation buffer of self-cal data has the problem.");
            return EQuilAppStatusCode_General_Error;
        }
        std::vector<char> text(static_cast<std::size_t>(entry.length) * 3);
        if (!BytesToSpacedHex(entry.data.data(), entry.length, text.data(), static_cast<unsigned>(text.size()))) {
            *message = QStringLiteral("Transform the binary data to text failed.");
            return EQuilAppStatusCode_General_Error;
        }
        file->WriteString(section, entry.name, text.data());
    }
    return EQuilAppStatusCode_Success;
}
