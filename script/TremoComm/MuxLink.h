#pragma once
// The modem side: channel -> acquirer -> demultiplexer -> ZHQ parser cores 0 to 6.
#include "TremoComm/Demux.h"
#include "TremoComm/Link.h"
#include "TremoComm/ZhqParserCore.h"

#include <array>

namespace tremo {

class LoggingDataAcquiror;

class MuxLink : public Link {
public:
    MuxLink();
    ~MuxLink() override;

    int Open(const ConnectParams& params) override;
    int Start() override;

protected:
    void StopStages() override;
    void AfterClose() override;

private:
    Demux m_demux;
    std::array<ZhqParserCore, 7> m_cores;
    std::shared_ptr<LoggingDataAcquiror> m_acquirer;
};

}  // namespace tremo
