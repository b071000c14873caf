#include "TremoComm/ComPortEnumerator.h"

#include "winapi/SerialApi.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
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

// The first line of an attribute text, without its line end and trailing blanks.
std::string FirstLine(const std::string& text)
{
    std::string line = text.substr(0, text.find('\n'));
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r' || line.back() == ' '))
        line.pop_back();
    return line;
}

// An attribute file's text (a sysfs attribute is one page at most).
std::string ReadAttribute(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::string text(4096, '\0');
    in.read(text.data(), std::streamsize(text.size()));
    text.resize(std::size_t(std::max<std::streamsize>(in.gcount(), 0)));
    return text;
}

unsigned HexValue(const std::string& text)
{
    return static_cast<unsigned>(std::strtoul(text.c_str(), nullptr, 16));
}

// Device node -> COM number, from the QUIL_COM<n> variables.
std::map<std::string, int> ConfiguredPorts()
{
    std::map<std::string, int> ports;
    for (char** e = environ; e && *e; ++e)
        ComPortEnumerator::AddConfiguredPort(*e, ports);
    return ports;
}

struct UsbIds {
    bool found = false;
    std::string hardwareId;
    std::string product;
};

UsbIds FindUsbIds(const std::vector<std::map<std::string, std::string>>& levels)
{
    UsbIds ids;
    std::string interfaceNumber;
    for (std::size_t depth = 0; depth < levels.size() && depth < 4; ++depth) {
        const std::map<std::string, std::string>& files = levels[depth];
        const auto attribute = [&files](const char* name) {
            const auto it = files.find(name);
            return it == files.end() ? std::string() : FirstLine(it->second);
        };
        if (interfaceNumber.empty() && files.count("bInterfaceNumber"))
            interfaceNumber = attribute("bInterfaceNumber");
        if (files.count("idVendor")) {
            char text[96];
            std::snprintf(text, sizeof text, "USB\\VID_%04X&PID_%04X", HexValue(attribute("idVendor")),
                          HexValue(attribute("idProduct")));
            ids.hardwareId = text;
            if (files.count("bcdDevice")) {
                std::snprintf(text, sizeof text, "&REV_%04X", HexValue(attribute("bcdDevice")));
                ids.hardwareId += text;
            }
            if (!interfaceNumber.empty()) {
                std::snprintf(text, sizeof text, "&MI_%02X", HexValue(interfaceNumber));
                ids.hardwareId += text;
            }
            ids.product = attribute("product");
            ids.found = true;
            return ids;
        }
    }
    return ids;
}

// The attribute files of the device's folder and of the folders above it, nearest first, up to
// the first folder that names a USB vendor.
std::vector<std::map<std::string, std::string>> ReadLevels(const fs::path& device)
{
    std::vector<std::map<std::string, std::string>> levels;
    std::error_code ec;
    fs::path dir = fs::canonical(device, ec);
    if (ec)
        return levels;
    for (int depth = 0; depth < 4 && !dir.empty() && dir != dir.root_path(); ++depth, dir = dir.parent_path()) {
        std::map<std::string, std::string>& files = levels.emplace_back();
        for (const char* name : {"bInterfaceNumber", "idVendor", "idProduct", "bcdDevice", "product"})
            if (fs::exists(dir / name, ec))
                files[name] = ReadAttribute(dir / name);
        if (files.count("idVendor"))
            break;
    }
    return levels;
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
    if (name.rfind("ttyS", 0) == 0 && name.size() > 4
        && std::all_of(name.begin() + 4, name.end(), [](unsigned char c) { return std::isdigit(c) != 0; })) {
        // ttyS<k> is COM k+1; a number no COM port can have makes none.
        errno = 0;
        const unsigned long long k = std::strtoull(name.c_str() + 4, nullptr, 10);
        if (errno == ERANGE || k >= 0x7FFFFFFF)
            return 0;
        const int n = static_cast<int>(k) + 1;
        node = SerialApi::DevicePath(n);
        return n;
    }
    return 0;
}

}  // namespace

void ComPortEnumerator::AddConfiguredPort(const char* entry, std::map<std::string, int>& configured)
{
    if (!entry || std::strncmp(entry, "QUIL_COM", 8) != 0)
        return;
    char* end = nullptr;
    errno = 0;
    const long n = std::strtol(entry + 8, &end, 10);
    if (end == entry + 8 || *end != '=' || errno == ERANGE || n <= 0 || n > 0x7FFFFFFF)
        return;
    configured[std::string(end + 1)] = static_cast<int>(n);
}

bool ComPortEnumerator::PortOf(const SysfsTty& tty, const std::map<std::string, int>& configured,
                               const std::function<bool(const std::string&)>& nodeExists, ComPortInfo& info)
{
    if (!tty.hasDevice)
        return false;
    // A legacy UART slot without hardware reports type 0.
    if (tty.hasType && FirstLine(tty.type) == "0")
        return false;
    std::string node;
    const int comNumber = ComNumberOf(tty.name, configured, node);
    if (comNumber <= 0 || !nodeExists(node))
        return false;
    info = ComPortInfo();
    info.comNumber = comNumber;
    const UsbIds usb = FindUsbIds(tty.levels);
    info.hardwareId = usb.found ? usb.hardwareId : "SERIAL\\" + tty.name;
    info.displayName = (usb.product.empty() ? tty.name : usb.product) + " (COM" + std::to_string(comNumber) + ")";
    info.service = tty.driver;
    return true;
}

bool ComPortEnumerator::EnumeratePorts(std::vector<ComPortInfo>& ports)
{
    ports.clear();
    const char* root = std::getenv("TREMO_SYSFS_ROOT");
    const fs::path ttyClass = fs::path(root && *root ? root : "/sys") / "class" / "tty";
    const auto configured = ConfiguredPorts();
    const auto nodeExists = [](const std::string& node) { return ::access(node.c_str(), F_OK) == 0; };
    std::error_code ec;
    fs::directory_iterator it(ttyClass, ec);
    if (ec)
        return true;
    for (const fs::directory_entry& entry : it) {
        SysfsTty tty;
        tty.name = entry.path().filename().string();
        const fs::path device = entry.path() / "device";
        tty.hasDevice = fs::exists(device, ec);
        if (!tty.hasDevice)
            continue;
        tty.hasType = fs::exists(entry.path() / "type", ec);
        if (tty.hasType)
            tty.type = ReadAttribute(entry.path() / "type");
        tty.levels = ReadLevels(device);
        tty.driver = DriverOf(device);
        ComPortInfo info;
        if (PortOf(tty, configured, nodeExists, info))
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
