#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

// The radio of the simulated WLAN device: the TX and RX test commands. It keeps every setting it
// is given (readable back per command), counts transmitted packets while TX runs and received
// packets while RX runs, and answers the statistics commands from those counts and the profile.
// Each statistics or counter query stands for one step of air time: while RX runs on a band it
// receives RxPacketsPerQuery more packets, RxFcsErrorPerMille of them with FCS errors; while TX
// runs it sends TxPacketsPerQuery more, up to the packet count asked for (0: no limit). On the
// driver's side the FCS error read (driver command 33, read before the MDRDY count) is the step.
//
// Profile section [Radio]: TxPacketsPerQuery (100), RxPacketsPerQuery (1000),
// RxFcsErrorPerMille (10), Rssi (-40), Snr (30), FreqOffset (0), RxInfoWords (64, words of the
// statistics reply), CumulativeCounts (0: each reply counts the packets since the last one,
// 1: since the RX start), TonePower (20), Thermal (0x2A, the sensor word). The frequency offset
// and the A-factor read back what was set.
//
// Profile section [Rx] sets single words of the driver's statistics commands in place of the
// model's: lists of deltas (the k-th read while RX runs takes the k-th entry, none while RX is
// off) Mdrdy (20), FcsErrors (33); totals that grow by the value at each read while RX runs,
// until the counters are reset: RxPackets (26), OfdmMdrdy/CckMdrdy (34), OfdmFcs/CckFcs (35),
// OfdmPd/CckPd (36), CckSig/CckSfd (37), OfdmSig/OfdmTag (38); fixed words: Snr0/Snr1 (27),
// Rcpi0/Rcpi1 (28), FreqOffset (29), WbRssi0/IbRssi0/WbRssi1/IbRssi1 (39), Rssi0/Rssi1 (45 and
// the collected samples of 68), Thermal (72), AciHits (79), FagcInBand/FagcWideBand (80).
class CZvbSimRadio
{
public:
    // The profile's [Radio] keys through lookup (null: missing); false with a reason.
    bool Load(const std::function<const char*(const char*)>& lookup, std::string& error);
    void Reset();
    // The keys of the profile's [Rx] section: the words of the statistics replies.
    static std::vector<std::string> RxProfileKeys();

    // Answers one QA command; false when the command is not the radio's.
    bool Answer(std::uint16_t cmdId, const std::uint8_t* p, std::size_t n, std::vector<std::uint8_t>& data,
                std::uint16_t& status);
    // Answers one driver command (payload and reply words in host order); false when unknown.
    bool AnswerDriver(std::uint32_t number, const std::uint8_t* p, std::size_t n, std::vector<std::uint8_t>& reply);

    // The last payload of a command (empty when never sent); DBDC sub-operations are kept under
    // 0x1600 + (sub-operation << 16).
    std::vector<std::uint8_t> LastPayload(std::uint32_t key) const;
    // The [Rx] profile words: key, list index -> value; false when the profile has no such key.
    using RxLookup = std::function<bool(const char* key, std::size_t index, std::uint64_t& value)>;
    void SetRxProfile(RxLookup lookup) { m_rxProfile = std::move(lookup); }
    // The driver's counter reset: the model's counts and the [Rx] totals start again.
    void ResetCounters();
    // The [Rx] totals of every statistics word, in command order (the PCIe statistics read).
    std::vector<std::uint32_t> StatisticsTotals() const;
    // The driver's own RX start and stop (band 0).
    void DriverRx(bool on)
    {
        if (on)
            StartRx(0);
        else
            m_band[0].rxRunning = false;
    }
    void DriverTx(bool on, std::uint32_t count)
    {
        if (on)
            StartTx(0, count);
        else
            m_band[0].txRunning = false;
    }
    bool TxRunning(int band) const { return m_band[band & 1].txRunning; }
    bool RxRunning(int band) const { return m_band[band & 1].rxRunning; }
    std::uint32_t TxSent(int band) const { return m_band[band & 1].txSent; }

private:
    struct SBand
    {
        bool txRunning = false, rxRunning = false;
        std::uint32_t txCount = 0, txSent = 0;
        std::uint32_t mdrdy = 0, fcsErr = 0;          // since the RX start
        std::uint32_t reportedMdrdy = 0, reportedFcs = 0;  // counted in earlier replies
    };
    // The QA commands beyond the plain settings: a row and a function each.
    struct SAnswers;
    void AdvanceTx(SBand& band);
    void AdvanceRx(SBand& band);
    // MDRDY and FCS errors to report now (since the last reply, or since the start).
    void Report(SBand& band, std::uint32_t& mdrdy, std::uint32_t& fcs, bool driver);
    void StartTx(int band, std::uint32_t count);
    void StartRx(int band);
    bool ModelDriver(std::uint32_t number, const std::uint8_t* p, std::size_t n, std::vector<std::uint8_t>& reply);
    void ProfileWords(std::uint32_t number, std::vector<std::uint8_t>& reply);

    SBand m_band[2];
    std::map<std::uint32_t, std::vector<std::uint8_t>> m_last;
    std::uint32_t m_driverMdrdy = 0, m_driverFcs = 0;
    std::uint32_t m_txPerQuery = 100, m_rxPerQuery = 1000, m_fcsPerMille = 10, m_rxInfoWords = 64;
    std::int32_t m_rssi = -40, m_snr = 30, m_freqOffset = 0, m_tonePower = 20, m_thermal = 0x2A;
    bool m_cumulative = false;
    std::uint32_t m_rssiSamples = 0;
    RxLookup m_rxProfile;
    std::map<std::uint32_t, std::size_t> m_statReads;      // reads of a delta list while RX ran
    std::map<std::string, std::uint32_t> m_statTotals;     // the [Rx] totals since the last reset
};
