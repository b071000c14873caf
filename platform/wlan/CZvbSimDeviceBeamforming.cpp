// The simulated device's beamforming profiles and tags: it keeps a working tag that the
// field writes change, the tags and per-subcarrier data stored under each profile index, the
// last TX-apply per WLAN identifier and the full-profile writes, and answers reads from them.
#include "CZvbSimDevice.h"
#include "zvbdevice/ZvbWire.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <strings.h>

namespace {

constexpr std::uint16_t kOk = 0, kBadRequest = 1;
constexpr std::uint32_t kProfiles = 128;     // the tag's 7-bit profile index
constexpr std::uint32_t kSubcarriers = 512;  // entries of a profile
constexpr std::uint32_t kMaxReadEntries = 48;  // what one reply of the callback holds

using Tag = std::array<std::uint32_t, 7>;  // tag 1 words 0-3, tag 2 words 0-2
using Entry = std::array<std::uint32_t, 5>;

void Field(std::uint32_t& word, int shift, std::uint32_t mask, std::uint32_t value)
{
    word = (word & ~(mask << shift)) | ((value & mask) << shift);
}

// Writes one tag field group (identifiers 0x1540 to 0x154F, in the order of the tag layout).
void WriteTagField(Tag& t, int field, const std::uint32_t* v)
{
    switch (field) {
    case 0: Field(t[0], 11, 1, v[0]); break;    // invalid bit
    case 1: Field(t[0], 0, 0x7F, v[0]); break;  // profile index
    case 2: Field(t[0], 7, 1, v[0]); break;     // beamforming type
    case 3: Field(t[0], 8, 3, v[0]); break;     // bandwidth
    case 4: Field(t[0], 10, 1, v[0]); break;    // SU/MU
    case 5:                                     // memory placement
        Field(t[0], 15, 7, v[0]);
        Field(t[0], 18, 0x3F, v[1]);
        Field(t[0], 24, 7, v[2]);
        Field(t[0], 27, 0x1F, v[3]);
        Field(t[1], 1, 7, v[4]);
        Field(t[1], 4, 0x3F, v[5]);
        Field(t[1], 10, 7, v[6]);
        Field(t[1], 13, 0x3F, v[7]);
        break;
    case 6:  // matrix
        for (int i = 0; i < 5; ++i)
            Field(t[1], 20 + 2 * i, 3, v[i]);
        Field(t[1], 30, 1, v[5]);
        break;
    case 7:  // stream SNRs
        for (int i = 0; i < 4; ++i)
            Field(t[2], 8 * i, 0xFF, v[i]);
        break;
    case 8: Field(t[4], 0, 0xFFF, v[0]); break;
    case 9: Field(t[4], 15, 0x1F, v[0]); break;
    case 10: Field(t[4], 20, 7, v[0]); break;
    case 11:  // MCS thresholds
        Field(t[4], 24, 0xF, v[0]);
        Field(t[4], 28, 0xF, v[1]);
        for (int i = 0; i < 4; ++i)
            Field(t[5], 4 * i, 0xF, v[2 + i]);
        break;
    case 12: Field(t[5], 16, 0xFF, v[0]); break;
    case 13: Field(t[6], 16, 3, v[0]); break;
    case 14: Field(t[6], 18, 3, v[0]); break;
    case 15: Field(t[6], 20, 3, v[0]); break;
    default: break;
    }
}

// Entry index of a comma-separated number list (the last entry repeated); 0 without one.
std::uint32_t ListNumber(const std::map<std::string, std::string>& values, const char* key, std::size_t index)
{
    for (const auto& entry : values) {
        if (strcasecmp(entry.first.c_str(), key) != 0)
            continue;
        const std::string& text = entry.second;
        std::size_t start = 0;
        for (std::size_t i = 0; i < index; ++i) {
            const std::size_t comma = text.find(',', start);
            if (comma == std::string::npos)
                break;
            start = comma + 1;
        }
        return std::uint32_t(std::strtoll(text.c_str() + start, nullptr, 0));
    }
    return 0;
}

}  // namespace

struct CZvbSimDevice::SBfState
{
    Tag working {};
    std::map<std::uint32_t, Tag> tags;
    std::map<std::uint32_t, std::map<std::uint32_t, Entry>> data;
    std::map<std::uint32_t, std::array<std::uint32_t, 4>> txApply;  // per WLAN identifier
    std::map<std::uint32_t, std::uint32_t> writtenWhole;  // profile index -> bandwidth
    bool profileChanged = false;

    int soundings = 0;
    bool soundingStopped = false;
    bool ibfInit = false;
    int ibfSets = 0;
    std::uint32_t ibfLastAction = 0;
    std::map<std::uint64_t, std::array<std::uint32_t, 8>> ibfChannels;  // PFMU << 32 | subcarrier
    std::size_t ibfAllWords = 0;
    std::vector<std::array<std::uint32_t, 11>> ruRecords;
    // Link and MU-MIMO records as the device got them, by command.
    std::map<std::uint16_t, std::vector<std::uint8_t>> muRecords;
    std::vector<std::uint8_t> suTable = std::vector<std::uint8_t>(60);
    std::vector<std::uint8_t> muTable = std::vector<std::uint8_t>(480);
};

// The beamforming commands, one row each (the tag field writes 0x1540 to 0x154F apart).
struct CZvbSimDevice::SBfAnswers
{
    struct SRequest
    {
        std::uint16_t cmdId;
        const std::uint8_t* p;
        std::size_t n;
        const std::uint32_t* w;  // the payload's first 32 words
        std::vector<std::uint8_t>& data;

        void Word(std::uint32_t v) const
        {
            std::uint8_t b[4];
            zvbwire::StoreBe32(b, v);
            data.insert(data.end(), b, b + 4);
        }
    };
    using Run = std::uint16_t (*)(CZvbSimDevice& d, SBfState& bf, const SRequest& r);
    struct SRow
    {
        std::uint16_t cmdId;
        Run run;
    };

    // Store the working tag.
    static std::uint16_t StoreTag(CZvbSimDevice&, SBfState& bf, const SRequest& r)
    {
        if (r.n != 4 || r.w[0] >= kProfiles)
            return kBadRequest;
        bf.tags[r.w[0]] = bf.working;
        bf.profileChanged = true;
        return kOk;
    }

    // Tag read: profile index, fgBFer.
    static std::uint16_t ReadTag(CZvbSimDevice&, SBfState& bf, const SRequest& r)
    {
        if (r.n != 8 || r.w[0] >= kProfiles)
            return kBadRequest;
        const auto it = bf.tags.find(r.w[0]);
        const Tag tag = it == bf.tags.end() ? Tag {} : it->second;
        for (std::uint32_t v : tag)
            r.Word(v);
        return kOk;
    }

    // Data read: profile index, fgBFer, first and last subcarrier.
    static std::uint16_t ReadData(CZvbSimDevice&, SBfState& bf, const SRequest& r)
    {
        const std::uint32_t* w = r.w;
        if (r.n != 16 || w[0] >= kProfiles || w[2] > w[3] || w[3] >= kSubcarriers || w[3] - w[2] >= kMaxReadEntries)
            return kBadRequest;
        r.Word(w[3] - w[2] + 1);
        const auto& profile = bf.data[w[0]];
        for (std::uint32_t sc = w[2]; sc <= w[3]; ++sc) {
            const auto it = profile.find(sc);
            for (std::uint32_t v : it == profile.end() ? Entry {} : it->second)
                r.Word(v);
        }
        return kOk;
    }

    // Data write: index, subcarrier, 12 angles, 4 SNRs, 0.
    static std::uint16_t WriteData(CZvbSimDevice&, SBfState& bf, const SRequest& r)
    {
        const std::uint32_t* w = r.w;
        if (r.n != 76 || w[0] >= kProfiles || w[1] >= kSubcarriers)
            return kBadRequest;
        const std::uint32_t* a = w + 2;
        Entry e {};
        for (int i = 0; i < 3; ++i)
            e[std::size_t(i)] = (a[4 * i] & 0x1FF) | (a[4 * i + 1] & 0x7F) << 9 | (a[4 * i + 2] & 0x1FF) << 16 |
                                (a[4 * i + 3] & 0x7F) << 25;
        e[3] = (w[14] & 0xF) | (w[15] & 0xF) << 4 | (w[16] & 0xF) << 8 | (w[17] & 0xF) << 12;
        e[4] = w[1];
        bf.data[w[0]][w[1]] = e;
        bf.profileChanged = true;
        return kOk;
    }

    // Write the whole profile: bandwidth, profile index.
    static std::uint16_t WriteWholeProfile(CZvbSimDevice&, SBfState& bf, const SRequest& r)
    {
        if (r.n != 8 || r.w[0] > 3 || r.w[1] >= kProfiles)
            return kBadRequest;
        bf.writtenWhole[r.w[1]] = r.w[0];
        return kOk;
    }

    // TX apply: eBF, iBF, WLAN identifier, MU.
    static std::uint16_t TxApply(CZvbSimDevice&, SBfState& bf, const SRequest& r)
    {
        if (r.n != 16)
            return kBadRequest;
        bf.txApply[r.w[2]] = {r.w[0], r.w[1], r.w[2], r.w[3]};
        return kOk;
    }

    // SNR offset, zero NSS, speed-up LQ, MU enable: one word each, kept as sent.
    static std::uint16_t OneWordRecord(CZvbSimDevice&, SBfState& bf, const SRequest& r)
    {
        if (r.n != 4)
            return kBadRequest;
        bf.muRecords[r.cmdId].assign(r.p, r.p + r.n);
        return kOk;
    }

    // BSS and device information, station records, association, sounding, initial-MCS and LQ
    // calibration, group, group ID and positions, trigger: records of one size each, kept as sent.
    static std::uint16_t SizedRecord(CZvbSimDevice&, SBfState& bf, const SRequest& r)
    {
        static const std::map<std::uint16_t, std::size_t> kSizes = {
            {0x1531, 14}, {0x1532, 14}, {0x1552, 18},  {0x1553, 92}, {0x155A, 50}, {0x1556, 32},
            {0x1561, 52}, {0x1562, 56}, {0x1568, 132}, {0x156B, 24}, {0x156C, 56}};
        if (r.n != kSizes.at(r.cmdId))
            return kBadRequest;
        bf.muRecords[r.cmdId].assign(r.p, r.p + r.n);
        if (r.cmdId == 0x1556) {
            ++bf.soundings;
            bf.profileChanged = true;  // a sounding refreshes the profiles
        }
        return kOk;
    }

    // SU (type 0) or MU (type 1) table.
    static std::uint16_t UserTable(CZvbSimDevice&, SBfState& bf, const SRequest& r)
    {
        std::vector<std::uint8_t>* table = r.n == 64 && r.w[0] == 0    ? &bf.suTable
                                           : r.n == 484 && r.w[0] == 1 ? &bf.muTable
                                                                       : nullptr;
        if (!table)
            return kBadRequest;
        table->assign(r.p + 4, r.p + r.n);
        return kOk;
    }

    // LQ of users 0-3, five constellations each, from the profile's [MU] LQ.
    static std::uint16_t Lq(CZvbSimDevice& d, SBfState&, const SRequest& r)
    {
        if (r.n != 4)
            return kBadRequest;
        for (std::size_t i = 0; i < 20; ++i)
            r.Word(ListNumber(d.m_profileValues, "MU/LQ", i));
        return kOk;
    }

    // Initial MCS of users 0-3 from [MU] InitMCS.
    static std::uint16_t InitialMcs(CZvbSimDevice& d, SBfState&, const SRequest& r)
    {
        if (r.n != 4)
            return kBadRequest;
        for (std::size_t i = 0; i < 4; ++i)
            r.Word(ListNumber(d.m_profileValues, "MU/InitMCS", i));
        return kOk;
    }

    // QD of one subcarrier: [MU] QD's fourteen words, word 0 plus the subcarrier.
    static std::uint16_t Qd(CZvbSimDevice& d, SBfState&, const SRequest& r)
    {
        const std::int32_t subcarrier = std::int32_t(r.w[0]);
        if (r.n != 4 || subcarrier > 255 || subcarrier < -255)
            return kBadRequest;
        for (std::size_t i = 0; i < 14; ++i)
            r.Word(ListNumber(d.m_profileValues, "MU/QD", i) + (i == 0 ? std::uint32_t(subcarrier & 0x1FF) : 0));
        return kOk;
    }

    // RU settings: band, two counts, then 11-word records.
    static std::uint16_t RuSettings(CZvbSimDevice&, SBfState& bf, const SRequest& r)
    {
        const std::uint64_t records = std::uint64_t(r.w[1]) + r.w[2];
        if (r.n < 12 || r.w[1] > 20 || r.w[2] > 20 || r.n != 12 + 44 * records)
            return kBadRequest;
        bf.ruRecords.clear();
        for (std::size_t i = 0; i < records; ++i) {
            std::array<std::uint32_t, 11> record {};
            for (std::size_t f = 0; f < 11; ++f)
                record[f] = zvbwire::LoadBe32(r.p + 12 + 44 * i + 4 * f);
            bf.ruRecords.push_back(record);
        }
        return kOk;
    }

    // RU setting of a station: RU index << 16 | allocation of its last record.
    static std::uint16_t RuOfStation(CZvbSimDevice&, SBfState& bf, const SRequest& r)
    {
        if (r.n != 4)
            return kBadRequest;
        std::uint32_t value = 0;
        for (const auto& record : bf.ruRecords)
            if (record[2] == r.w[0])
                value = record[3] << 16 | (record[1] & 0xFFFF);
        r.Word(value);
        return kOk;
    }

    static std::uint16_t SoundingStop(CZvbSimDevice&, SBfState& bf, const SRequest& r)
    {
        if (r.n != 0)
            return kBadRequest;
        bf.soundingStopped = true;
        return kOk;
    }

    // Implicit beamforming, by extension id; the others are the radio's.
    static std::uint16_t Implicit(CZvbSimDevice&, SBfState& bf, const SRequest& r)
    {
        if (r.n < 4)
            return kBadRequest;
        switch (r.w[0]) {
        case 7:
            bf.ibfInit = true;
            return kOk;
        case 8:  // set value: action and its values, nine words
            if (r.n != 36)
                return kBadRequest;
            bf.ibfLastAction = r.w[1];
            ++bf.ibfSets;
            return kOk;
        case 9:  // status: initialised, sets, last action, channel updates, 0
            r.Word(bf.ibfInit ? 1 : 0);
            r.Word(std::uint32_t(bf.ibfSets));
            r.Word(bf.ibfLastAction);
            r.Word(std::uint32_t(bf.ibfChannels.size()));
            r.Word(0);
            return kOk;
        case 10:
            return ImplicitChannelUpdate(bf, r);
        case 11:
            return ImplicitProfileRead(bf, r);
        case 12:
            bf.ibfAllWords = (r.n - 4) / 4;
            return kOk;
        default:
            return kNotMine;
        }
    }

    // Channel update: PFMU, subcarrier, update, H11, H11Ang ... H41Ang.
    static std::uint16_t ImplicitChannelUpdate(SBfState& bf, const SRequest& r)
    {
        if (r.n != 48)
            return kBadRequest;
        std::array<std::uint32_t, 8> h {};
        std::copy(r.w + 4, r.w + 12, h.begin());
        bf.ibfChannels[std::uint64_t(r.w[1]) << 32 | r.w[2]] = h;
        return kOk;
    }

    // Profile read: angles from the channel update (Phi from the angles, Psi from H).
    static std::uint16_t ImplicitProfileRead(SBfState& bf, const SRequest& r)
    {
        if (r.n != 12)
            return kBadRequest;
        const auto it = bf.ibfChannels.find(std::uint64_t(r.w[1]) << 32 | r.w[2]);
        const std::array<std::uint32_t, 8> h = it == bf.ibfChannels.end() ? std::array<std::uint32_t, 8> {} : it->second;
        for (int i = 0; i < 3; ++i) {
            r.Word(h[std::size_t(2 * i + 1)]);
            r.Word(h[std::size_t(2 * i)]);
        }
        return kOk;
    }

    static constexpr SRow kRows[] = {
        {0x1550, StoreTag},
        {0x1551, ReadTag},
        {0x1554, ReadData},
        {0x1555, WriteData},
        {0x1558, WriteWholeProfile},
        {0x1559, TxApply},
        {0x1564, OneWordRecord},
        {0x1565, OneWordRecord},
        {0x1566, OneWordRecord},
        {0x156A, OneWordRecord},
        {0x1531, SizedRecord},
        {0x1532, SizedRecord},
        {0x1552, SizedRecord},
        {0x1553, SizedRecord},
        {0x155A, SizedRecord},
        {0x1556, SizedRecord},
        {0x1561, SizedRecord},
        {0x1562, SizedRecord},
        {0x1568, SizedRecord},
        {0x156B, SizedRecord},
        {0x156C, SizedRecord},
        {0x1567, UserTable},
        {0x1563, Lq},
        {0x1560, InitialMcs},
        {0x1569, Qd},
        {0x155B, Qd},
        {0x1594, RuSettings},
        {0x1593, RuOfStation},
        {0x1557, SoundingStop},
        {0x1600, Implicit},
    };
};

std::uint16_t CZvbSimDevice::AnswerBeamforming(std::uint16_t cmdId, const std::uint8_t* p, std::size_t n,
                                               std::vector<std::uint8_t>& data)
{
    if (!m_bf)
        m_bf = std::make_shared<SBfState>();
    SBfState& bf = *m_bf;
    std::uint32_t w[32] = {};
    const std::size_t words = std::min<std::size_t>(n / 4, 32);
    for (std::size_t i = 0; i < words; ++i)
        w[i] = zvbwire::LoadBe32(p + 4 * i);

    if (cmdId >= 0x1540 && cmdId <= 0x154F) {
        static constexpr std::size_t kWords[16] = {1, 1, 1, 1, 1, 8, 6, 4, 1, 1, 1, 6, 1, 1, 1, 1};
        const int field = cmdId - 0x1540;
        if (n != 4 * kWords[field])
            return kBadRequest;
        WriteTagField(bf.working, field, w);
        return kOk;
    }
    for (const SBfAnswers::SRow& row : SBfAnswers::kRows)
        if (row.cmdId == cmdId)
            return row.run(*this, bf, SBfAnswers::SRequest {cmdId, p, n, w, data});
    return kNotMine;
}
