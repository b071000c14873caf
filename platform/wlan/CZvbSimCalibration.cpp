// The simulated driver's calibration and device-setting requests: the firmware's calibration
// test mode and items (answered from the profile's section "Calibration", with the calibration
// event of the last item), the host-interface loop-back, the radar test, UDMA, beamforming
// switches, LED and thermal requests; each is kept and noted. A radar test's stop and, while the
// calibration dump is on, each calibration item write the driver's dump files.
#include "IZvbSimDriverArea.h"

#include "zvbdevice/ZvbDriverWire.h"
#include "cli11/OutputFile.h"

#include <cstdarg>
#include <cstdio>
#include <algorithm>
#include <map>
#include <string>
#include <unistd.h>

using zvbdriver::LoadLe32;
using zvbdriver::StoreLe32;

namespace {

class CZvbSimCalibration : public IZvbSimDriverArea
{
public:
    explicit CZvbSimCalibration(SZvbSimDriverContext& context) : m_context(context) {}

    bool DriverCommand(std::uint32_t number, const std::uint8_t* payload, std::size_t n, std::vector<std::uint8_t>& out,
                       bool& ok) override
    {
        ok = true;
        switch (number) {
        case 73: {  // the radar test: 1 starts it, 0 stops it and writes the pulses it saw
            ok = n >= 4;
            if (!ok)
                return true;
            const std::uint32_t value = LoadLe32(payload);
            m_settings[number] = value;
            Note("driver command %u value %u", number, value);
            if (value != 0) {
                m_rddRunning = true;
            } else if (m_rddRunning) {
                m_rddRunning = false;
                ok = WriteRddDump();
            }
            return true;
        }
        case 75:  // the calibration dump switch: its first byte
            ok = n >= 1;
            if (ok) {
                m_calDump = payload[0] != 0;
                Note("calibration dump %u", payload[0]);
            }
            return true;
        case 65: case 66: case 70: case 71: {
            ok = n >= 4;
            if (ok) {
                m_settings[number] = LoadLe32(payload);
                Note("driver command %u value %u", number, LoadLe32(payload));
            }
            if (ok && number == 70)
                Append(out, m_settings.count(71) ? m_settings[71] : 0);
            return true;
        }
        case 76:  // Wi-Fi power off: the word back is 0 when the chip went off
            ok = n >= 4;
            if (ok)
                Append(out, Profile("PowerOffReply", 0, 0));
            return true;
        case 67:  // beamforming enables: 7 words
            ok = n >= 28;
            if (ok)
                Note("bf enable flag %u bandwidth %u", LoadLe32(payload), LoadLe32(payload + 4));
            return true;
        default:
            return false;
        }
    }

    bool PacketCommand(std::uint8_t extended, bool set, const std::uint8_t* frame, std::size_t length,
                       std::vector<std::uint8_t>& answer) override
    {
        if (extended == 0x12 || extended == 0x17) {
            Note(extended == 0x12 ? "thermal calibration %u" : "led %u", length > 32 ? frame[32] : 0u);
            return true;
        }
        if (extended != 4 || !set || length < 52)
            return false;
        const std::uint8_t operation = frame[32];
        if (operation == 0) {
            m_mode = LoadLe32(frame + 36);
            Note("calibration mode %u", m_mode);
            StoreLe32(answer.data() + 48, Profile("ModeResult", 0, 0));
            return true;
        }
        const std::uint32_t action = LoadLe32(frame + 36);
        if (operation != 1 || action < 1 || action > 2) {
            // Tone, tone gain and continuous TX requests share the extended command.
            Note("tx test %u", LoadLe32(frame + 36));
            return true;
        }
        const std::uint32_t item = LoadLe32(frame + 40);
        if (action == 2)
            Note("calibration bypass 0x%X", item);
        Note("calibration item 0x%X", item);
        // The answer is the calibration event: length, header, sub-type, type, then the
        // register entries; the word at 48 carries the result.
        const std::uint32_t count = std::min<std::uint32_t>(Profile("EventCount", 0, 3), 100);
        std::vector<std::uint8_t> event(std::max<std::size_t>(20 + 8 * count, 52), 0);
        std::copy(answer.begin(), answer.begin() + 12, event.begin());
        StoreLe32(event.data() + 12, 0x1);
        StoreLe32(event.data() + 16, item);
        zvbdriver::StoreLe32(event.data(), 0);
        event[0] = std::uint8_t(20 + 8 * count);
        event[1] = std::uint8_t((20 + 8 * count) >> 8);
        for (std::uint32_t i = 0; i < count; ++i) {
            StoreLe32(event.data() + 20 + 8 * i, Profile("EventAddress", i, 0x10264 + 4 * i));
            StoreLe32(event.data() + 24 + 8 * i, Profile("EventValue", i, 0x100 + i));
        }
        StoreLe32(event.data() + 48, Profile("Result", m_items++, 0));
        // An item whose dump could not be written ends as a failed one.
        if (m_calDump && !WriteRecalDump(item, event.data() + 20, count))
            StoreLe32(event.data() + 48, 1);
        // The event's own length stays in its first 16 bits.
        const std::uint16_t eventLength = std::uint16_t(event[0] | (event[1] << 8));
        event[2] = answer[2], event[3] = answer[3];
        answer = event;
        answer[0] = std::uint8_t(eventLength), answer[1] = std::uint8_t(eventLength >> 8);
        return true;
    }

private:
    // A dump file and its done marker in the dump folder. An appending dump grows while its
    // marker is there (the host has not taken it yet) and starts anew once the host took it. A
    // dump that cannot be written whole (a full disk) gets no marker, so the host never takes a
    // cut one; it is told with the file and the reason, and false answers the request that wrote it.
    bool WriteDump(const char* name, const char* marker, const std::string& text, bool append)
    {
        if (m_context.dumpFolder.empty())
            return true;
        const std::string path = m_context.dumpFolder + "/" + name;
        const std::string done = m_context.dumpFolder + "/" + marker;
        std::string reason;
        if (!append || !Exists(done))
            ::unlink(path.c_str());
        if ((reason = AppendToOutputFile(path, text.data(), text.size())).empty())
            reason = AppendToOutputFile(done, "", 0);
        if (reason.empty())
            return true;
        ::unlink(done.c_str());
        const std::string told = "ZVB_SIM_DUMP_DIR " + path + " cannot be written: " + reason;
        std::fprintf(stderr, "zvb-sim: %s\n", told.c_str());
        m_context.device.Note(told);
        return false;
    }
    // A done marker of the device's own in the checked dump folder: opened from it, so no pipe
    // in its place holds the device.
    static bool Exists(const std::string& path)
    {
        std::string why;
        const int fd = quilfiles::OpenOwnFileAt(AT_FDCWD, path, O_RDONLY, 0, &why, quilfiles::ETrust::Output);
        if (fd < 0)
            return false;
        ::close(fd);
        return true;
    }
    // The pulses of one radar test run: "[RDD]" lines of two words (time stamp and width), as
    // many as the profile's [Calibration] RddPulses (default 2), numbered on from run to run.
    bool WriteRddDump()
    {
        const std::uint32_t pulses = std::min<std::uint32_t>(Profile("RddPulses", 0, 2), 1000);
        std::string text;
        char line[64];
        for (std::uint32_t i = 0; i < pulses; ++i, ++m_rddPulse) {
            std::snprintf(line, sizeof line, "[RDD]%08x %08x[RDD0]\r\n", 0x1000 + m_rddPulse, 0x2000 + m_rddPulse);
            text += line;
        }
        const bool written = WriteDump("rdd_pulse.hex", "rdd_pulse_done.txt", text, false);
        Note("rdd dump %u pulses", pulses);
        return written;
    }
    // The registers of a calibration item's event as the firmware's re-calibration dump shows
    // them: one "[Recal] <item>, <register> <value>" line each.
    bool WriteRecalDump(std::uint32_t item, const std::uint8_t* entries, std::uint32_t count)
    {
        std::string text = "RECAL DUMP START\r\n";
        char line[64];
        for (std::uint32_t i = 0; i < count; ++i) {
            std::snprintf(line, sizeof line, "[Recal] %08x, %08x %08x\r\n", item, LoadLe32(entries + 8 * i),
                          LoadLe32(entries + 8 * i + 4));
            text += line;
        }
        text += "RECAL DUMP END\r\n";
        const bool written = WriteDump("RecalDump.txt", "RecalDumpFinish.txt", text, true);
        Note("recal dump item 0x%X %u registers", item, count);
        return written;
    }
    std::uint32_t Profile(const char* key, std::size_t index, std::uint32_t fallback) const
    {
        std::uint64_t value = 0;
        return m_context.device.ProfileNumber("Calibration", key, value, index) ? std::uint32_t(value) : fallback;
    }
    __attribute__((format(printf, 2, 3))) void Note(const char* format, ...)
    {
        char line[96];
        va_list args;
        va_start(args, format);
        std::vsnprintf(line, sizeof line, format, args);
        va_end(args);
        m_context.device.Note(line);
    }
    static void Append(std::vector<std::uint8_t>& out, std::uint32_t value)
    {
        std::uint8_t b[4];
        StoreLe32(b, value);
        out.insert(out.end(), b, b + 4);
    }

    SZvbSimDriverContext& m_context;
    std::uint32_t m_mode = 0;
    std::size_t m_items = 0;
    std::map<std::uint32_t, std::uint32_t> m_settings;
    bool m_rddRunning = false;
    std::uint32_t m_rddPulse = 0;
    bool m_calDump = false;
};

}  // namespace

std::unique_ptr<IZvbSimDriverArea> ZvbSimCalibrationArea(SZvbSimDriverContext& context)
{
    return std::make_unique<CZvbSimCalibration>(context);
}
