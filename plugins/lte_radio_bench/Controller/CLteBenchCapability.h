#pragma once
// The LTE core's answers to the request builders' capability questions, from the target's LTE
// capability. The RX path masks and eLNA modes of V5 routes come from the version-4 band
// information, read once per connection.
#include "Controller/ILteCmdCapability.h"
#include "capability/CLteCapability.h"

class CLteBenchCapability : public ILteCmdCapability {
public:
    int GetCaConfigOffset(int band) override;
    bool GetRxRouteTypeV7(std::uint16_t route) override;
    std::uint16_t GetRxPathTableMask(int band, int route) override;
    std::uint8_t GetRxRouteElnaModeV5(std::uint16_t route, bool isDiv) override;
    bool IsRssiTwoPassBand(int band) override;

private:
    bool LoadPathAttributes();

    CLteCapability m_capability;
};
