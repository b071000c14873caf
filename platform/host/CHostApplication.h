#pragma once
// The host's application object. Every event the GUI thread delivers passes through its notify;
// an observer set here hears of each event the event loop itself delivers (not of those sent from
// inside another's handling) before and after its handling: one piece of the window's work each.
// The read-work probe (CHostReadWork) tells a Read's answer and the page's paint by them.
#include <QApplication>

#include <functional>

class CHostApplication : public QApplication {
public:
    // `isDone`: false before the event's handling, true after it.
    using Observer = std::function<void(QObject* receiver, QEvent* event, bool isDone)>;

    CHostApplication(int& argc, char** argv);
    ~CHostApplication() override;

    // The application as the host made it; null in a program whose application is another.
    static CHostApplication* Instance();
    void SetObserver(Observer observer) { m_observer = std::move(observer); }
    // Whether the GUI thread is between two events of the event loop (no event's handling under way).
    bool IsBetweenEvents() const { return m_depth == 0; }

    bool notify(QObject* receiver, QEvent* event) override;

private:
    Observer m_observer;
    int m_depth = 0;  // the GUI thread's events being handled, one inside the other
};
