#pragma once
// The field tables the LTE request builders run: each row names a record field by its offset
// and width, the page member it comes from and how the member is read. A table is checked at
// compile time against the record it fills (FieldsFit), and every value is stored little-endian
// with its low bits kept, whatever the host's byte order.
#include <cstddef>
#include <cstdint>

#include <QString>

#include "framework/model/CRequestReader.h"
#include "framework/model/RequestRecordFields.h"

// A member of a request group: LTE_REQ(1, "band") is "cmdIf.request.group1.memberValue.band".
#define LTE_REQ(group, member) "cmdIf.request.group" #group ".memberValue." member

// The builders' entry debug line, naming the function.
void LogLteBuilderEntry(const char* function);

// The integer value of a text's last character ("Partial-On Path 1" gives 1), 0 when it is no
// digit.
inline int LteLastDigit(const QString& text)
{
    if (text.isEmpty() || !text.back().isDigit())
        return 0;
    return text.back().digitValue();
}

enum class ELteRead : std::uint8_t {
    Integer,          // the text as a base-10 integer
    Position,         // position of the text in the offered list, -1 when not offered
    Boolean,          // 1 for "true"
    IntegerTimes32,   // integer gain in 1/32 dB
    DecimalTimes32,   // decimal gain in 1/32 dB
    DecimalTimes256,  // decimal power in 1/256 dB
    IsFalse,          // 1 for "false" (a bypass member turned into an enable flag)
    RoutePathType,    // 1 "Filter Mode", 2 "CCA PA Mode", 3 "Filter + CCA", else 0
};

// The route path type code of a TX page's text.
inline int LteRoutePathTypeCode(const QString& text)
{
    if (text == QLatin1String("Filter Mode"))
        return 1;
    if (text == QLatin1String("CCA PA Mode"))
        return 2;
    if (text == QLatin1String("Filter + CCA"))
        return 3;
    return 0;
}

struct SLteField {
    std::uint16_t offset;
    std::uint8_t width;  // 1, 2 or 4 bytes
    ELteRead read;
    const char* path;    // below the page root, e.g. "cmdIf.request.group1.memberValue.band"
};

template <std::size_t N>
constexpr bool FieldsFit(const SLteField (&fields)[N], std::size_t recordSize)
{
    for (std::size_t i = 0; i < N; ++i) {
        const SLteField& f = fields[i];
        if ((f.width != 1 && f.width != 2 && f.width != 4) || f.offset + f.width > recordSize)
            return false;
    }
    return true;
}

inline std::int64_t ReadField(CRequestReader& reader, ELteRead read, const QString& path)
{
    switch (read) {
    case ELteRead::Integer:
        return reader.Integer(path);
    case ELteRead::Position:
        return reader.Position(path);
    case ELteRead::Boolean:
        return reader.Boolean(path) ? 1 : 0;
    case ELteRead::IntegerTimes32:
        return reader.IntegerTimes32(path);
    case ELteRead::DecimalTimes32:
        return reader.DecimalTimes(path, 32.0);
    case ELteRead::DecimalTimes256:
        return reader.DecimalTimes(path, 256.0);
    case ELteRead::IsFalse:
        return reader.Text(path) == QLatin1String("false") ? 1 : 0;
    case ELteRead::RoutePathType:
        return LteRoutePathTypeCode(reader.Text(path));
    }
    return 0;
}

template <typename Record, std::size_t N>
void FillFields(CRequestReader& reader, Record& record, const SLteField (&fields)[N])
{
    auto* bytes = reinterpret_cast<std::uint8_t*>(&record);
    for (const SLteField& f : fields)
        StoreLe(bytes, sizeof(Record), f.offset, f.width, ReadField(reader, f.read, QString::fromLatin1(f.path)));
}

// A field of a record part whose members all sit in one group, chosen when the part is filled
// (a carrier of a carrier list): the offset is from the part's start, member the name alone.
struct SLteMember {
    std::uint16_t offset;
    std::uint8_t width;
    ELteRead read;
    const char* member;
};

template <std::size_t N>
constexpr bool MembersFit(const SLteMember (&fields)[N], std::size_t partSize)
{
    for (std::size_t i = 0; i < N; ++i) {
        const SLteMember& f = fields[i];
        if ((f.width != 1 && f.width != 2 && f.width != 4) || f.offset + f.width > partSize)
            return false;
    }
    return true;
}

// Fills the part at base of the record from group (members "cmdIf.request.group<g>.memberValue.<member>").
template <std::size_t N>
void FillMembers(CRequestReader& reader, std::uint8_t* record, std::size_t recordSize, std::size_t base, int group,
                 const SLteMember (&fields)[N])
{
    const QString prefix = QStringLiteral("cmdIf.request.group%1.memberValue.").arg(group);
    for (const SLteMember& f : fields)
        StoreLe(record, recordSize, base + f.offset, f.width,
                ReadField(reader, f.read, prefix + QLatin1String(f.member)));
}

template <typename Record, std::size_t N>
void FillMembers(CRequestReader& reader, Record& record, std::size_t base, int group, const SLteMember (&fields)[N])
{
    FillMembers(reader, reinterpret_cast<std::uint8_t*>(&record), sizeof(Record), base, group, fields);
}

// The TX builders' entry line: " ---- <function>".
void LogLteTxEntry(const char* function);
