#pragma once
// The front-end hardware of a V7 route as the target's route details describe it (LTE and NR
// alike): the 36-byte detail of a TX route's bandwidth region and the 52-byte detail of an RX
// route, decoded, and the five texts the pages show of one (FE route #, port, STX or SRX, antenna
// mask, MIMO pairs), with the failure texts of the fitting steps that write them.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include "QuilCoreLteV7.h"

struct SHwDetailV7 {
    std::uint32_t antMask = 0;
    std::uint16_t feRouteNum = 0;
    QString port;           // RX: both port names, "first, second"
    std::uint8_t srx0 = 0;  // TX: the STX; RX: the SRX (of path 0 on type 2)
    std::uint8_t srx1 = 0;  // RX type 2: SRX of path 1
    std::vector<std::uint16_t> mimoPairs;
};

constexpr int kTxDetailSizeV7 = 36;
constexpr int kRxDetailSizeV7 = 52;

// The detail records as the target lays them out; MIMO pair counts beyond the record's room are
// held to it (logged).
SHwDetailV7 ParseTxDetailV7(const std::uint8_t* detail36);
SHwDetailV7 ParseRxDetailV7(const std::uint8_t* detail52, int type);

// The paired TX route record (the RX routes with the TX routes that can run with each): a 16-bit
// count, clamped to the entries the record holds, then the entries, each count clamped to its
// route slots.
std::vector<SLtePairedTxRouteV7> DecodePairedTxRoutesV7(const std::uint8_t* record, std::size_t size);

// The five texts of a hardware setting with the given STX/SRX: the FE route # in decimal, the
// port, the STX, the antenna mask as "0x3" and the MIMO pairs each followed by a blank ("1 2 ").
QStringList HwSettingTextsV7(const SHwDetailV7& detail, std::uint8_t srx);

// The five objects of a hardware-setting step (key -> text) and the defaults: the texts of the
// first key set.
struct SHwObjectsV7 {
    QJsonObject member[5];
    QStringList defaults;

    void Set(const QString& key, const QStringList& texts)
    {
        for (int i = 0; i < 5; ++i)
            member[i].insert(key, texts[i]);
        if (defaults.isEmpty())
            defaults = texts;
    }
};

// What a failed write of member i logs and records, and of its default.
extern const char* const kHwSettingFailureV7[5];
extern const char* const kHwSettingDefaultLogV7[5];
extern const char* const kHwSettingDefaultRecordV7[5];
// Recorded when the route details cannot be read.
extern const char* const kHwSettingQueryFailedV7;
