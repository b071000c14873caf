// The simulated chip's eFuse controller: logical reads through the block table in the eFuse,
// physical reads and burns. Bits only ever go from 0 to 1. On PCIe its registers are reached
// through the window whose base register 0x2500 names.
#include "IZvbSimDriverArea.h"

#include "zvbdevice/ZvbDriverWire.h"

#include <cstdio>

using zvbdriver::LoadLe32;
using zvbdriver::StoreLe32;

namespace {

constexpr std::uint32_t kControl = 0x81070008u, kWriteData = 0x81070010u, kReadData = 0x81070030u;
constexpr std::uint32_t kStart = 0x40000000u, kPresent = 0x20000000u, kStrap = 0x80000000u;
constexpr std::uint32_t kTable = 0x1E0, kWindow = 0x40000;

bool EvenOnes(unsigned v)
{
    return __builtin_popcount(v & 0xF) % 2 == 0;
}

class CZvbSimEfuse : public IZvbSimDriverArea
{
public:
    explicit CZvbSimEfuse(SZvbSimDriverContext& context) : m_context(context)
    {
        m_hook = m_context.device.SetRegisterHook(kControl, [this](std::uint32_t value) { Run(value); });
    }
    ~CZvbSimEfuse() override { m_context.device.RemoveRegisterHook(kControl, m_hook); }

    bool Control(bool pcie, std::uint32_t code, const std::uint8_t* in, std::size_t n, std::vector<std::uint8_t>& out,
                 bool& ok) override
    {
        if (!pcie || n < 12 || m_context.readRegister(0x2500) != kControl)
            return false;
        if (code == zvbdriver::kWritePcie) {
            const std::uint32_t width = LoadLe32(in + 4), address = LoadLe32(in) * width;
            if (width != 4 || address < kWindow || address >= kWindow + 0x40)
                return false;
            m_context.writeRegister(kControl + (address - kWindow), LoadLe32(in + 8));
            ok = true;
            return true;
        }
        if (code == zvbdriver::kReadPcie) {
            const std::uint32_t address = LoadLe32(in), length = LoadLe32(in + 4);
            if (address < kWindow || address >= kWindow + 0x40 || length == 0 || length > 512)
                return false;
            out.assign(512, 0);
            for (std::uint32_t i = 0; i + 4 <= length; i += 4)
                StoreLe32(out.data() + i, m_context.readRegister(kControl + (address - kWindow) + i));
            ok = true;
            return true;
        }
        return false;
    }

private:
    void Run(std::uint32_t control)
    {
        if (!(control & kStart))
            return;
        const std::uint32_t mode = (control >> 6) & 3, address = (control >> 16) & 0x1FFF;
        bool present = true;
        std::uint8_t block[16] = {};
        if (mode == 0) {
            const int physical = Find(address >> 4);
            present = physical >= 0 && m_context.device.ReadImage(true, std::uint32_t(physical) * 16, block, 16);
        } else if (mode == 1) {
            present = m_context.device.ReadImage(true, address & ~0xFu, block, 16);
        } else if (mode == 3) {
            std::uint8_t current[16] = {};
            const std::uint32_t at = address & ~0xFu;
            if (m_context.device.ReadImage(true, at, current, 16)) {
                for (int i = 0; i < 4; ++i)
                    StoreLe32(block + 4 * i, LoadLe32(current + 4 * i) | m_context.readRegister(kWriteData + 4 * i));
                // A burn the device cannot keep is answered as a block that is not there.
                present = m_context.device.WriteImage(true, at, block, 16);
                char line[64];
                std::snprintf(line, sizeof line, present ? "efuse burn 0x%X" : "efuse burn 0x%X not kept", at);
                m_context.device.Note(line);
            }
        }
        if (mode != 3)
            for (int i = 0; i < 4; ++i)
                m_context.device.WriteRegister(kReadData + 4 * i, LoadLe32(block + 4 * i));
        std::uint64_t strap = kStrap;
        m_context.device.ProfileNumber("Registers", "0x81070008", strap);
        m_context.device.WriteRegister(kControl, (control & ~(kStart | kPresent | kStrap)) | (present ? kPresent : 0) |
                                                     (std::uint32_t(strap) & kStrap));
    }

    // The physical block that holds a logical block: the table entry carrying its number.
    int Find(std::uint32_t logical) const
    {
        const std::uint8_t entry =
            std::uint8_t((logical & 0x3F) | (EvenOnes(logical) ? 0x40 : 0) | (EvenOnes(logical >> 2) ? 0x80 : 0));
        std::uint8_t table[32] = {};
        if (logical > 0x3F || !m_context.device.ReadImage(true, kTable, table, sizeof table))
            return -1;
        std::uint64_t blocks = 30;
        m_context.device.ProfileNumber("Device", "EfuseBlocks", blocks);
        for (std::uint32_t i = 0; i < std::min<std::uint64_t>(blocks, 32); ++i)
            if (table[i] == entry)
                return int(i);
        return -1;
    }

    SZvbSimDriverContext& m_context;
    int m_hook = 0;
};

}  // namespace

std::unique_ptr<IZvbSimDriverArea> ZvbSimEfuseArea(SZvbSimDriverContext& context)
{
    return std::make_unique<CZvbSimEfuse>(context);
}
