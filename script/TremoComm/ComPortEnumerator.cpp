#include "TremoComm/ComPortEnumerator.h"

#include "winapi/SerialApi.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <unistd.h>

extern char** environ;

namespace tremo {

namespace fs = std::filesystem;

namespace {

std::string ReadFirstLine(const fs::path& file)
{
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r' || line.back() == ' '))
        line.pop_back();
    return line;
}

unsigned HexValue(const std::string& text)
{
    return static_cast<unsigned>(std::strtoul(text.c_str(), nullptr, 16));
}

// Device node -> COM number, from the QUIL_COM<n> variables.
std::map<std::string, int> ConfiguredPorts()
{
    std::map<std::string, int> ports;
    for (char** e = environ; e && *e; ++e) {
        const char* entry = *e;
        if (std::strncmp(entry, "QUIL_COM", 8) != 0)
            continue;
        char* end = nullptr;
        const long n = std::strtol(entry + 8, &end, 10);
        if (end == entry + 8 || *end != '=' || n <= 0 || n > 0x7FFFFFFF)
            continue;
        ports[std::string(end + 1)] = static_cast<int>(n);
    }
    return ports;
}

struct UsbIds {
    bool found = false;
    std::string hardwareId;
    std::string product;
};

UsbIds FindUsbIds(const fs::path& device)
{
    UsbIds ids;
    std::error_code ec;
    fs::path dir = fs::canonical(device, ec);
    if (ec)
        return ids;
    std::string interfaceNumber;
    for (int depth = 0; depth < 4 && !dir.empty() && dir != dir.root_path(); ++depth, dir = dir.parent_path()) {
        if (interfaceNumber.empty() && fs::exists(dir / "bInterfaceNumber", ec))
            interfaceNumber = ReadFirstLine(dir / "bInterfaceNumber");
        if (fs::exists(dir / "idVendor", ec)) {
            char text[96];
            std::snprintf(text, sizeof text, "USB\\VID_%04X&PID_%04X", HexValue(ReadFirstLine(dir / "idVendor")),
                          HexValue(ReadFirstLine(dir / "idProduct")));
            ids.hardwareId = text;
            if (fs::exists(dir / "bcdDevice", ec)) {
                std::snprintf(text, sizeof text, "&REV_%04X", HexValue(ReadFirstLine(dir / "bcdDevice")));
                ids.hardwareId += text;
            }
            if (!interfaceNumber.empty()) {
                std::snprintf(text, sizeof text, "&MI_%02X", HexValue(interfaceNumber));
                ids.hardwareId += text;
            }
            ids.product = ReadFirstLine(dir / "product");
            ids.found = true;
            return ids;
        }
    }
    return ids;
}

std::string DriverOf(const fs::path& device)
{
    std::error_code ec;
    const fs::path driver = fs::canonical(device / "driver", ec);
    return ec ? std::string() : driver.filename().string();
}

int ComNumberOf(const std::string& name, const std::map<std::string, int>& configured, std::string& node)
{
    const std::string devNode = "/dev/" + name;
    for (const auto& [path, n] : configured) {
        if (path == devNode || fs::path(path).filename() == name) {
            node = path;
            return n;
        }
    }
    if (name.rfind("ttyS", 0) == 0 && name.size() > 4 && std::all_of(name.begin() + 4, name.end(), ::isdigit)) {
        const int n = std::atoi(name.c_str() + 4) + 1;
        node = SerialApi::DevicePath(n);
        return n;
    }
    return 0;
}

}  // namespace

bool ComPortEnumerator::EnumeratePorts(std::vector<ComPortInfo>& ports)
{
    ports.clear();
    const char* root = std::getenv("TREMO_SYSFS_ROOT");
    const fs::path ttyClass = fs::path(root && *root ? root : "/sys") / "class" / "tty";
    const auto configured = ConfiguredPorts();
    std::error_code ec;
    fs::directory_iterator it(ttyClass, ec);
    if (ec)
        return true;
    for (const fs::directory_entry& entry : it) {
        const std::string name = entry.path().filename().string();
        const fs::path device = entry.path() / "device";
        if (!fs::exists(device, ec))
            continue;
        // A legacy UART slot without hardware reports type 0.
        if (fs::exists(entry.path() / "type", ec) && ReadFirstLine(entry.path() / "type") == "0")
            continue;
        std::string node;
        const int comNumber = ComNumberOf(name, configured, node);
        if (comNumber <= 0 || ::access(node.c_str(), F_OK) != 0)
            continue;
        ComPortInfo info;
        info.comNumber = comNumber;
        const UsbIds usb = FindUsbIds(device);
        info.hardwareId = usb.found ? usb.hardwareId : "SERIAL\\" + name;
        info.displayName = (usb.product.empty() ? name : usb.product) + " (COM" + std::to_string(comNumber) + ")";
        info.service = DriverOf(device);
        ports.push_back(info);
    }
    std::sort(ports.begin(), ports.end(), [](const ComPortInfo& a, const ComPortInfo& b) { return a.comNumber < b.comNumber; });
    return true;
}

bool ComPortEnumerator::PortExists(int comNumber)
{
    std::vector<ComPortInfo> ports;
    EnumeratePorts(ports);
    return std::any_of(ports.begin(), ports.end(), [&](const ComPortInfo& p) { return p.comNumber == comNumber; });
}

}  // namespace tremo
