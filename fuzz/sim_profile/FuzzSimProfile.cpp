// Loads arbitrary bytes as a simulated-target profile, as a fault list, and as NVRAM LID
// descriptions ([NvramLid <name>] sections, read when the target's database is first used, and
// as a built-in text is read, each LID when it is looked up);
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
            if (const SSimNvramLid* lid = snapshot->database.Find(QString::fromLatin1(entry.name)))
                CSimNvramDatabase::ResolveField(*lid, QStringLiteral("param"), &ref);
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
    // The same text as a built-in one: each LID read when it is first looked up.
    CSimNvramDatabase onDemand;
    QStringList warnings;
    onDemand.ApplyOnDemand(QByteArray::fromStdString(text), &warnings);
    for (const QString& lid : onDemand.LidNames()) {
        SSimNvramFieldRef ref;
        if (const SSimNvramLid* found = onDemand.Find(lid))
            CSimNvramDatabase::ResolveField(*found, QStringLiteral("a.b[1]"), &ref);
    }
    return 0;
}
