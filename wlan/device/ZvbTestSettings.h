#pragma once

#include <cstdint>

// The settings of the next TX or RX test: the setting operations store them, the starts and the
// DBDC operations read them. Byte fields keep the low 8 bits of what they were given.
struct SZvbTestSettings
{
    std::uint8_t m_CurrentChannel = 1, m_CurrentChannel1 = 0, CurrentSystemBW = 0, CurrentPerPktBW = 0, m_PrimaryBW = 0;
    int m_ChannelBand = 0, m_NewFreq = 0;
    std::uint8_t m_Preamble = 0, m_Rate = 0, m_Nss = 0, m_TxPath = 0, m_RxPath = 0, m_Reason = 0;
    int m_STBC = 0, m_bLDPC = 0, m_ShortGI = 0, m_TxIPG = 0, m_NonLegacy = 0, m_TssiOnOff = 0, m_TxPatternRandom = 0;
    int m_bProtectedFrame = 0;
    std::int8_t m_TxPower = 0;
    std::int8_t m_TxPowerWF[2] = {};
    std::uint8_t m_bTxRunning = 0, m_bRxRunning = 0;
    int m_bCarrierRunning = 0, m_bContiTxRunning = 0;
    std::uint8_t m_WlanID = 0;
    int m_CenterChannel0Freq = 0, m_CenterChannel1Freq = 0;
    // The HIF test parameter block: lengths, repeat, pattern, USB pipes, aggregation.
    std::uint32_t m_HifParameters[11] = {};
    // The driver's FCS error and MDRDY counts, accumulated since the last counter reset.
    std::uint32_t m_RX_FCSErrCnt = 0, m_RX_MdrdyCunCnt = 0;

    // The DBDC channel set-up as last sent, with the command destination address of then.
    struct SSentChannel
    {
        bool valid = false;
        std::uint32_t channel0 = 0, channel1 = 0;
        int systemBW = 0, perPktBW = 0, primary = 0, channelBand = 0, reason = 0;
        unsigned char destination[6] = {};
    } m_LastDbdcChannel;
};
