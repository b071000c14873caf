// Loads arbitrary bytes as a simulated-target profile, as a fault list, and as NVRAM LID
// descriptions ([NvramLid <name>] sections, read when the target's database is first used);
// the profile's message database ([MessageDatabase], [MessageStruct <name>]) is built from it.
#include <cstdint>
#include <string>

#include <QByteArray>
#include <QStringList>

#include "sim/base/CSimTarget.h"
#include "sim/gprf/CSimMessageDatabase.h"
#include "sim/nvram/CSimNvramDatabase.h"
#include "QuilSimControl.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    if (quilsim::LoadProfileText(text, &error)) {
        CSimTarget& target = CSimTarget::Instance();
        auto lock = target.Lock();
        const auto snapshot = CSimMessageDatabase::Instance().Snapshot(target.Profile());
        for (const SSimNvLidEntry& entry : snapshot->lids) {
            SSimNvramFieldRef ref;
            CSimNvramDatabase::ResolveField(*entry.lid, QStringLiteral("param"), &ref);
        }
    }
    quilsim::SetFaults(text, &error);
    quilsim::ClearFaults();

    CSimNvramDatabase::RawSections raw;
    if (CSimNvramDatabase::ParseIniText(QByteArray::fromStdString(text), &raw)) {
        CSimNvramDatabase database;
        QStringList warnings;
        database.Apply(raw, &warnings);
        for (const QString& lid : database.LidNames()) {
            SSimNvramFieldRef ref;
            CSimNvramDatabase::ResolveField(*database.Find(lid), QStringLiteral("a.b[1]"), &ref);
        }
    }
    return 0;
}
