// The device command library's C2K data blocks (the MEID record among them) as the simulated
// target answers them.
#include <cstring>

#include <QByteArray>
#include <QString>

#include "sim/base/CSimCall.h"
#include "sim/base/CSimCommands.h"
#include "sim/base/CSimTarget.h"
#include "sim/base/SimCallFrame.h"
#include "sim/items/CSimC2kItems.h"
#include "sim/items/CSimGeneralItems.h"
#include "sim/items/SimItemCallFrame.h"
#include "QuilCore.h"
#include "QuilCoreItems.h"

namespace {

constexpr int kC2kBandClasses = 16;

using TC2kBlockBody = TSimCallBody<int(CSimCall&, CSimTarget&, QString&)>;

// The C2K data-block commands: the context, the block's address and size, a C2K modem, and the
// data id's own size and band classes (the MEID record's and those of the C2K capability
// description). detail starts with the request.
int C2kBlockCall(const char* function, QuilContext ctx, int timeoutMs, int bandClass, int dataId, const void* data,
                 int size, TC2kBlockBody body)
{
    return RunCoreCall(function, ctx, timeoutMs, [&](CSimCall& call, CSimTarget& target) {
        QString detail = QStringLiteral("bc=%1;id=%2;size=%3").arg(bandClass).arg(dataId).arg(size);
        if (data == nullptr || timeoutMs < 0 || bandClass < 0 || bandClass >= kC2kBandClasses || dataId < 0 ||
            size <= 0 || size > CSimGeneralItems::kMaxC2kBlockSize)
            return call.Finish(QUIL_CORE_INVALID_ARGUMENT, detail);
        if (!IsC2kModemActive(target))
            return call.Finish(QUIL_CORE_NOT_SUPPORTED, detail + QStringLiteral(";md=%1").arg(target.ActiveModem()));
        if (dataId == QUIL_C2K_DATA_ID_MEID && size != static_cast<int>(sizeof(QUIL_C2K_MeidRecord)))
            return call.Finish(QUIL_CORE_INVALID_ARGUMENT, detail);
        if (dataId != QUIL_C2K_DATA_ID_MEID) {
            CSimC2kItems::SSettings c2k;
            QString problem;
            if (!CSimC2kItems::ReadSettings(target.Profile(), &c2k, &problem))
                return call.Finish(QUIL_CORE_ERROR, detail + QStringLiteral(";profile=") + problem);
            QString why;
            if (const int refused = CSimC2kItems::CheckBlock(c2k, bandClass, dataId, size, &why))
                return call.Finish(refused, detail + why);
        }
        return body(call, target, detail);
    });
}

QString MeidDetail(const QUIL_C2K_MeidRecord& record, std::size_t meidLength, std::size_t esnLength)
{
    return QStringLiteral(";meid=") + QString::fromLatin1(record.meid, static_cast<int>(meidLength)) +
           QStringLiteral(";esn=") + QString::fromLatin1(record.esn, static_cast<int>(esnLength));
}

}  // namespace

QUILSIM_COMMAND(int, QuilCore_C2K_GetCalData,
                (QuilContext ctx, int timeoutMs, int bandClass, int dataId, void* data, int size))
{
    return C2kBlockCall(__func__, ctx, timeoutMs, bandClass, dataId, data, size,
                        [&](CSimCall& call, CSimTarget& target, QString& detail) {
        CSimGeneralItems::SSettings settings;
        QString problem;
        if (!LoadSettings(target, &settings, &problem))
            return call.Finish(QUIL_CORE_ERROR, detail + QStringLiteral(";") + problem);
        const QByteArray block =
            dataId == QUIL_C2K_DATA_ID_MEID
                ? CSimGeneralItems::LoadC2kBlock(target, settings, bandClass, dataId, size)
                : CSimC2kItems::Load(target, CSimC2kItems::BlockName(bandClass, dataId),
                                     CSimC2kItems::ELayout::Block, dataId, size);
        std::memcpy(data, block.constData(), static_cast<std::size_t>(size));
        if (dataId == QUIL_C2K_DATA_ID_MEID) {
            const auto* record = static_cast<const QUIL_C2K_MeidRecord*>(data);
            detail += MeidDetail(*record, strnlen(record->meid, sizeof(record->meid)),
                                 strnlen(record->esn, sizeof(record->esn)));
        }
        return call.Finish(QUIL_CORE_OK, detail);
    });
}

QUILSIM_COMMAND(int, QuilCore_C2K_SetCalData,
                (QuilContext ctx, int timeoutMs, int bandClass, int dataId, const void* data, int size))
{
    return C2kBlockCall(__func__, ctx, timeoutMs, bandClass, dataId, data, size,
                        [&](CSimCall& call, CSimTarget& target, QString& detail) {
        if (dataId == QUIL_C2K_DATA_ID_MEID) {
            // The modem keeps the texts as C strings: each must end inside its field.
            const auto* record = static_cast<const QUIL_C2K_MeidRecord*>(data);
            const std::size_t meidLength = strnlen(record->meid, sizeof(record->meid));
            const std::size_t esnLength = strnlen(record->esn, sizeof(record->esn));
            if (meidLength == sizeof(record->meid) || esnLength == sizeof(record->esn))
                return call.Finish(QUIL_CORE_INVALID_ARGUMENT, detail + QStringLiteral(";text=unterminated"));
            detail += MeidDetail(*record, meidLength, esnLength);
        }
        const QByteArray block(static_cast<const char*>(data), size);
        return FinishStore(call, target, CSimGeneralItems::StoreC2kBlock(target, bandClass, dataId, block), detail);
    });
}
