#include "wlan/platform/CZvbNetAdapters.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <system_error>
#include <vector>

namespace {

// The first word of a text as a hexadecimal number of at most 16 bits.
bool ParseHexWord(const std::string& text, unsigned& value)
{
    std::istringstream in(text);
    std::string word;
    if (!(in >> word))
        return false;
    char* end = nullptr;
    errno = 0;
    const unsigned long v = std::strtoul(word.c_str(), &end, 16);
    if (!end || *end || errno == ERANGE || v > 0xFFFF)
        return false;
    value = unsigned(v);
    return true;
}

// An attribute file's text (a sysfs attribute is one page at most); empty when it is missing.
std::string ReadAttribute(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::string text(4096, '\0');
    in.read(text.data(), std::streamsize(text.size()));
    text.resize(std::size_t(std::max<std::streamsize>(in.gcount(), 0)));
    return text;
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

bool CZvbNetAdapters::IsAcceptedDevice(const std::string& vendorText, const std::string& deviceText)
{
    unsigned vendor = 0, device = 0;
    if (!ParseHexWord(vendorText, vendor) || !ParseHexWord(deviceText, device))
        return false;
    std::string id = HardwareId(vendor, device);
    std::transform(id.begin(), id.end(), id.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return id.find(AcceptedHardwareId()) != std::string::npos;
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
        if (!IsAcceptedDevice(ReadAttribute(net / name / "device" / "vendor"),
                              ReadAttribute(net / name / "device" / "device")))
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
