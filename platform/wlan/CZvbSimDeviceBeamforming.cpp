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
    const auto word = [&](std::uint32_t v) {
        std::uint8_t b[4];
        zvbwire::StoreBe32(b, v);
        data.insert(data.end(), b, b + 4);
    };

    if (cmdId >= 0x1540 && cmdId <= 0x154F) {
        static constexpr std::size_t kWords[16] = {1, 1, 1, 1, 1, 8, 6, 4, 1, 1, 1, 6, 1, 1, 1, 1};
        const int field = cmdId - 0x1540;
        if (n != 4 * kWords[field])
            return kBadRequest;
        WriteTagField(bf.working, field, w);
        return kOk;
    }
    switch (cmdId) {
    case 0x1550:  // store the working tag
        if (n != 4 || w[0] >= kProfiles)
            return kBadRequest;
        bf.tags[w[0]] = bf.working;
        bf.profileChanged = true;
        return kOk;
    case 0x1551: {  // tag read: profile index, fgBFer
        if (n != 8 || w[0] >= kProfiles)
            return kBadRequest;
        const auto it = bf.tags.find(w[0]);
        const Tag tag = it == bf.tags.end() ? Tag {} : it->second;
        for (std::uint32_t v : tag)
            word(v);
        return kOk;
    }
    case 0x1554: {  // data read: profile index, fgBFer, first and last subcarrier
        if (n != 16 || w[0] >= kProfiles || w[2] > w[3] || w[3] >= kSubcarriers || w[3] - w[2] >= kMaxReadEntries)
            return kBadRequest;
        word(w[3] - w[2] + 1);
        const auto& profile = bf.data[w[0]];
        for (std::uint32_t sc = w[2]; sc <= w[3]; ++sc) {
            const auto it = profile.find(sc);
            for (std::uint32_t v : it == profile.end() ? Entry {} : it->second)
                word(v);
        }
        return kOk;
    }
    case 0x1555: {  // data write: index, subcarrier, 12 angles, 4 SNRs, 0
        if (n != 76 || w[0] >= kProfiles || w[1] >= kSubcarriers)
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
    case 0x1558:  // write the whole profile: bandwidth, profile index
        if (n != 8 || w[0] > 3 || w[1] >= kProfiles)
            return kBadRequest;
        bf.writtenWhole[w[1]] = w[0];
        return kOk;
    case 0x1559:  // TX apply: eBF, iBF, WLAN identifier, MU
        if (n != 16)
            return kBadRequest;
        bf.txApply[w[2]] = {w[0], w[1], w[2], w[3]};
        return kOk;
    case 0x1564:  // SNR offset, zero NSS, speed-up LQ, MU enable: one word each
    case 0x1565:
    case 0x1566:
    case 0x156A:
        if (n != 4)
            return kBadRequest;
        bf.muRecords[cmdId].assign(p, p + n);
        return kOk;
    case 0x1531:  // BSS and device information, station records, association, sounding
    case 0x1532:
    case 0x1552:
    case 0x1553:
    case 0x155A:
    case 0x1556:
    case 0x1561:  // initial-MCS and LQ calibration, group, group ID and positions, trigger
    case 0x1562:
    case 0x1568:
    case 0x156B:
    case 0x156C: {
        static const std::map<std::uint16_t, std::size_t> kSizes = {
            {0x1531, 14}, {0x1532, 14}, {0x1552, 18},  {0x1553, 92}, {0x155A, 50}, {0x1556, 32},
            {0x1561, 52}, {0x1562, 56}, {0x1568, 132}, {0x156B, 24}, {0x156C, 56}};
        if (n != kSizes.at(cmdId))
            return kBadRequest;
        bf.muRecords[cmdId].assign(p, p + n);
        if (cmdId == 0x1556) {
            ++bf.soundings;
            bf.profileChanged = true;  // a sounding refreshes the profiles
        }
        return kOk;
    }
    case 0x1567: {  // SU (type 0) or MU (type 1) table
        std::vector<std::uint8_t>* table = n == 64 && w[0] == 0 ? &bf.suTable : n == 484 && w[0] == 1 ? &bf.muTable : nullptr;
        if (!table)
            return kBadRequest;
        table->assign(p + 4, p + n);
        return kOk;
    }
    case 0x1563:  // LQ of users 0-3, five constellations each, from the profile's [MU] LQ
        if (n != 4)
            return kBadRequest;
        for (std::size_t i = 0; i < 20; ++i)
            word(ListNumber(m_profileValues, "MU/LQ", i));
        return kOk;
    case 0x1560:  // initial MCS of users 0-3 from [MU] InitMCS
        if (n != 4)
            return kBadRequest;
        for (std::size_t i = 0; i < 4; ++i)
            word(ListNumber(m_profileValues, "MU/InitMCS", i));
        return kOk;
    case 0x1569:  // QD of one subcarrier: [MU] QD's fourteen words, word 0 plus the subcarrier
    case 0x155B: {
        const std::int32_t subcarrier = std::int32_t(w[0]);
        if (n != 4 || subcarrier > 255 || subcarrier < -255)
            return kBadRequest;
        for (std::size_t i = 0; i < 14; ++i)
            word(ListNumber(m_profileValues, "MU/QD", i) + (i == 0 ? std::uint32_t(subcarrier & 0x1FF) : 0));
        return kOk;
    }
    case 0x1594: {  // RU settings: band, two counts, then 11-word records
        const std::uint64_t records = std::uint64_t(w[1]) + w[2];
        if (n < 12 || w[1] > 20 || w[2] > 20 || n != 12 + 44 * records)
            return kBadRequest;
        bf.ruRecords.clear();
        for (std::size_t i = 0; i < records; ++i) {
            std::array<std::uint32_t, 11> r {};
            for (std::size_t f = 0; f < 11; ++f)
                r[f] = zvbwire::LoadBe32(p + 12 + 44 * i + 4 * f);
            bf.ruRecords.push_back(r);
        }
        return kOk;
    }
    case 0x1593: {  // RU setting of a station: RU index << 16 | allocation of its last record
        if (n != 4)
            return kBadRequest;
        std::uint32_t value = 0;
        for (const auto& r : bf.ruRecords)
            if (r[2] == w[0])
                value = r[3] << 16 | (r[1] & 0xFFFF);
        word(value);
        return kOk;
    }
    case 0x1557:  // sounding stop
        if (n != 0)
            return kBadRequest;
        bf.soundingStopped = true;
        return kOk;
    case 0x1600:  // implicit beamforming, by extension id
        if (n < 4)
            return kBadRequest;
        switch (w[0]) {
        case 7:
            bf.ibfInit = true;
            return kOk;
        case 8:  // set value: action and its values, nine words
            if (n != 36)
                return kBadRequest;
            bf.ibfLastAction = w[1];
            ++bf.ibfSets;
            return kOk;
        case 9:  // status: initialised, sets, last action, channel updates, 0
            word(bf.ibfInit ? 1 : 0);
            word(std::uint32_t(bf.ibfSets));
            word(bf.ibfLastAction);
            word(std::uint32_t(bf.ibfChannels.size()));
            word(0);
            return kOk;
        case 10: {  // channel update: PFMU, subcarrier, update, H11, H11Ang ... H41Ang
            if (n != 48)
                return kBadRequest;
            std::array<std::uint32_t, 8> h {};
            std::copy(w + 4, w + 12, h.begin());
            bf.ibfChannels[std::uint64_t(w[1]) << 32 | w[2]] = h;
            return kOk;
        }
        case 11: {  // profile read: angles from the channel update (Phi from the angles, Psi from H)
            if (n != 12)
                return kBadRequest;
            const auto it = bf.ibfChannels.find(std::uint64_t(w[1]) << 32 | w[2]);
            const std::array<std::uint32_t, 8> h = it == bf.ibfChannels.end() ? std::array<std::uint32_t, 8> {} : it->second;
            for (int i = 0; i < 3; ++i) {
                word(h[std::size_t(2 * i + 1)]);
                word(h[std::size_t(2 * i)]);
            }
            return kOk;
        }
        case 12:
            bf.ibfAllWords = (n - 4) / 4;
            return kOk;
        default:
            return kNotMine;
        }
    default:
        return kNotMine;
    }
}
