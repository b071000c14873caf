#pragma once
// A channel moves bytes over one transport on a receive thread of its own and hands every
// received byte to its sink. The common control codes are answered here for every channel.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>

namespace tremo {

class DataReceiver;

enum IoChannelCommonCode : int {
    kInjectRxData = 0x500,
    kSetRxHook = 0x503,
    kSetStatusCallback = 0x504,
};

// Receive hook: (data, length, user) -> 1 to pass the bytes on.
using RxHookFunction = int (*)(const std::uint8_t* data, int length, void* user);
struct RxHook {
    RxHookFunction function = nullptr;
    void* user = nullptr;
};
// Event callback: (1 up, 2 closed, user).
using EventFunction = void (*)(int event, void* user);
struct EventCallback {
    EventFunction function = nullptr;
    void* user = nullptr;
};

class IoChannel {
public:
    IoChannel() = default;
    virtual ~IoChannel();
    IoChannel(const IoChannel&) = delete;
    IoChannel& operator=(const IoChannel&) = delete;

    virtual int Run() = 0;
    // The channel's own codes: 0 done, -1 refused.
    virtual int IoControl(int code, void* argument, void* extra);
    virtual bool Open() = 0;
    virtual void Close() = 0;
    virtual bool Send(const std::uint8_t* data, int* length) = 0;
    virtual int GetStatus() { return 0; }
    virtual std::uint64_t GetRxByteCount() { return m_rxBytes; }
    virtual void Stop() {}

    // The common codes first, then IoControl.
    int Control(int code, void* argument, void* extra);
    void SetSink(DataReceiver* sink) { m_sink = sink; }
    DataReceiver* Sink() const { return m_sink; }
    bool IsStopped() const { return m_stopped; }

protected:
    bool StartThread();
    void JoinThread();
    bool OnOwnThread() const { return std::this_thread::get_id() == m_thread.get_id(); }
    void NotifyEvent(int event);
    // Hook then sink; counts what reached the sink.
    bool Deliver(const std::uint8_t* data, int length);

    std::atomic<bool> m_stopped{true};
    DataReceiver* m_sink = nullptr;
    std::thread m_thread;
    std::atomic<std::uint64_t> m_rxBytes{0};
    RxHook m_rxHook;
    EventCallback m_event;
};

}  // namespace tremo
