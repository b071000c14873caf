// The device command library's functions of the TD-SCDMA calibration-data items
// (QuilCoreTdsItems.h) as the simulated target answers them.
#include <cstring>

#include "sim/base/CSimCommands.h"
#include "sim/capability/SimRatCallFrame.h"
#include "sim/items/CSimTdscdmaItems.h"
#include "sim/nvram/CSimNvram.h"
#include "sim/nvram/CSimNvramConverter.h"
#include "QuilCoreTdsItems.h"

namespace {

const QStringList kAfcLid = {QStringLiteral("NVRAM_EF_JQD_TL1_AFC_DATA_LID")};
const QStringList kTdscdmaTadcLid = {QStringLiteral("NVRAM_EF_JQD_TL1_TEMP_DAC_LID")};

QStringList BandLids(const char* kind)
{
    QStringList lids;
    for (const char* band : {"BAND33_35_37_39", "BAND34", "BAND36", "BAND38", "BAND40"})
        lids << QStringLiteral("NVRAM_EF_JQD_TL1_%1_%2_LID").arg(QLatin1String(kind), QLatin1String(band));
    return lids;
}

const QStringList kPathLossLids = BandLids("PATHLOSS");
const QStringList kTxDacLids = BandLids("TXDAC");
const QStringList kTxClpcLids = BandLids("TXCLPC");

constexpr int kTxDacBytes = static_cast<int>(sizeof(QUIL_TdsTxDacBody));
constexpr int kTxClpcBytes = static_cast<int>(sizeof(QUIL_TdsTxClpcRecord));

enum class ETransfer { PathLoss, PathLoss8Level, Tx };

// The frame of the transfers: a TD-SCDMA modem whose capability offers the transfer.
int TransferCall(const char* function, QuilContext ctx, int timeoutMs, ETransfer kind, bool argumentsGiven,
                 TSimRatBody body)
{
    return RunRatCall(function, ctx, timeoutMs, "TDSCDMA", [&](SSimCallScope& scope, QString* detail, QString* problem) {
        if (!argumentsGiven) {
            *detail += QStringLiteral(";record=null");
            return static_cast<int>(QUIL_CORE_INVALID_ARGUMENT);
        }
        CSimTdscdmaItems::STransferCapability capability;
        if (!CSimTdscdmaItems::TransferCapability(scope.profile, &capability, problem))
            return static_cast<int>(QUIL_CORE_ERROR);
        const bool offered = kind == ETransfer::PathLoss         ? capability.pathLoss
                             : kind == ETransfer::PathLoss8Level ? capability.pathLoss8Level
                                                                 : capability.tx;
        if (!offered)
            return static_cast<int>(QUIL_CORE_NOT_SUPPORTED);
        return body(scope, detail, problem);
    });
}

// The first size bytes of a band group's NVRAM record, read for or written by a transfer.
int ReadPrefix(CSimTarget& target, const QString& lid, void* out, int size, QString* detail)
{
    QByteArray record;
    QString recordDetail;
    const int result = CSimNvram::Instance().ReadRecord(target, lid, 1, &record, &recordDetail);
    *detail += QStringLiteral(";lid=") + lid;
    if (result != QUIL_CORE_OK)
        return result;
    if (record.size() < size)
        return QUIL_CORE_ERROR;
    std::memcpy(out, record.constData(), static_cast<std::size_t>(size));
    return QUIL_CORE_OK;
}

int WritePrefix(CSimTarget& target, const QString& lid, const void* data, int size, QString* detail)
{
    QByteArray record;
    QString recordDetail;
    int result = CSimNvram::Instance().ReadRecord(target, lid, 1, &record, &recordDetail);
    *detail += QStringLiteral(";lid=") + lid;
    if (result != QUIL_CORE_OK)
        return result;
    if (record.size() < size)
        return QUIL_CORE_ERROR;
    record.replace(0, size, QByteArray(static_cast<const char*>(data), size));
    result = CSimNvram::Instance().WriteRecord(target, lid, 1, record, &recordDetail);
    if (result != QUIL_CORE_OK)
        *detail += QLatin1Char(';') + recordDetail;
    return result;
}

bool BandInRange(int band, QString* detail)
{
    *detail += QStringLiteral(";band=%1").arg(band);
    return band >= 0 && band < QUIL_TDS_BAND_GROUPS;
}

QUIL_TdsNvramCnfHeader AnswerHeader(std::uint16_t band, std::uint16_t version, std::uint16_t status)
{
    return QUIL_TdsNvramCnfHeader{band, version, status, 0};
}

// The TX transfers: the record identifier fixes the direction and both lengths.
struct STxRecord {
    std::uint32_t id;
    bool write;
    int reqLen;
    int cnfLen;
};

const STxRecord kTxRecords[] = {
    {QUIL_TDS_TX_ID_TXDAC_READ, false, 8, 8 + kTxDacBytes},
    {QUIL_TDS_TX_ID_TXDAC_WRITE, true, 8 + kTxDacBytes, 8},
    {QUIL_TDS_TX_ID_TXCLPC_READ, false, 8, 8 + kTxClpcBytes},
    {QUIL_TDS_TX_ID_TXCLPC_WRITE, true, 8 + kTxClpcBytes, 8},
};

int TxTransfer(const char* function, bool write, QuilContext ctx, int timeoutMs, const void* req, int reqLen,
               void* cnf, int cnfLen)
{
    const bool given = req != nullptr && cnf != nullptr && reqLen >= 8 && cnfLen >= 8;
    return TransferCall(function, ctx, timeoutMs, ETransfer::Tx, given, [&](SSimCallScope& scope, QString* detail,
                                                                            QString* problem) {
        const auto* bytes = static_cast<const std::uint8_t*>(req);
        QUIL_TdsTxReqHeader header{};
        std::memcpy(&header, bytes, sizeof(header));
        *detail += QStringLiteral(";id=0x%1").arg(header.recordId, 4, 16, QLatin1Char('0'));
        if (!BandInRange(header.bandIndex, detail))
            return static_cast<int>(QUIL_CORE_INVALID_ARGUMENT);
        const STxRecord* record = nullptr;
        for (const STxRecord& candidate : kTxRecords)
            if (candidate.id == header.recordId && candidate.write == write)
                record = &candidate;
        if (record != nullptr && (reqLen != record->reqLen || cnfLen != record->cnfLen)) {
            *detail += QStringLiteral(";req=%1;cnf=%2").arg(reqLen).arg(cnfLen);
            return static_cast<int>(QUIL_CORE_INVALID_ARGUMENT);
        }
        CSimTdscdmaItems::SSettings settings;
        if (!CSimTdscdmaItems::ReadSettings(scope.profile, &settings, problem))
            return static_cast<int>(QUIL_CORE_ERROR);
        // A record the target does not know, or the profile's refusal, is an answer with another
        // status: nothing is read or written.
        std::uint16_t status = record == nullptr ? CSimTdscdmaItems::kUnknownRecordStatus : settings.txStatus;
        QUIL_TdsNvramCnfHeader answer = AnswerHeader(header.bandIndex, header.version, status);
        if (status == QUIL_TDS_NVRAM_OPER_SUCCESS) {
            const bool dac = record->id == QUIL_TDS_TX_ID_TXDAC_READ || record->id == QUIL_TDS_TX_ID_TXDAC_WRITE;
            const QString lid = (dac ? kTxDacLids : kTxClpcLids).at(header.bandIndex);
            const int size = dac ? kTxDacBytes : kTxClpcBytes;
            auto* out = static_cast<std::uint8_t*>(cnf);
            const int result = write ? WritePrefix(scope.target, lid, bytes + 8, size, detail)
                                     : ReadPrefix(scope.target, lid, out + 8, size, detail);
            if (result != QUIL_CORE_OK)
                return result;
        }
        *detail += QStringLiteral(";status=%1").arg(status);
        std::memcpy(cnf, &answer, sizeof(answer));
        return static_cast<int>(QUIL_CORE_OK);
    });
}

}  // namespace

QUILSIM_COMMAND(int, QuilCore_NVRAM_ComposeTdsTadc, (const QUIL_TdsTadcData* data, std::uint8_t* buffer, int bufferSize))
{
    return CSimNvramConverter::Compose(__func__, QUIL_ORD_NVRAM_COMPOSE_TDS_TADC, kTdscdmaTadcLid,
                                       "tempDac", data, buffer, bufferSize);
}

QUILSIM_COMMAND(int, QuilCore_NVRAM_DecomposeTdsTadc, (QUIL_TdsTadcData* data, const std::uint8_t* buffer, int bufferSize))
{
    return CSimNvramConverter::Decompose(__func__, QUIL_ORD_NVRAM_DECOMPOSE_TDS_TADC,
                                         kTdscdmaTadcLid, "tempDac", data, buffer, bufferSize);
}

QUILSIM_COMMAND(int, QuilCore_NVRAM_ComposeTdsAfc, (const QUIL_TdsAfcData* data, std::uint8_t* buffer, int bufferSize))
{
    return CSimNvramConverter::Compose(__func__, QUIL_ORD_NVRAM_COMPOSE_TDS_AFC, kAfcLid,
                                       "afcData", data, buffer, bufferSize);
}

QUILSIM_COMMAND(int, QuilCore_NVRAM_DecomposeTdsAfc, (QUIL_TdsAfcData* data, const std::uint8_t* buffer, int bufferSize))
{
    return CSimNvramConverter::Decompose(__func__, QUIL_ORD_NVRAM_DECOMPOSE_TDS_AFC, kAfcLid,
                                         "afcData", data, buffer, bufferSize);
}

QUILSIM_COMMAND(int, QuilCore_NVRAM_ComposeTdsPathLoss, (const QUIL_TdsPathLossRecord* record, std::uint8_t* buffer, int bufferSize))
{
    return CSimNvramConverter::Compose(__func__, QUIL_ORD_NVRAM_COMPOSE_TDS_PATHLOSS,
                                       kPathLossLids, nullptr, record, buffer, bufferSize);
}

QUILSIM_COMMAND(int, QuilCore_NVRAM_DecomposeTdsPathLoss, (QUIL_TdsPathLossRecord* record, const std::uint8_t* buffer, int bufferSize))
{
    return CSimNvramConverter::Decompose(__func__, QUIL_ORD_NVRAM_DECOMPOSE_TDS_PATHLOSS,
                                         kPathLossLids, nullptr, record, buffer, bufferSize);
}

QUILSIM_COMMAND(int, QuilCore_NVRAM_ComposeTdsTxDac, (const QUIL_TdsTxDacRecord* record, std::uint8_t* buffer, int bufferSize))
{
    return CSimNvramConverter::Compose(__func__, QUIL_ORD_NVRAM_COMPOSE_TDS_TXDAC, kTxDacLids,
                                       nullptr, record, buffer, bufferSize);
}

QUILSIM_COMMAND(int, QuilCore_NVRAM_DecomposeTdsTxDac, (QUIL_TdsTxDacRecord* record, const std::uint8_t* buffer, int bufferSize))
{
    return CSimNvramConverter::Decompose(__func__, QUIL_ORD_NVRAM_DECOMPOSE_TDS_TXDAC,
                                         kTxDacLids, nullptr, record, buffer, bufferSize);
}

QUILSIM_COMMAND(int, QuilCore_NVRAM_ComposeTdsTxClpc, (const QUIL_TdsTxClpcRecord* record, std::uint8_t* buffer, int bufferSize))
{
    return CSimNvramConverter::Compose(__func__, QUIL_ORD_NVRAM_COMPOSE_TDS_TXCLPC,
                                       kTxClpcLids, nullptr, record, buffer, bufferSize);
}

QUILSIM_COMMAND(int, QuilCore_NVRAM_DecomposeTdsTxClpc, (QUIL_TdsTxClpcRecord* record, const std::uint8_t* buffer, int bufferSize))
{
    return CSimNvramConverter::Decompose(__func__, QUIL_ORD_NVRAM_DECOMPOSE_TDS_TXCLPC,
                                         kTxClpcLids, nullptr, record, buffer, bufferSize);
}

QUILSIM_COMMAND(int, JQD_Quil_NVRAM_Pathloss_Read_r, (QuilContext ctx, int timeoutMs, const QUIL_TdsPathLossRead_Req* req,
                                   QUIL_TdsPathLossRead_Cnf* cnf))
{
    return TransferCall(__func__, ctx, timeoutMs, ETransfer::PathLoss,
                        req != nullptr && cnf != nullptr, [&](SSimCallScope& scope, QString* detail, QString*) {
                            if (!BandInRange(req->bandIndex, detail) || req->version != QUIL_TDS_TRANSFER_PATHLOSS)
                                return static_cast<int>(QUIL_CORE_INVALID_ARGUMENT);
                            QUIL_TdsPathLossRead_Cnf out{};
                            const int result = ReadPrefix(scope.target, kPathLossLids.at(req->bandIndex), &out.record,
                                                          static_cast<int>(sizeof(out.record)), detail);
                            if (result != QUIL_CORE_OK)
                                return result;
                            out.header = AnswerHeader(req->bandIndex, req->version, QUIL_TDS_NVRAM_OPER_SUCCESS);
                            *cnf = out;
                            return static_cast<int>(QUIL_CORE_OK);
                        });
}

QUILSIM_COMMAND(int, JQD_Quil_NVRAM_Pathloss_Write_r, (QuilContext ctx, int timeoutMs, const QUIL_TdsPathLossWrite_Req* req))
{
    return TransferCall(__func__, ctx, timeoutMs, ETransfer::PathLoss, req != nullptr,
                        [&](SSimCallScope& scope, QString* detail, QString*) {
                            if (!BandInRange(req->bandIndex, detail) || req->version != QUIL_TDS_TRANSFER_PATHLOSS)
                                return static_cast<int>(QUIL_CORE_INVALID_ARGUMENT);
                            return WritePrefix(scope.target, kPathLossLids.at(req->bandIndex), &req->record,
                                               static_cast<int>(sizeof(req->record)), detail);
                        });
}

QUILSIM_COMMAND(int, JQD_Quil_NVRAM_Pathloss_8level_Read_r, (QuilContext ctx, int timeoutMs, const QUIL_TdsPathLossRead_Req* req,
                                          QUIL_TdsPathLoss8LevelRead_Cnf* cnf))
{
    return TransferCall(__func__, ctx, timeoutMs, ETransfer::PathLoss8Level,
                        req != nullptr && cnf != nullptr, [&](SSimCallScope& scope, QString* detail, QString*) {
                            if (!BandInRange(req->bandIndex, detail) || req->version != QUIL_TDS_TRANSFER_8LEVEL)
                                return static_cast<int>(QUIL_CORE_INVALID_ARGUMENT);
                            QUIL_TdsPathLoss8LevelRead_Cnf out{};
                            out.header = AnswerHeader(req->bandIndex, req->version, QUIL_TDS_NVRAM_OPER_SUCCESS);
                            out.record = CSimTdscdmaItems::LoadPathLoss8Level(scope.target, req->bandIndex);
                            *cnf = out;
                            return static_cast<int>(QUIL_CORE_OK);
                        });
}

QUILSIM_COMMAND(int, JQD_Quil_NVRAM_Pathloss_8level_Write_r, (QuilContext ctx, int timeoutMs, const QUIL_TdsPathLoss8LevelWrite_Req* req))
{
    return TransferCall(__func__, ctx, timeoutMs, ETransfer::PathLoss8Level,
                        req != nullptr, [&](SSimCallScope& scope, QString* detail, QString*) {
                            if (!BandInRange(req->bandIndex, detail) || req->version != QUIL_TDS_TRANSFER_8LEVEL)
                                return static_cast<int>(QUIL_CORE_INVALID_ARGUMENT);
                            if (!CSimTdscdmaItems::StorePathLoss8Level(scope.target, req->bandIndex, req->record)) {
                                *detail += QStringLiteral(";state=") + scope.target.State().LastError();
                                return static_cast<int>(QUIL_CORE_ERROR);
                            }
                            return static_cast<int>(QUIL_CORE_OK);
                        });
}

QUILSIM_COMMAND(int, JQD_Quil_NVRAM_TX_Read_r, (QuilContext ctx, int timeoutMs, const void* req, int reqLen, void* cnf, int cnfLen))
{
    return TxTransfer(__func__, false, ctx, timeoutMs, req, reqLen, cnf, cnfLen);
}

QUILSIM_COMMAND(int, JQD_Quil_NVRAM_TX_Write_r, (QuilContext ctx, int timeoutMs, const void* req, int reqLen, void* cnf, int cnfLen))
{
    return TxTransfer(__func__, true, ctx, timeoutMs, req, reqLen, cnf, cnfLen);
}
