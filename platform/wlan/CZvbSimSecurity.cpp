// The simulated driver's clock-switch and key firmware packets: the firmware keeps the clock
// switch flag and the installed keys (per WLAN index and key index). Both show in the notes;
// key material never does.
#include "IZvbSimDriverArea.h"

#include "zvbdevice/ZvbDriverWire.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <map>
#include <utility>

namespace {

class CZvbSimSecurity : public IZvbSimDriverArea
{
public:
    explicit CZvbSimSecurity(SZvbSimDriverContext& context) : m_context(context) {}
    ~CZvbSimSecurity() override
    {
        for (auto& key : m_keys)
            key.second.fill(0);
    }

    bool PacketCommand(std::uint8_t extended, bool set, const std::uint8_t* frame, std::size_t length,
                       std::vector<std::uint8_t>& answer) override
    {
        (void)set;
        char line[128];
        if (extended == zvbdriver::kPacketClockSwitch) {
            if (length < 32 + sizeof(zvbdriver::SClockSwitchPayload)) {
                answer[6] = 0xFF;
                return true;
            }
            m_clockSwitchDisabled = zvbdriver::LoadLe32(frame + 32);
            std::snprintf(line, sizeof line, "clock switch disable %u", m_clockSwitchDisabled);
            m_context.device.Note(line);
            return true;
        }
        if (extended != zvbdriver::kPacketSecurity)
            return false;
        if (length < 32 + sizeof(zvbdriver::SSecurityKeyRecord)) {
            answer[6] = 0xFF;
            return true;
        }
        zvbdriver::SSecurityKeyRecord record;
        std::memcpy(&record, frame + 32, sizeof record);
        const auto slot = std::make_pair(record.ucWlanIndex, record.ucKeyId);
        const char* outcome;
        if (record.ucAddRemove != 0) {
            outcome = m_keys.erase(slot) ? "removed" : "not installed, nothing removed";
        } else if (record.ucKeyLen == 0 || record.ucKeyLen > sizeof record.aucKeyMaterial) {
            outcome = "refused (key length)";
            answer[6] = 0xFF;
        } else {
            auto& material = m_keys[slot];
            material.fill(0);
            std::memcpy(material.data(), record.aucKeyMaterial, record.ucKeyLen);
            outcome = "installed";
        }
        std::memset(record.aucKeyMaterial, 0, sizeof record.aucKeyMaterial);
        std::snprintf(line, sizeof line, "key wlan %u id %u algorithm %u length %u %s, %zu keys", record.ucWlanIndex,
                      record.ucKeyId, record.ucAlgorithmId, record.ucKeyLen, outcome, m_keys.size());
        m_context.device.Note(line);
        // The answer would echo the request: the key material is not sent back.
        if (answer.size() >= 32 + sizeof record)
            std::memset(answer.data() + 32 + offsetof(zvbdriver::SSecurityKeyRecord, aucKeyMaterial), 0,
                        sizeof record.aucKeyMaterial);
        return true;
    }

private:
    SZvbSimDriverContext& m_context;
    std::uint32_t m_clockSwitchDisabled = 0;
    std::map<std::pair<std::uint8_t, std::uint8_t>, std::array<std::uint8_t, 32>> m_keys;
};

}  // namespace

std::unique_ptr<IZvbSimDriverArea> ZvbSimSecurityArea(SZvbSimDriverContext& context)
{
    return std::make_unique<CZvbSimSecurity>(context);
}
