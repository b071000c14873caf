#pragma once
// Remembers the enabled state of a page's action widgets while an operation runs and puts it
// back afterwards. It does not own the widgets; one deleted meanwhile is skipped.
#include <QList>
#include <QPointer>
#include <QWidget>

class CWidgetEnableStateKeeper {
public:
    void AddWidget(QWidget* widget);
    // Stores each widget's current enabled state, then disables it.
    void SaveAndDisableAll();
    // Gives each widget the state stored last.
    void RestoreAll();

private:
    struct SEntry {
        QPointer<QWidget> m_widget;
        bool m_isEnabled = false;
    };
    QList<SEntry> m_entries;
};
