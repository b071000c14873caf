#include "framework/binding/CWidgetEnableStateKeeper.h"

void CWidgetEnableStateKeeper::AddWidget(QWidget* widget)
{
    m_entries.append(SEntry{widget, false});
}

void CWidgetEnableStateKeeper::SaveAndDisableAll()
{
    for (SEntry& entry : m_entries) {
        if (!entry.m_widget)
            continue;
        // The widget's own state: a window disabled as a whole meanwhile must not turn into
        // widgets that stay disabled after the restore.
        entry.m_isEnabled = !entry.m_widget->testAttribute(Qt::WA_ForceDisabled);
        entry.m_widget->setEnabled(false);
    }
}

void CWidgetEnableStateKeeper::RestoreAll()
{
    for (SEntry& entry : m_entries) {
        if (entry.m_widget)
            entry.m_widget->setEnabled(entry.m_isEnabled);
    }
}
