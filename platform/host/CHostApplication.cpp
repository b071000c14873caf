#include "CHostApplication.h"

#include <QThread>

CHostApplication::CHostApplication(int& argc, char** argv) : QApplication(argc, argv) {}

CHostApplication::~CHostApplication() = default;

CHostApplication* CHostApplication::Instance()
{
    return dynamic_cast<CHostApplication*>(QCoreApplication::instance());
}

bool CHostApplication::notify(QObject* receiver, QEvent* event)
{
    // Events of other threads (a plug-in's workers) are no part of the window's work.
    if (!m_observer || QThread::currentThread() != thread())
        return QApplication::notify(receiver, event);
    const bool isOuter = m_depth == 0;
    if (isOuter)
        m_observer(receiver, event, false);
    ++m_depth;
    // The receiver may be gone after its handling (a deferred delete): only its address is told.
    const bool handled = QApplication::notify(receiver, event);
    --m_depth;
    if (isOuter && m_observer)
        m_observer(receiver, event, true);
    return handled;
}
