#include "nvram/NvramTreeCategory.h"

#include "nvram/NvramTreeLid.h"

NvramTreeLid* NvramTreeCategory::FindLidByName(const QString& name)
{
    const int count = m_lids.size();
    const int start = (m_lastFoundIndex >= 0 && m_lastFoundIndex < count) ? m_lastFoundIndex : 0;
    for (int step = 0; step < count; ++step) {
        const int i = (start + step) % count;
        if (m_lids.at(i)->m_name == name) {
            m_lastFoundIndex = i;
            return m_lids.at(i);
        }
    }
    return nullptr;
}
