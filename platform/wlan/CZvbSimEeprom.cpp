// The simulated driver's EEPROM requests: the image the library hands to the driver (16-byte
// records) and its source word, the image entries of the firmware's buffer mode and the TX
// power the firmware reports per channel (the profile's section "Tx").
#include "IZvbSimDriverArea.h"

#include "zvbdevice/ZvbDriverWire.h"

#include <cstdio>

using zvbdriver::LoadLe32;

namespace {

class CZvbSimEeprom : public IZvbSimDriverArea
{
public:
    explicit CZvbSimEeprom(SZvbSimDriverContext& context) : m_context(context), m_image(4096, 0) {}

    bool Control(bool, std::uint32_t code, const std::uint8_t* in, std::size_t n, std::vector<std::uint8_t>&,
                 bool& ok) override
    {
        if (code == zvbdriver::kEepromSource) {
            ok = n >= 4 && LoadLe32(in) <= 2;
            if (ok)
                Note("eeprom source %u", LoadLe32(in));
            return true;
        }
        if (code == zvbdriver::kEepromContent) {
            const std::uint32_t offset = n >= 8 ? LoadLe32(in) : 0, length = n >= 8 ? LoadLe32(in + 4) : 0;
            ok = n >= 8 + std::size_t(length) && length <= 16 && offset <= m_image.size() - length;
            if (ok) {
                std::copy(in + 8, in + 8 + length, m_image.begin() + offset);
                char hex[40] = {};
                for (std::uint32_t i = 0; i < length; ++i)
                    std::snprintf(hex + 2 * i, 3, "%02X", in[8 + i]);
                Note("eeprom record 0x%X %s", offset, hex);
            }
            return true;
        }
        return false;
    }

    bool PacketCommand(std::uint8_t extended, bool set, const std::uint8_t* frame, std::size_t length,
                       std::vector<std::uint8_t>& answer) override
    {
        if (extended == 0x21 && set && length >= 36) {  // buffer mode: mode, count, entries
            Note("buffer mode %u entries %u", frame[32], frame[33]);
            return true;
        }
        if (extended == 0x1C && !set && length >= 40) {  // TX power of a channel: last word bytes 1, 2
            std::uint64_t p0 = 0x20, p1 = 0x22;
            m_context.device.ProfileNumber("Tx", "Power0", p0);
            m_context.device.ProfileNumber("Tx", "Power1", p1);
            answer.resize(length + 4, 0);
            answer[length + 1] = std::uint8_t(p0);
            answer[length + 2] = std::uint8_t(p1);
            answer[0] = std::uint8_t(answer.size());
            answer[1] = std::uint8_t(answer.size() >> 8);
            return true;
        }
        if (extended == 0x11 && set && length >= 36) {  // TX power
            Note("tx power channel %u power %u %u", frame[32], frame[35], frame[36]);
            return true;
        }
        return false;
    }

private:
    template <typename... A>
    void Note(const char* format, A... args)
    {
        char line[96];
        std::snprintf(line, sizeof line, format, args...);
        m_context.device.Note(line);
    }

    SZvbSimDriverContext& m_context;
    std::vector<std::uint8_t> m_image;
};

}  // namespace

std::unique_ptr<IZvbSimDriverArea> ZvbSimEepromArea(SZvbSimDriverContext& context)
{
    return std::make_unique<CZvbSimEeprom>(context);
}
