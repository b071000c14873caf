#include "cli/CArgModemAction.h"

#include "common/TIniFile.h"

CArgModemAction::CArgModemAction() : CArgCommon("ModemAction") {}

void CArgModemAction::Reset()
{
    for (auto& slot : m_slots)
        slot.clear();
}

bool CArgModemAction::Read(TIniFile* ini, const QString& dir)
{
    for (int n = 0; n < kModemSlots; ++n) {
        for (int m = 1; m <= kStepsPerSlot; ++m) {
            const QString name = QString("Modem%1Action%2").arg(n).arg(m);
            if (!ini->SectionExists(name.toUtf8().constData()))
                break;
            auto item = std::make_unique<CArgModemActionItem>(name);
            item->Read(ini, dir);
            m_slots[n].push_back(std::move(item));
        }
    }
    return true;
}

bool CArgModemAction::Check()
{
    bool ok = true;
    for (auto& slot : m_slots)
        for (auto& item : slot)
            ok = item->Check() && ok;
    return ok;
}

bool CArgModemAction::IsEmpty() const
{
    for (const auto& slot : m_slots)
        if (!slot.empty())
            return false;
    return true;
}
