#pragma once
// The AP side: channel -> TST frame parser.
#include "TremoComm/Link.h"
#include "TremoComm/TstFrameParser.h"

namespace tremo {

class TstLink : public Link {
public:
    ~TstLink() override;
    int Open(const ConnectParams& params) override;
    int Start() override;

protected:
    void StopStages() override;

private:
    TstFrameParser m_parser;
};

}  // namespace tremo
