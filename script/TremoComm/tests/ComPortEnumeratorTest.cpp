#include "TremoComm/ComPortEnumerator.h"
#include "TremoComm/DeviceObject.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A sysfs tree with USB serial interfaces: class/tty/<name>/device -> the interface folder.
class CFakeSysfs {
public:
    CFakeSysfs() { ::setenv("TREMO_SYSFS_ROOT", Root().c_str(), 1); }
    ~CFakeSysfs()
    {
        ::unsetenv("TREMO_SYSFS_ROOT");
        for (int com : m_coms)
            ::unsetenv(("QUIL_COM" + std::to_string(com)).c_str());
    }

    std::string Root() const { return m_dir.path().toStdString(); }

    // A tty whose device node is a file of the tree, named by QUIL_COM<com>.
    void AddUsbTty(const std::string& name, int com, const char* vid, const char* pid, const char* mi, const char* rev = nullptr)
    {
        const fs::path usb = fs::path(Root()) / "devices" / ("usb-" + name);
        const fs::path interface = usb / (name + ":1.0");
        fs::create_directories(interface);
        Write(usb / "idVendor", vid);
        Write(usb / "idProduct", pid);
        if (rev)
            Write(usb / "bcdDevice", rev);
        if (mi)
            Write(interface / "bInterfaceNumber", mi);
        const fs::path tty = fs::path(Root()) / "class" / "tty" / name;
        fs::create_directories(tty);
        fs::create_directory_symlink(interface, tty / "device");
        const fs::path node = fs::path(Root()) / "dev" / name;
        fs::create_directories(node.parent_path());
        Write(node, "");
        ::setenv(("QUIL_COM" + std::to_string(com)).c_str(), node.c_str(), 1);
        m_coms.push_back(com);
    }
    void RemoveNode(const std::string& name) { fs::remove(fs::path(Root()) / "dev" / name); }

private:
    static void Write(const fs::path& file, const std::string& text) { std::ofstream(file) << text << "\n"; }
    QTemporaryDir m_dir;
    std::vector<int> m_coms;
};

}  // namespace

TEST(ComPortEnumeratorTest, UsbTtysBecomeComPortsWithHardwareIds)
{
    CFakeSysfs sysfs;
    sysfs.AddUsbTty("tremo-b", 9, "3f1a", "0a03", "02", "0100");
    sysfs.AddUsbTty("tremo-a", 4, "1004", "6000", nullptr);
    std::vector<tremo::ComPortInfo> ports;
    ASSERT_TRUE(tremo::ComPortEnumerator::EnumeratePorts(ports));
    ASSERT_EQ(2u, ports.size());
    EXPECT_EQ(4, ports[0].comNumber);
    EXPECT_EQ("USB\\VID_1004&PID_6000", ports[0].hardwareId);
    EXPECT_EQ(9, ports[1].comNumber);
    EXPECT_EQ("USB\\VID_3F1A&PID_0A03&REV_0100&MI_02", ports[1].hardwareId);
    EXPECT_EQ("tremo-b (COM9)", ports[1].displayName);
    EXPECT_TRUE(tremo::ComPortEnumerator::PortExists(9));
    sysfs.RemoveNode("tremo-b");
    EXPECT_FALSE(tremo::ComPortEnumerator::PortExists(9));
}

TEST(ComPortEnumeratorTest, PortSearchTakesTheFirstPortOfAnyPattern)
{
    struct Case {
        const char* name;
        const char* vid;
        const char* pid;
        const char* mi;
        const char* rev;
        bool found;
    };
    const std::vector<Case> cases = {
        {"maker interface 3 of product 1", "3f1a", "0a01", "03", nullptr, true},
        {"maker product 1 on the wrong interface", "3f1a", "0a01", "02", nullptr, false},
        {"maker product 4 on any interface", "3f1a", "0a04", "07", nullptr, true},
        {"row 6", "0bb4", "0005", "02", nullptr, true},
        {"row 10", "1004", "6000", nullptr, nullptr, true},
        {"row 12 with its revision", "3f1a", "0a09", "05", "0001", true},
        {"another vendor", "1234", "0a01", "03", nullptr, false},
    };
    for (const Case& c : cases) {
        CFakeSysfs sysfs;
        sysfs.AddUsbTty("tremo-x", 12, c.vid, c.pid, c.mi, c.rev);
        tremo::DeviceObject device;
        EXPECT_EQ(c.found ? 12 : -1, device.searchPort()) << c.name;
    }
}

TEST(ComPortEnumeratorTest, TtyNamesAndComVariablesOutOfRangeMakeNoPort)
{
    struct Case {
        const char* tty;
        const char* variable;  // one QUIL_COM entry, or null
        int com;               // 0: no port
    };
    const std::vector<Case> cases = {
        {"ttyS0", nullptr, 1},
        {"ttyS2147483646", nullptr, 2147483647},
        {"ttyS2147483647", nullptr, 0},
        {"ttyS99999999999999999999", nullptr, 0},
        {"ttyS", nullptr, 0},
        {"ttyS1x", nullptr, 0},
        {"ttyUSB0", "QUIL_COM5=/dev/ttyUSB0", 5},
        {"ttyUSB0", "QUIL_COM2147483647=/dev/ttyUSB0", 2147483647},
        {"ttyUSB0", "QUIL_COM2147483648=/dev/ttyUSB0", 0},
        {"ttyUSB0", "QUIL_COM99999999999999999999=/dev/ttyUSB0", 0},
        {"ttyUSB0", "QUIL_COM0=/dev/ttyUSB0", 0},
        {"ttyUSB0", "QUIL_COMx=/dev/ttyUSB0", 0},
    };
    for (const Case& c : cases) {
        std::map<std::string, int> configured;
        if (c.variable)
            tremo::ComPortEnumerator::AddConfiguredPort(c.variable, configured);
        tremo::ComPortEnumerator::SysfsTty tty;
        tty.name = c.tty;
        tty.hasDevice = true;
        tremo::ComPortInfo info;
        const bool found =
            tremo::ComPortEnumerator::PortOf(tty, configured, [](const std::string&) { return true; }, info);
        EXPECT_EQ(c.com != 0, found) << c.tty << " " << (c.variable ? c.variable : "");
        if (found)
            EXPECT_EQ(c.com, info.comNumber) << c.tty;
    }
}

TEST(ComPortEnumeratorTest, AttributeTextsMakeTheHardwareIdAsTheFilesDo)
{
    tremo::ComPortEnumerator::SysfsTty tty;
    tty.name = "ttyS4";
    tty.hasDevice = true;
    tty.hasType = true;
    tty.type = "4\n";
    tty.levels = {{{"bInterfaceNumber", "01\r\n"}}, {{"idVendor", "3f1a \n"}, {"idProduct", "0a03\nmore"}, {"product", "Tremo Port\n"}}};
    tty.driver = "cdc_acm";
    tremo::ComPortInfo info;
    const auto exists = [](const std::string&) { return true; };
    ASSERT_TRUE(tremo::ComPortEnumerator::PortOf(tty, {}, exists, info));
    EXPECT_EQ("USB\\VID_3F1A&PID_0A03&MI_01", info.hardwareId);
    EXPECT_EQ("Tremo Port (COM5)", info.displayName);
    EXPECT_EQ("cdc_acm", info.service);
    tty.type = "0 \n";
    EXPECT_FALSE(tremo::ComPortEnumerator::PortOf(tty, {}, exists, info));
}
