#pragma once
// Turns an NR page's model into the request record of its NR command: the PUSCH start of the
// forced and normal pages and their DL-frequency query. Values are read from the page's
// "memberValue" groups as texts in base 10; a member that is missing or no number gives 0, a flag
// is 1 only for "true", a TX power is kept in 1/256 dB truncated toward zero (saturated). A band
// text is read with or without its "n". The multi-RAT V7 records are
// framework/v7/CMultiRatCmdBuilderV7's (with the RAT 1).
#include <cstdint>

#include <QJsonObject>
#include <QString>

#include "QuilCoreNr.h"

class CNrCoreCmdBuilder {
public:
    // "15KHz" 0, "30KHz" 1, "60KHz" 2; anything else 0 (logged).
    static std::uint32_t GetScs(const QString& text);
    // The channel bandwidth in kHz of an RB count text ("106 RB") for that spacing; a count the
    // spacing has not gives the smallest bandwidth (logged).
    static std::int32_t Get15KhzRb(const QString& text);
    static std::int32_t Get30KhzRb(const QString& text);
    static std::int32_t Get60KhzRb(const QString& text);
    static std::uint32_t GetMcsMode(const QString& text);
    // "20 MHZ" gives 20000.
    static std::int32_t GetBandwidthKhzFromMhz(QString text);
    // The TX power text in 1/256 dB.
    static std::int16_t TxPower(const QString& text);

    QUIL_NrPuschTxReq GetPuschTxForceModeV7(const QJsonObject& page) const;
    QUIL_NrPuschTxReq GetPuschTxNormalModeV7(const QJsonObject& page) const;
    QUIL_NrDlFreqReq GetDlFreqForPuschTxCmdV7(const QJsonObject& page, bool normalMode) const;
    // The RSRP pages' requests: sync-free ("syncFreeEnable" "true") takes the bandwidth in MHz
    // and no spacing; otherwise the spacing and the bandwidth of its RB count.
    QUIL_NrRsrpReq GetRsrpForceModeV7(const QJsonObject& page) const;
    QUIL_NrRsrpReq GetRsrpNormalModeV7(const QJsonObject& page) const;
    // The bandwidth of an RB count text for a spacing (0, 1, 2).
    static std::int32_t BandwidthBySpacing(std::uint32_t scs, const QString& rb);
};
