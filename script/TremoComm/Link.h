#pragma once
// A link owns one channel and the receiving stages behind it. Open makes the channel (by mode)
// and wires the stages, Start starts them and then the channel, Close stops everything and
// destroys the channel, so the link can be opened again.
#include "TremoComm/ConnectParams.h"

#include <cstdint>
#include <memory>
#include <mutex>

namespace tremo {

class IoChannel;

class Link {
public:
    Link() = default;
    virtual ~Link();
    Link(const Link&) = delete;
    Link& operator=(const Link&) = delete;

    virtual int Open(const ConnectParams& params) = 0;
    virtual int Start() = 0;
    int Close();
    int IoControl(int code, void* argument, void* extra);
    int Send(const std::uint8_t* data, int length);
    std::uint64_t GetRxByteCount();
    bool IsOpened() const { return m_opened; }

    // The close wait: 100 steps of 100 ms unless a test shortens the step.
    static void SetCloseWaitStepForTests(int ms);

    // The channel of the mode in params, or none for a mode without a channel kind.
    static std::unique_ptr<IoChannel> CreateChannel(const ConnectParams& params);

protected:
    virtual void StopStages() = 0;
    // The channel factory; tests put channels of their own in.
    virtual std::unique_ptr<IoChannel> NewChannel(const ConnectParams& params);
    virtual void AfterClose() {}
    bool MakeChannel(const ConnectParams& params);

    bool m_opened = false;
    std::unique_ptr<IoChannel> m_channel;
    std::recursive_mutex m_lock;
    int m_openKind = 0;
};

}  // namespace tremo
