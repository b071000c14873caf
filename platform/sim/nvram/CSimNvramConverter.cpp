#include "sim/nvram/CSimNvramConverter.h"

#include <cstring>

#include "sim/base/SimCallFrame.h"
#include "sim/nvram/CSimNvram.h"

int CSimNvramConverter::Run(const char* function, int ordinal, const QStringList& lids, const char* region,
                            EDirection direction, void* data, int dataSize, const std::uint8_t* input,
                            std::uint8_t* output, int bufferSize)
{
    return RunLockedCall(function, -1, [&](CSimCall& call, CSimTarget& target) {
        QString detail = QStringLiteral("ordinal=%1").arg(ordinal);
        if (data == nullptr || input == nullptr || bufferSize <= 0)
            return call.Finish(QUIL_CORE_INVALID_ARGUMENT, detail + QStringLiteral(";buffer=null"));
        CSimNvram& nvram = CSimNvram::Instance();
        if (const int available = nvram.CheckDatabaseAvailable(target))
            return call.Finish(available, detail);
        const CSimNvramDatabase& database = nvram.Database(target.Profile());
        const SSimNvramLid* lid = nullptr;
        for (const QString& name : lids) {
            lid = database.Find(name);
            if (lid != nullptr)
                break;
        }
        if (lid == nullptr)
            return call.Finish(QUIL_CORE_NOT_FOUND, detail + QStringLiteral(";lid=") + lids.value(0));
        detail += QStringLiteral(";lid=") + lid->name;
        if (bufferSize != lid->recordSize)
            return call.Finish(QUIL_CORE_INVALID_ARGUMENT,
                               detail + QStringLiteral(";buffer=%1;record=%2").arg(bufferSize).arg(lid->recordSize));
        SSimNvramFieldRef ref;
        if (region == nullptr) {
            ref.offset = 0;
            ref.size = dataSize;
        } else if (!CSimNvramDatabase::ResolveField(*lid, QString::fromLatin1(region), &ref)) {
            return call.Finish(QUIL_CORE_NOT_FOUND, detail + QStringLiteral(";region=") + QLatin1String(region));
        }
        detail += QStringLiteral(";offset=%1;size=%2").arg(ref.offset).arg(ref.size);
        if (ref.size != dataSize || ref.offset + ref.size > bufferSize)
            return call.Finish(QUIL_CORE_ERROR, detail + QStringLiteral(";expected=%1").arg(dataSize));
        if (direction == EDirection::Compose)
            std::memcpy(output + ref.offset, data, static_cast<std::size_t>(dataSize));
        else
            std::memcpy(data, input + ref.offset, static_cast<std::size_t>(dataSize));
        return call.Finish(QUIL_CORE_OK, detail);
    });
}
