// What /sys says of serial ports and network adapters, as TremoComm's port list and the WLAN
// library's adapter search judge it once read. The input is fields separated by NUL bytes:
//   the tty's name, its "type" text, the "device/driver" name, a QUIL_COM<n>=<node> entry,
//   then per folder from the device up (at most four) the texts of bInterfaceNumber, idVendor,
//   idProduct, bcdDevice and product ("~" for a file that is not there),
//   and last the network interface's name and its device's "vendor" and "device" texts.
// The first byte's low bits say whether the tty has a device and a type file.
#include "TremoComm/ComPortEnumerator.h"
#include "wlan/platform/CZvbNetAdapters.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Fields(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> fields(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            fields.emplace_back();
        else
            fields.back() += char(data[i]);
    }
    return fields;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    std::vector<std::string> fields = Fields(data + 1, size - 1);
    std::size_t at = 0;
    const auto next = [&]() -> std::string { return at < fields.size() ? fields[at++] : std::string("~"); };

    tremo::ComPortEnumerator::SysfsTty tty;
    tty.hasDevice = data[0] & 1;
    tty.hasType = data[0] & 2;
    tty.name = next();
    tty.type = next();
    tty.driver = next();
    std::map<std::string, int> configured;
    tremo::ComPortEnumerator::AddConfiguredPort(next().c_str(), configured);
    const int levels = (data[0] >> 2) & 3;
    for (int level = 0; level <= levels; ++level) {
        std::map<std::string, std::string>& files = tty.levels.emplace_back();
        for (const char* name : {"bInterfaceNumber", "idVendor", "idProduct", "bcdDevice", "product"}) {
            const std::string text = next();
            if (text != "~")
                files[name] = text;
        }
    }
    tremo::ComPortInfo info;
    if (tremo::ComPortEnumerator::PortOf(tty, configured, [](const std::string& node) { return !node.empty(); }, info)
        && info.comNumber <= 0)
        __builtin_trap();

    CZvbNetAdapters::SAdapter adapter;
    adapter.name = next();
    const std::string vendor = next();
    const std::string device = next();
    if (CZvbNetAdapters::IsAcceptedDevice(vendor, device)) {
        adapter.hardwareId = CZvbNetAdapters::AcceptedHardwareId();
        adapter.deviceFile = "/dev/zvb0";
        unsigned char record[520];
        CZvbNetAdapters::FillRecord(adapter, record);
        if (record[519] != 0)
            __builtin_trap();
    }
    return 0;
}
