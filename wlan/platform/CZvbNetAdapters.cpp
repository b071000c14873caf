#include "wlan/platform/CZvbNetAdapters.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <system_error>
#include <vector>

namespace {

bool ReadHexFile(const std::filesystem::path& path, unsigned& value)
{
    std::ifstream in(path);
    std::string text;
    if (!(in >> text))
        return false;
    char* end = nullptr;
    const unsigned long v = std::strtoul(text.c_str(), &end, 16);
    if (!end || *end || v > 0xFFFF)
        return false;
    value = unsigned(v);
    return true;
}

void PutText(unsigned char* field, std::size_t size, const std::string& text)
{
    const std::size_t n = std::min(text.size(), size - 1);
    std::memcpy(field, text.data(), n);
    field[n] = 0;
}

}  // namespace

const char* CZvbNetAdapters::AcceptedHardwareId()
{
    return "USB\\VID_5A56&PID_7601";
}

std::string CZvbNetAdapters::HardwareId(unsigned vendor, unsigned device)
{
    char text[32];
    std::snprintf(text, sizeof text, "USB\\VID_%04X&PID_%04X", vendor, device);
    return text;
}

bool CZvbNetAdapters::Find(const std::string& deviceFile, SAdapter& adapter)
{
    const char* root = std::getenv("ZVB_SYSFS_ROOT");
    const std::filesystem::path net = std::filesystem::path(root && *root ? root : "/sys") / "class" / "net";
    std::vector<std::string> names;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(net, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        unsigned vendor = 0, device = 0;
        if (!ReadHexFile(net / name / "device" / "vendor", vendor) || !ReadHexFile(net / name / "device" / "device", device))
            continue;
        std::string id = HardwareId(vendor, device);
        std::transform(id.begin(), id.end(), id.begin(), [](unsigned char c) { return char(std::toupper(c)); });
        if (id.find(AcceptedHardwareId()) == std::string::npos)
            continue;
        struct stat st {};
        if (deviceFile.empty() || ::stat(deviceFile.c_str(), &st) != 0)
            continue;  // a matching adapter whose device file is missing is passed over
        adapter.name = name;
        adapter.hardwareId = AcceptedHardwareId();
        adapter.deviceFile = deviceFile;
        return true;
    }
    return false;
}

void CZvbNetAdapters::FillRecord(const SAdapter& adapter, unsigned char record[520])
{
    std::memset(record, 0, 520);
    PutText(record, 64, adapter.name);
    PutText(record + 64, 64, adapter.hardwareId);
    PutText(record + 128, 8, adapter.name.size() > 4 ? adapter.name.substr(adapter.name.size() - 4) : adapter.name);
    PutText(record + 136, 256, adapter.name);
    PutText(record + 392, 64, adapter.deviceFile);
    PutText(record + 456, 64, adapter.name);
}
