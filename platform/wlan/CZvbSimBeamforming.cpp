// The simulated driver's beamforming profiles: tags and subcarrier entries kept per profile
// index, read back whole or per subcarrier, and each profile's valid flag. The driver's request
// buffer is always whole, so sizes come from the profile's section "Beamforming": a tag is
// TagSize bytes (64), a full write ends at its first all-zero entry, and ReadAllLength (when
// set) cuts a full read's reply to that many bytes.
#include "IZvbSimDriverArea.h"

#include "zvbdevice/ZvbDriverWire.h"

#include <algorithm>
#include <cstdio>
#include <map>

using zvbdriver::LoadLe32;

namespace {

constexpr std::size_t kEntry = 20;

class CZvbSimBeamforming : public IZvbSimDriverArea
{
public:
    explicit CZvbSimBeamforming(SZvbSimDriverContext& context) : m_context(context) {}

    bool DriverCommand(std::uint32_t number, const std::uint8_t* p, std::size_t n, std::vector<std::uint8_t>& out,
                       bool& ok) override
    {
        if (number < 46 || number > 52)
            return false;
        const std::size_t head = number == 51 || number == 52 ? 12 : (number == 48 || number == 49 ? 8 : 4);
        ok = n >= (number == 50 ? 44 : head);
        if (!ok)
            return true;
        const std::uint32_t profile = LoadLe32(number == 50 || number >= 51 ? p + 4 : p) & 0xFF;
        switch (number) {
        case 46:  // tag read
            out = m_tags.count(profile) ? m_tags[profile] : std::vector<std::uint8_t>(TagSize(), 0);
            break;
        case 47:  // tag write
            ok = n >= head + TagSize();
            if (ok) {
                m_tags[profile].assign(p + head, p + head + TagSize());
                Note("bf tag %u", profile);
            }
            break;
        case 48: {  // one subcarrier entry
            const std::uint32_t sub = LoadLe32(p + 4) & 0xFF;
            auto it = m_data[profile].find(sub);
            if (it != m_data[profile].end())
                out = it->second;
            break;
        }
        case 49:  // one subcarrier entry written
            ok = n >= head + kEntry;
            if (ok)
                m_data[profile][LoadLe32(p + 4) & 0xFF].assign(p + head, p + head + kEntry);
            break;
        case 50:
            m_valid[LoadLe32(p + 4)] = LoadLe32(p);
            Note("bf valid %u profile %u", LoadLe32(p), LoadLe32(p + 4));
            break;
        case 51:  // all entries, each keyed by its subcarrier word, up to the first all-zero one
            for (std::size_t at = head; at + kEntry <= n; at += kEntry) {
                if (std::all_of(p + at, p + at + kEntry, [](std::uint8_t b) { return b == 0; }))
                    break;
                m_data[profile][LoadLe32(p + at + 16) & 0xFF].assign(p + at, p + at + kEntry);
            }
            break;
        case 52: {
            for (const auto& entry : m_data[profile])
                out.insert(out.end(), entry.second.begin(), entry.second.end());
            std::uint64_t cut = 0;
            if (m_context.device.ProfileNumber("Beamforming", "ReadAllLength", cut) && cut < out.size())
                out.resize(std::size_t(cut));
            break;
        }
        default:
            break;
        }
        return true;
    }

private:
    std::size_t TagSize() const
    {
        std::uint64_t size = 64;
        m_context.device.ProfileNumber("Beamforming", "TagSize", size);
        return std::size_t(std::min<std::uint64_t>(size, 6092));
    }
    template <typename... A>
    void Note(const char* format, A... args)
    {
        char line[96];
        std::snprintf(line, sizeof line, format, args...);
        m_context.device.Note(line);
    }

    SZvbSimDriverContext& m_context;
    std::map<std::uint32_t, std::vector<std::uint8_t>> m_tags;
    std::map<std::uint32_t, std::map<std::uint32_t, std::vector<std::uint8_t>>> m_data;
    std::map<std::uint32_t, std::uint32_t> m_valid;
};

}  // namespace

std::unique_ptr<IZvbSimDriverArea> ZvbSimBeamformingArea(SZvbSimDriverContext& context)
{
    return std::make_unique<CZvbSimBeamforming>(context);
}
