#include "wlan/platform/CZvbDeviceInterface.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

std::string CZvbDeviceInterface::ClassFolder(const char* interfaceClass)
{
    if (!interfaceClass || !*interfaceClass || std::strchr(interfaceClass, '/') ||
        std::strcmp(interfaceClass, ".") == 0 || std::strcmp(interfaceClass, "..") == 0)
        return {};
    const char* root = std::getenv("ZVB_DEVICE_DIR");
    return std::string(root && *root ? root : "/dev/zvb") + "/" + interfaceClass;
}

bool CZvbDeviceInterface::MemberPath(const char* interfaceClass, int index, std::string& path)
{
    const std::string folder = ClassFolder(interfaceClass);
    if (folder.empty() || index < 0)
        return false;
    std::vector<std::string> members;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        members.push_back(it->path().filename().string());
    if (ec || std::size_t(index) >= members.size())
        return false;
    std::sort(members.begin(), members.end());
    path = folder + "/" + members[std::size_t(index)];
    return true;
}
