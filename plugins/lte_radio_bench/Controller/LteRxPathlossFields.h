#pragma once
// The RX path-loss tables of every record generation as grids of cells: each grid names the
// page member (or numbered members) it belongs to and where its cells lie in the record, so the
// response (record -> page) and the merge (page -> record) walk the same table and a cell can
// never be read from one place and written to another.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <QByteArray>
#include <QJsonObject>
#include <QString>

namespace lte_rx_pathloss {

enum class ECell : std::uint8_t {
    Frequency,  // unsigned 16-bit, decimal text
    Offset,     // signed 1/32 dB; shown in 6 significant digits, stored x32 truncated
    LegacyLoss, // the same conversions as Offset
    RouteLoss,  // signed 1/32 dB; shown with 5 decimals, stored x32 rounded (halves away from zero)
};

struct SGrid {
    const char* group;   // "calDataIf.data.group2"
    const char* member;  // the member, or the prefix of numbered members ("lna" -> lna0, lna1, ...)
    int members;         // 0: one member named exactly `member`; else numbered 0..members-1
    int elements;        // array length per member
    int base;            // byte offset of member 0, element 0
    int memberStride;
    int elementStride;
    ECell cell;
};

// The selection a page names, as the relays read it from "calDataIf.config.group1.memberValue".
struct SSelection {
    int band = 0;
    int temperatureIndex = 0;  // legacy page
    QString routeTypeText;
    int route = 0;
    int freqIndex = 0;         // low 8 bits of the text, signed
    int powerMode = 1;         // 0 only for "HPM"
    int path = 0;              // low 8 bits of the text, signed
    QString caCategoryText;    // CA page: the band's CA category
    int sccLnaMode = 0;        // CA page: low 8 bits of the text, signed
};
SSelection ReadSelection(const QJsonObject& page);

// Route type of capability versions 2 to 4: the last character as a digit (1 or 2), else 0.
int RouteTypeByLastCharacter(const QString& text);
// Route type of capability version 5: 2 when the text holds a "2" anywhere, else 1.
int RouteTypeV7(const QString& text);

// The grids of one selected table; empty (with *error set) when a page index lies outside the
// record. Record kinds: the legacy band table, route types 1 and 2 of V2 and of V3/V5, and the
// CA route record of the first CA generation in its single-carrier form and in its PCC/SCC form
// (the non-CA routes, usage 3), of which one SCC LNA mode is shown.
enum class ERecord : std::uint8_t { Legacy, Type1V2, Type2V2, Type1V3, Type2V3, CaSingle, CaNcca };
// The band-based records answer a model they cannot fill completely with the empty model.
bool IsBandBased(ERecord record);
std::vector<SGrid> Grids(ERecord record, const SSelection& s, QString* error);
std::size_t RecordSize(ERecord record);

// Response: the grids' cells as texts into the model. Every write is tried; false when a member
// was missing.
bool Show(QJsonObject& model, const QByteArray& record, const std::vector<SGrid>& grids);
// Merge: the page's arrays into the record; elements the page lacks keep their bytes.
void Merge(const QJsonObject& page, QByteArray& record, const std::vector<SGrid>& grids);

// Stored value of a route loss text: x32 in single precision, halves away from zero, saturated.
std::int16_t RouteLossQ5(const QString& text);

// A route record with everything after its head and 15 frequencies zeroed (V2 Clear).
void ClearAfterFrequencies(QByteArray& record, int entrySize);

}  // namespace lte_rx_pathloss
