#pragma once

// Wire images of the beamforming and MU-MIMO records that the engine stages one field at a
// time and sends as one firmware command, and the tables that fetches fill. Words on the wire
// are big-endian; each record is its payload byte for byte, so its size is the payload size.

#include <cstddef>
#include <cstdint>
#include <cstring>

// A 32-bit big-endian word with byte alignment, so records hold 6-byte addresses between words
// without padding.
struct SZvbBe32
{
    std::uint8_t b[4];

    void Set(std::uint32_t v)
    {
        b[0] = std::uint8_t(v >> 24);
        b[1] = std::uint8_t(v >> 16);
        b[2] = std::uint8_t(v >> 8);
        b[3] = std::uint8_t(v);
    }
    std::uint32_t Get() const
    {
        return std::uint32_t(b[0]) << 24 | std::uint32_t(b[1]) << 16 | std::uint32_t(b[2]) << 8 | b[3];
    }
};
static_assert(sizeof(SZvbBe32) == 4 && alignof(SZvbBe32) == 1);

using ZvbMac = std::uint8_t[6];

// BSS information (command 0x1531).
struct SZvbBssInfoRecord
{
    SZvbBe32 flag3Value;
    SZvbBe32 flag1Value;
    ZvbMac bssid;
};
static_assert(sizeof(SZvbBssInfoRecord) == 14);

// Device information (command 0x1532).
struct SZvbDevInfoRecord
{
    SZvbBe32 band;
    SZvbBe32 bssIndex;
    ZvbMac mac;
};
static_assert(sizeof(SZvbDevInfoRecord) == 14);

// Station common record (command 0x1552).
struct SZvbStaRecCommon
{
    SZvbBe32 flag1Value;
    SZvbBe32 flag2Value;
    SZvbBe32 flag3Value;
    ZvbMac mac;
};
static_assert(sizeof(SZvbStaRecCommon) == 18);

// Station beamforming record (command 0x1553): words 0-11 flags 1-12, word 12 flag 19,
// 13 flag 13, 14 flag 14, 15-22 the two values of flags 15 to 18.
struct SZvbStaRecBf
{
    SZvbBe32 words[23];
};
static_assert(sizeof(SZvbStaRecBf) == 92);

// Manual association (command 0x155A).
struct SZvbManualAssociation
{
    SZvbBe32 flag2Value;
    SZvbBe32 flag3Value;
    SZvbBe32 flag1Value;
    SZvbBe32 flag4Value;
    SZvbBe32 bandwidth;
    SZvbBe32 flag6Value;
    SZvbBe32 phyMode;
    SZvbBe32 mcs;
    SZvbBe32 flag10Value;
    SZvbBe32 flag13Value;
    ZvbMac peerMac;
    std::uint8_t zero[4];
};
static_assert(sizeof(SZvbManualAssociation) == 50);
static_assert(offsetof(SZvbManualAssociation, peerMac) == 40);

// Sounding start (command 0x1556).
struct SZvbSoundingRecord
{
    SZvbBe32 suMu;
    SZvbBe32 muNum;
    SZvbBe32 interval;
    SZvbBe32 wlanId[4];
    SZvbBe32 band;
};
static_assert(sizeof(SZvbSoundingRecord) == 32);

// Data-write record of one subcarrier (command 0x1555): profile index, subcarrier, twelve
// angles, four SNRs and a closing zero word.
struct SZvbProfileDataWrite
{
    SZvbBe32 fields[18];
    SZvbBe32 zero;
};
static_assert(sizeof(SZvbProfileDataWrite) == 76);

// One subcarrier of the profile entry table, in host order as the reply delivers it.
struct SZvbProfileEntry
{
    std::uint32_t words[5];

    // Field 0 Phi11, 1 Psi21, 2 Phi21, 3 Psi31 ... 11 Psi43: each half word holds a 9-bit
    // Phi then a 7-bit Psi.
    std::uint32_t Angle(int field) const
    {
        static constexpr int kShift[4] = {0, 9, 16, 25};
        static constexpr std::uint32_t kMask[4] = {0x1FF, 0x7F, 0x1FF, 0x7F};
        return (words[field / 4] >> kShift[field % 4]) & kMask[field % 4];
    }
    std::uint32_t Snr(int stream) const { return (words[3] >> (4 * stream)) & 0xF; }
    std::uint32_t Reserved() const { return words[3] >> 16; }
};
static_assert(sizeof(SZvbProfileEntry) == 20);

constexpr int kZvbProfileEntries = 512;

// The device's tag of a profile: tag 1 (four words) and tag 2 (three words), host order.
struct SZvbProfileTag
{
    std::uint32_t tag1[4];
    std::uint32_t tag2[3];
};
static_assert(sizeof(SZvbProfileTag) == 28);

// Tag structure of the golden device, passed by value.
struct SZvbTarnTagStructure
{
    std::uint8_t bytes[16];
};
static_assert(sizeof(SZvbTarnTagStructure) == 16);

// One subcarrier of a golden-device profile.
struct SZvbTarnProfileRecord
{
    std::uint8_t bytes[18];
};
static_assert(sizeof(SZvbTarnProfileRecord) == 18);

// MU group record (command 0x1568).
struct SZvbMuGroupTable
{
    SZvbBe32 groupTableIndex;
    SZvbBe32 numberOfUser;
    SZvbBe32 ldpc[4];
    SZvbBe32 shortGi;
    SZvbBe32 bandwidth;
    SZvbBe32 nssIndex[4];
    SZvbBe32 groupId;
    SZvbBe32 userWords[4];
    SZvbBe32 pfmuIndex[4];
    SZvbBe32 mcs[4];
    ZvbMac mac[4];
    std::uint8_t zero[8];
};
static_assert(sizeof(SZvbMuGroupTable) == 132);
static_assert(offsetof(SZvbMuGroupTable, mac) == 100);

// Group-ID membership and user positions (command 0x156B).
struct SZvbMuGidUp
{
    SZvbBe32 membership[2];
    SZvbBe32 position[4];
};
static_assert(sizeof(SZvbMuGidUp) == 24);

// MU trigger (command 0x156C).
struct SZvbMuTriggerTx
{
    SZvbBe32 words[8];
    ZvbMac mac[4];
};
static_assert(sizeof(SZvbMuTriggerTx) == 56);

// LQ calibration (command 0x1562) and initial-MCS calibration (command 0x1561).
struct SZvbMuCalLQ
{
    SZvbBe32 words[14];
};
static_assert(sizeof(SZvbMuCalLQ) == 56);
struct SZvbMuCalInitMcs
{
    SZvbBe32 words[13];
};
static_assert(sizeof(SZvbMuCalInitMcs) == 52);

// SU and MU tables (command 0x1567 after a type word).
constexpr std::size_t kZvbSuTableBytes = 60;
constexpr std::size_t kZvbMuTableBytes = 480;

// QD tables: four tables of 256 entries of four words; subcarrier s < 0 lives at s + 256.
constexpr int kZvbQdTables = 4;
constexpr int kZvbQdEntries = 256;
struct SZvbQdTables
{
    std::uint32_t word[kZvbQdTables][kZvbQdEntries][4];
};
static_assert(sizeof(SZvbQdTables) == 16384);

// The LQ table: five constellations by four users, in units of 1/64.
struct SZvbMuLq
{
    std::int32_t value[5][4];
};
static_assert(sizeof(SZvbMuLq) == 80);

// RU record of the HE RU settings, host order as the host passes it.
struct SZvbRuRecord
{
    std::int32_t category;
    std::int32_t allocation;
    std::int32_t staId;
    std::int32_t ruIndex;
    std::int32_t mcs;
    std::int32_t ldpc;
    std::int32_t nss;
    std::int32_t stream;
    std::int32_t length;
    std::int32_t power;
    std::int32_t muNss;
};
static_assert(sizeof(SZvbRuRecord) == 44);
constexpr int kZvbRuRecordsPerSegment = 20;

// The host's HE RX information record.
struct SZvbHeRxInfo
{
    std::uint32_t words[115];
};
static_assert(sizeof(SZvbHeRxInfo) == 460);
