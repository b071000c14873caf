#include "CZvbSimRadio.h"
#include "ZvbFileText.h"

#include "QuilByteOrder.h"
#include "zvbdevice/ZvbWire.h"

#include <algorithm>
#include <cstdlib>

namespace {

std::uint32_t RadioBe(const std::uint8_t* p, std::size_t n, std::size_t word)
{
    return 4 * word + 4 <= n ? zvbwire::LoadBe32(p + 4 * word) : 0;
}

// The settings the radio keeps without further meaning: command ID and the least payload.
struct SRadioSetting
{
    std::uint16_t cmdId;
    std::uint8_t minLength;
};

constexpr SRadioSetting kSettings[] = {
    {0x100B, 1}, {0x100C, 1}, {0x100D, 2}, {0x100E, 1}, {0x100F, 1}, {0x1010, 0}, {0x1011, 28}, {0x1013, 8},
    {0x1015, 16}, {0x1016, 28}, {0x1018, 28}, {0x1100, 1}, {0x1101, 1}, {0x1102, 1}, {0x1103, 1}, {0x1104, 1},
    {0x1105, 1}, {0x1106, 1}, {0x1108, 1}, {0x1109, 1}, {0x110E, 8}, {0x120A, 8}, {0x1502, 1},
    {0x1503, 1}, {0x1504, 8}, {0x1505, 8}, {0x1507, 4}, {0x1508, 0}, {0x150F, 4}, {0x1513, 8}, {0x1521, 8},
    {0x1590, 4}, {0x1595, 20}, {0x1310, 40}, {0x1311, 36}, {0x1208, 16}, {0x1509, 8},
};

// How an [Rx] profile word of a driver statistics command is answered.
enum class ECount { Delta, Total, Fixed };

struct SStatWord
{
    const char* key;
    ECount kind;
};

struct SStatCommand
{
    std::uint32_t number;
    SStatWord words[4];
    int count;
};

const SStatCommand kStatCommands[] = {
    {20, {{"Mdrdy", ECount::Delta}}, 1},
    {33, {{"FcsErrors", ECount::Delta}}, 1},
    {26, {{"RxPackets", ECount::Total}}, 1},
    {27, {{"Snr0", ECount::Fixed}, {"Snr1", ECount::Fixed}}, 2},
    {28, {{"Rcpi0", ECount::Fixed}, {"Rcpi1", ECount::Fixed}}, 2},
    {29, {{"FreqOffset", ECount::Fixed}}, 1},
    {34, {{"OfdmMdrdy", ECount::Total}, {"CckMdrdy", ECount::Total}}, 2},
    {35, {{"OfdmFcs", ECount::Total}, {"CckFcs", ECount::Total}}, 2},
    {36, {{"OfdmPd", ECount::Total}, {"CckPd", ECount::Total}}, 2},
    {37, {{"CckSig", ECount::Total}, {"CckSfd", ECount::Total}}, 2},
    {38, {{"OfdmSig", ECount::Total}, {"OfdmTag", ECount::Total}}, 2},
    {39, {{"WbRssi0", ECount::Fixed}, {"IbRssi0", ECount::Fixed}, {"WbRssi1", ECount::Fixed}, {"IbRssi1", ECount::Fixed}}, 4},
    {45, {{"Rssi0", ECount::Fixed}, {"Rssi1", ECount::Fixed}}, 2},
    {72, {{"Thermal", ECount::Fixed}}, 1},
    {79, {{"AciHits", ECount::Fixed}}, 1},
    {80, {{"FagcInBand", ECount::Fixed}, {"FagcWideBand", ECount::Fixed}}, 2},
};

}  // namespace

std::vector<std::string> CZvbSimRadio::RxProfileKeys()
{
    std::vector<std::string> keys;
    for (const SStatCommand& command : kStatCommands)
        for (int i = 0; i < command.count; ++i)
            keys.push_back(command.words[i].key);
    return keys;
}

bool CZvbSimRadio::Load(const std::function<const char*(const char*)>& lookup, std::string& error)
{
    Reset();
    struct SKey
    {
        const char* name;
        std::uint32_t* unsignedTarget;
        std::int32_t* signedTarget;
    };
    const SKey keys[] = {{"TxPacketsPerQuery", &m_txPerQuery, nullptr}, {"RxPacketsPerQuery", &m_rxPerQuery, nullptr},
                         {"RxFcsErrorPerMille", &m_fcsPerMille, nullptr}, {"RxInfoWords", &m_rxInfoWords, nullptr},
                         {"Rssi", nullptr, &m_rssi}, {"Snr", nullptr, &m_snr}, {"FreqOffset", nullptr, &m_freqOffset},
                         {"TonePower", nullptr, &m_tonePower}, {"Thermal", nullptr, &m_thermal}};
    for (const SKey& k : keys) {
        const char* v = lookup(k.name);
        if (!v)
            continue;
        char* end = nullptr;
        const long long n = std::strtoll(v, &end, 0);
        if (!*v || *end || n < -0x80000000LL || n > 0xFFFFFFFFLL) {
            error = std::string("Radio/") + k.name + " is not a number: " + ZvbExcerpt(v);
            return false;
        }
        if (k.unsignedTarget)
            *k.unsignedTarget = std::uint32_t(n);
        else
            *k.signedTarget = std::int32_t(n);
    }
    if (m_fcsPerMille > 1000 || m_rxInfoWords < 2 || m_rxInfoWords > 253) {
        error = "Radio/RxFcsErrorPerMille must be up to 1000 and RxInfoWords 2 to 253";
        return false;
    }
    if (const char* v = lookup("CumulativeCounts"))
        m_cumulative = std::atoi(v) != 0;
    return true;
}

void CZvbSimRadio::Reset()
{
    m_band[0] = m_band[1] = SBand();
    m_last.clear();
    m_driverMdrdy = m_driverFcs = 0;
    m_statReads.clear();
    m_statTotals.clear();
}

void CZvbSimRadio::ResetCounters()
{
    for (SBand& b : m_band)
        b.txSent = b.mdrdy = b.fcsErr = b.reportedMdrdy = b.reportedFcs = 0;
    m_driverMdrdy = m_driverFcs = 0;
    m_statTotals.clear();
}

std::vector<std::uint32_t> CZvbSimRadio::StatisticsTotals() const
{
    std::vector<std::uint32_t> words;
    for (const SStatCommand& c : kStatCommands)
        for (int w = 0; w < c.count; ++w) {
            auto it = m_statTotals.find(c.words[w].key);
            words.push_back(it == m_statTotals.end() ? 0 : it->second);
        }
    return words;
}

std::vector<std::uint8_t> CZvbSimRadio::LastPayload(std::uint32_t key) const
{
    auto it = m_last.find(key);
    return it == m_last.end() ? std::vector<std::uint8_t>() : it->second;
}

void CZvbSimRadio::StartTx(int band, std::uint32_t count)
{
    SBand& b = m_band[band & 1];
    b.txRunning = true;
    b.txCount = count;
    b.txSent = 0;
}

void CZvbSimRadio::StartRx(int band)
{
    SBand& b = m_band[band & 1];
    b.rxRunning = true;
    b.mdrdy = b.fcsErr = b.reportedMdrdy = b.reportedFcs = 0;
}

void CZvbSimRadio::AdvanceTx(SBand& b)
{
    if (!b.txRunning)
        return;
    b.txSent += m_txPerQuery;
    if (b.txCount != 0 && b.txSent >= b.txCount) {
        b.txSent = b.txCount;
        b.txRunning = false;
    }
}

void CZvbSimRadio::AdvanceRx(SBand& b)
{
    if (!b.rxRunning)
        return;
    b.mdrdy += m_rxPerQuery;
    b.fcsErr = std::uint32_t(std::uint64_t(b.mdrdy) * m_fcsPerMille / 1000);
}

void CZvbSimRadio::Report(SBand& b, std::uint32_t& mdrdy, std::uint32_t& fcs, bool driver)
{
    AdvanceRx(b);
    std::uint32_t& seenMdrdy = driver ? m_driverMdrdy : b.reportedMdrdy;
    std::uint32_t& seenFcs = driver ? m_driverFcs : b.reportedFcs;
    if (m_cumulative && !driver) {
        mdrdy = b.mdrdy;
        fcs = b.fcsErr;
    } else {
        mdrdy = b.mdrdy - std::min(seenMdrdy, b.mdrdy);
        fcs = b.fcsErr - std::min(seenFcs, b.fcsErr);
    }
    seenMdrdy = b.mdrdy;
    seenFcs = b.fcsErr;
}

// The radio's QA commands beyond its plain settings, one row each. A row's function answers
// false for a request that is another area's after all.
struct CZvbSimRadio::SAnswers
{
    static constexpr std::uint16_t kOk = 0, kBadRequest = 1;

    struct SRequest
    {
        std::uint16_t cmdId;
        const std::uint8_t* p;
        std::size_t n;
        std::vector<std::uint8_t>& data;
        std::uint16_t& status;

        void Word(std::uint32_t v) const { quilbytes::AppendBe<std::uint32_t>(data, v); }
        void Keep(CZvbSimRadio& self) const { self.m_last[cmdId].assign(p, p + n); }
    };
    using Run = bool (*)(CZvbSimRadio& self, const SRequest& r);
    struct SRow
    {
        std::uint16_t cmdId;
        Run run;
    };

    // LDPC; the eFuse write of the same ID carries 20 bytes.
    static bool Ldpc(CZvbSimRadio& self, const SRequest& r)
    {
        if (r.n >= 20)
            return false;
        if (r.n < 1)
            r.status = kBadRequest;
        else
            r.Keep(self);
        return true;
    }

    // TX start: count, size (16-bit).
    static bool TxStart(CZvbSimRadio& self, const SRequest& r)
    {
        if (r.n < 6) {
            r.status = kBadRequest;
            return true;
        }
        r.Keep(self);
        self.StartTx(0, zvbwire::LoadBe32(r.p));
        return true;
    }

    static bool TxStartEndless(CZvbSimRadio& self, const SRequest& r)
    {
        if (r.n < 6) {
            r.status = kBadRequest;
            return true;
        }
        r.Keep(self);
        self.StartTx(0, 0);
        return true;
    }

    // Carrier and continuous TX.
    static bool Continuous(CZvbSimRadio& self, const SRequest& r)
    {
        r.Keep(self);
        self.m_band[0].txRunning = true;
        self.m_band[0].txCount = 0;
        return true;
    }

    static bool RxStart(CZvbSimRadio& self, const SRequest&)
    {
        self.StartRx(0);
        return true;
    }

    static bool TxStop(CZvbSimRadio& self, const SRequest&)
    {
        self.m_band[0].txRunning = false;
        return true;
    }

    static bool RxStop(CZvbSimRadio& self, const SRequest&)
    {
        self.m_band[0].rxRunning = false;
        return true;
    }

    static bool CountersReset(CZvbSimRadio& self, const SRequest&)
    {
        self.ResetCounters();
        return true;
    }

    static bool TxCount(CZvbSimRadio& self, const SRequest& r)
    {
        self.AdvanceTx(self.m_band[0]);
        r.Word(self.m_band[0].txSent);
        return true;
    }

    static bool RxOk(CZvbSimRadio& self, const SRequest& r)
    {
        std::uint32_t mdrdy, fcs;
        self.Report(self.m_band[0], mdrdy, fcs, false);
        r.Word(mdrdy - fcs);
        return true;
    }

    static bool Snr(CZvbSimRadio& self, const SRequest& r)
    {
        r.Word(std::uint32_t(self.m_snr));
        r.Word(std::uint32_t(self.m_snr));
        return true;
    }

    // Antenna swap capability: the antennas set for the band, else all (3).
    static bool AntennaSwap(CZvbSimRadio& self, const SRequest& r)
    {
        const std::vector<std::uint8_t>& set = self.m_last[0x110E];
        const bool same = set.size() >= 8 && r.n >= 4 && zvbwire::LoadBe32(set.data()) == zvbwire::LoadBe32(r.p);
        r.Word(same ? zvbwire::LoadBe32(set.data() + 4) : 3);
        return true;
    }

    // TX info: transmitted of both bands.
    static bool TxInfo(CZvbSimRadio& self, const SRequest& r)
    {
        self.AdvanceTx(self.m_band[0]);
        self.AdvanceTx(self.m_band[1]);
        r.Word(self.m_band[0].txSent);
        r.Word(self.m_band[1].txSent);
        return true;
    }

    // TX power: the last power set (0x1011 word 0), for both values.
    static bool TxPower(CZvbSimRadio& self, const SRequest& r)
    {
        const std::vector<std::uint8_t>& power = self.m_last[0x1011];
        const std::uint32_t v = power.size() >= 4 ? zvbwire::LoadBe32(power.data()) : 0;
        r.Word(v);
        r.Word(v);
        return true;
    }

    static bool FrequencyOffsetSet(CZvbSimRadio& self, const SRequest& r)
    {
        if (r.n < 1)
            r.status = kBadRequest;
        else
            self.m_freqOffset = std::int32_t(r.n >= 4 ? zvbwire::LoadBe32(r.p) : r.p[0]);
        return true;
    }

    static bool FrequencyOffset(CZvbSimRadio& self, const SRequest& r)
    {
        r.Word(std::uint32_t(self.m_freqOffset));
        return true;
    }

    // A-factor: the values set with 0x1595, else zeros.
    static bool AFactor(CZvbSimRadio& self, const SRequest& r)
    {
        const std::vector<std::uint8_t>& set = self.m_last[0x1595];
        for (std::size_t i = 0; i < 5; ++i)
            r.Word(set.size() >= 20 ? zvbwire::LoadBe32(set.data() + 4 * i) : 0);
        return true;
    }

    // The queries answered with a zero word (one of them the sleep count).
    static bool Zero(CZvbSimRadio&, const SRequest& r)
    {
        r.Word(0);
        return true;
    }

    static bool Thermal(CZvbSimRadio& self, const SRequest& r)
    {
        r.Word(std::uint32_t(self.m_thermal));
        return true;
    }

    // Tone power of an antenna: the 1 dB steps of the last tone, else the profile's.
    static bool TonePower(CZvbSimRadio& self, const SRequest& r)
    {
        const std::vector<std::uint8_t>& tone = self.m_last[0x1310];
        r.Word(tone.size() >= 40 ? zvbwire::LoadBe32(tone.data() + 32) : std::uint32_t(self.m_tonePower));
        return true;
    }

    // RX statistics in the RX info layout.
    static bool RxStatistics(CZvbSimRadio& self, const SRequest& r)
    {
        std::uint32_t mdrdy0, fcs0, mdrdy1, fcs1;
        self.Report(self.m_band[0], mdrdy0, fcs0, false);
        self.Report(self.m_band[1], mdrdy1, fcs1, false);
        std::vector<std::uint32_t> words(self.m_rxInfoWords, 0);
        words[0] = fcs0;
        words[1] = mdrdy0;
        auto set = [&](std::size_t i, std::uint32_t v) {
            if (i < words.size())
                words[i] = v;
        };
        const std::uint32_t rssi = std::uint32_t(self.m_rssi);
        set(3, fcs0);    // OFDM FCS errors
        set(5, mdrdy0);  // OFDM packet detections
        set(10, rssi);   // wide-band RSSI 0
        set(11, rssi);   // in-band RSSI 0
        set(12, rssi);
        set(13, rssi);
        set(15, mdrdy0);         // OFDM PHY MDRDY
        set(16, mdrdy0 - fcs0);  // driver RX count
        set(19, std::uint32_t(self.m_freqOffset));
        set(20, rssi);
        set(21, rssi);
        set(24, fcs1);
        set(25, mdrdy1);
        for (std::size_t i = 49; i < 53; ++i)
            set(i, std::uint32_t(self.m_snr));
        set(69, mdrdy0 - fcs0);  // FCS pass
        for (std::uint32_t w : words)
            r.Word(w);
        return true;
    }

    // HE RX information of the band in word 1: counters, two paths, one user.
    static bool HeRxInfo(CZvbSimRadio& self, const SRequest& r)
    {
        std::uint32_t mdrdy, fcs;
        SBand& band = self.m_band[RadioBe(r.p, r.n, 1) & 1];
        self.Report(band, mdrdy, fcs, false);
        const std::uint32_t rssi = std::uint32_t(self.m_rssi), rcpi = std::uint32_t((self.m_rssi + 110) * 2);
        const std::uint32_t snr = std::uint32_t(self.m_snr);
        std::vector<std::uint32_t> words = {1, 0, 0, 1, 0,
                                            // MAC FCS, MDRDY, length mismatches, FCS passes
                                            fcs, mdrdy, 0, mdrdy - fcs,
                                            // PHY counters: CCK/OFDM FCS, detections, SIG/SFD/TAG errors
                                            0, fcs, 0, mdrdy, 0, 0, 0, 0,
                                            0, mdrdy,              // PHY MDRDY of CCK and OFDM
                                            1, 0, 0x3, 0};         // per-path block, paths 0 and 1
        for (int path = 0; path < 2; ++path)
            words.insert(words.end(), {rcpi, rssi, rssi, rssi, rssi, rssi});
        words.insert(words.end(), {2, 0, 0, 12, std::uint32_t(self.m_freqOffset), snr, fcs});
        words.insert(words.end(), {0, 0, 0, 0, 0, snr, mdrdy - fcs});
        for (std::uint32_t w : words)
            r.Word(w);
        return true;
    }

    // DBDC: sub-operation word, then its words.
    static bool DualBand(CZvbSimRadio& self, const SRequest& r)
    {
        if (r.n < 4) {
            r.status = kBadRequest;
            return true;
        }
        const std::uint32_t sub = zvbwire::LoadBe32(r.p);
        self.m_last[0x1600u + (sub << 16)].assign(r.p, r.p + r.n);
        const int band = int(RadioBe(r.p, r.n, 2) & 1);
        // The least payload of each sub-operation that starts or sets something.
        const std::size_t least = sub == 1 ? 44
                                  : sub == 2 ? 54 + std::size_t(RadioBe(r.p, r.n, 8))
                                  : sub == 3 ? 64
                                  : sub == 4 ? 46
                                             : 0;
        if (r.n < least) {
            r.status = kBadRequest;
            return true;
        }
        if (sub == 3)
            self.StartTx(band, RadioBe(r.p, r.n, 3));
        else if (sub == 4)
            self.StartRx(band);
        else if (sub == 5)
            self.m_band[band].txRunning = false;
        else if (sub == 6)
            self.m_band[band].rxRunning = false;
        return true;
    }

    static constexpr SRow kRows[] = {
        {0x150B, Ldpc},
        {0x1002, TxStart},
        {0x1003, TxStartEndless},
        {0x1005, Continuous},  // carrier
        {0x1501, Continuous},  // continuous TX
        {0x1006, RxStart},
        {0x1007, TxStop},
        {0x1008, TxStop},
        {0x1009, TxStop},
        {0x100A, RxStop},
        {0x1200, CountersReset},
        {0x1205, TxCount},
        {0x1202, RxOk},
        {0x1510, Snr},
        {0x110D, AntennaSwap},
        {0x1313, TxInfo},
        {0x130D, TxPower},
        {0x1107, FrequencyOffsetSet},
        {0x130F, FrequencyOffset},
        {0x1591, AFactor},
        {0x1592, Zero},
        {0x1401, Thermal},
        {0x1017, Zero},  // sleep count
        {0x131A, TonePower},
        {0x1506, RxStatistics},
        {0x151C, HeRxInfo},
        {0x1600, DualBand},
    };
};

bool CZvbSimRadio::Answer(std::uint16_t cmdId, const std::uint8_t* p, std::size_t n, std::vector<std::uint8_t>& data,
                          std::uint16_t& status)
{
    status = SAnswers::kOk;
    for (const SRadioSetting& s : kSettings) {
        if (s.cmdId != cmdId)
            continue;
        if (n < s.minLength) {
            status = SAnswers::kBadRequest;
            return true;
        }
        m_last[cmdId].assign(p, p + n);
        if (cmdId == 0x1501 || cmdId == 0x1507)
            m_band[0].txRunning = true;
        return true;
    }
    for (const SAnswers::SRow& row : SAnswers::kRows)
        if (row.cmdId == cmdId)
            return row.run(*this, SAnswers::SRequest {cmdId, p, n, data, status});
    return false;
}

bool CZvbSimRadio::AnswerDriver(std::uint32_t number, const std::uint8_t* p, std::size_t n,
                                std::vector<std::uint8_t>& reply)
{
    if (!ModelDriver(number, p, n, reply))
        return false;
    ProfileWords(number, reply);
    return true;
}

void CZvbSimRadio::ProfileWords(std::uint32_t number, std::vector<std::uint8_t>& reply)
{
    if (!m_rxProfile)
        return;
    std::uint64_t value = 0;
    if (number == 68) {  // the collected samples are the RSSI of path 0
        if (m_rxProfile("Rssi0", 0, value))
            for (std::size_t i = 4; i + 4 <= reply.size(); i += 4)
                for (int b = 0; b < 4; ++b)
                    reply[i + std::size_t(b)] = std::uint8_t(value >> (8 * b));
        return;
    }
    for (const SStatCommand& c : kStatCommands) {
        if (c.number != number)
            continue;
        const bool running = m_band[0].rxRunning;
        const std::size_t read = running ? m_statReads[number]++ : 0;
        for (int w = 0; w < c.count && 4 * std::size_t(w) + 4 <= reply.size(); ++w) {
            const SStatWord& word = c.words[w];
            if (!m_rxProfile(word.key, word.kind == ECount::Delta ? read : 0, value))
                continue;
            std::uint32_t v = std::uint32_t(value);
            if (word.kind == ECount::Delta)
                v = running ? v : 0;
            else if (word.kind == ECount::Total)
                v = m_statTotals[word.key] += running ? v : 0;
            for (int b = 0; b < 4; ++b)
                reply[4 * std::size_t(w) + std::size_t(b)] = std::uint8_t(v >> (8 * b));
        }
        return;
    }
}

bool CZvbSimRadio::ModelDriver(std::uint32_t number, const std::uint8_t* p, std::size_t n,
                               std::vector<std::uint8_t>& reply)
{
    SBand& b = m_band[0];
    switch (number) {
    case 22:  // TX IPG
    case 31:  // DPD
    case 30:  // TSSI
    case 42:  // TMR
        if (n < 4)
            return false;
        m_last[0x10000000u + number].assign(p, p + std::min<std::size_t>(n, 8));
        return true;
    case 20: {  // MDRDY since the last read
        const std::uint32_t mdrdy = b.mdrdy - std::min(m_driverMdrdy, b.mdrdy);
        m_driverMdrdy = b.mdrdy;
        quilbytes::AppendLe<std::uint32_t>(reply, mdrdy);
        return true;
    }
    case 33: {  // FCS errors since the last read; read first, it stands for the step of air time
        AdvanceRx(b);
        const std::uint32_t fcs = b.fcsErr - std::min(m_driverFcs, b.fcsErr);
        m_driverFcs = b.fcsErr;
        quilbytes::AppendLe<std::uint32_t>(reply, fcs);
        return true;
    }
    case 32:
        AdvanceTx(b);
        quilbytes::AppendLe<std::uint32_t>(reply, b.txSent);
        return true;
    case 27:  // SNR of both paths
        quilbytes::AppendLe<std::uint32_t>(reply, std::uint32_t(m_snr));
        quilbytes::AppendLe<std::uint32_t>(reply, std::uint32_t(m_snr));
        return true;
    case 28:  // RCPI
    case 45:  // RSSI
        quilbytes::AppendLe<std::uint32_t>(reply, std::uint32_t(m_rssi));
        quilbytes::AppendLe<std::uint32_t>(reply, std::uint32_t(m_rssi));
        return true;
    case 39:  // wide- and in-band RSSI of both paths
        for (int i = 0; i < 4; ++i)
            quilbytes::AppendLe<std::uint32_t>(reply, std::uint32_t(m_rssi));
        return true;
    case 29:
        quilbytes::AppendLe<std::uint32_t>(reply, std::uint32_t(m_freqOffset));
        return true;
    case 69:  // RSSI samples to collect
        if (n < 4)
            return false;
        m_rssiSamples = std::min<std::uint32_t>(std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8), 62);
        return true;
    case 68:  // collected RSSI: the sample count, then the samples
        quilbytes::AppendLe<std::uint32_t>(reply, m_rssiSamples);
        for (std::uint32_t i = 0; i < m_rssiSamples; ++i)
            quilbytes::AppendLe<std::uint32_t>(reply, std::uint32_t(m_rssi));
        return true;
    case 23:  // frequency offset set (low 8 bits)
        if (n < 4)
            return false;
        m_freqOffset = std::int32_t(p[0]);
        return true;
    case 72:  // thermal sensor
        quilbytes::AppendLe<std::uint32_t>(reply, std::uint32_t(m_thermal));
        return true;
    case 26:
        quilbytes::AppendLe<std::uint32_t>(reply, b.mdrdy - b.fcsErr);
        return true;
    case 34:  // PHY MDRDY: CCK, OFDM
    case 36:  // packet detections: CCK, OFDM
        quilbytes::AppendLe<std::uint32_t>(reply, 0);
        quilbytes::AppendLe<std::uint32_t>(reply, b.mdrdy);
        return true;
    case 35:  // FCS errors: CCK, OFDM
        quilbytes::AppendLe<std::uint32_t>(reply, 0);
        quilbytes::AppendLe<std::uint32_t>(reply, b.fcsErr);
        return true;
    case 37:
    case 38:
    case 80:  // FAGC in-band and wide-band
        quilbytes::AppendLe<std::uint32_t>(reply, 0);
        quilbytes::AppendLe<std::uint32_t>(reply, 0);
        return true;
    case 79:  // ACI hits
        quilbytes::AppendLe<std::uint32_t>(reply, 0);
        return true;
    default:
        return false;
    }
}
