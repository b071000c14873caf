#pragma once
// Watches the GUI thread while a scripted run goes on: a 10 ms timer on that thread notes the
// gap since its previous tick, and the longest gap is the longest time the window could not
// answer a person (building a window, reading a file, waiting for the target). It also notes the
// processor time the GUI thread spent in each gap: the work that held the window, which a busy
// machine does not lengthen (a gap grows while other programs hold the cores, the work does not).
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

class CHostStallProbe : public QObject {
public:
    static constexpr int kTickMs = 10;

    explicit CHostStallProbe(QObject* parent = nullptr);
    void Start();
    // The host's own work (a picture it takes) is no stall of the plug-in: the gap up to the
    // pause counts, the time until the resume does not.
    void Pause();
    void Resume();
    // The longest time between two ticks, the last one up to now included, in milliseconds.
    qint64 LongestStallMs();
    // The most processor time the GUI thread spent between two ticks, in milliseconds.
    qint64 MostWorkMs();
    // The processor time of the calling thread (the GUI thread: the probe's timer runs there), in
    // microseconds.
    static qint64 ThreadWorkUs();

private:
    void Tick();

    QTimer m_timer;
    bool m_isPaused = false;
    QElapsedTimer m_clock;
    qint64 m_lastTickMs = 0;
    qint64 m_longestMs = 0;
    qint64 m_lastTickWorkUs = 0;
    qint64 m_mostWorkUs = 0;
};
