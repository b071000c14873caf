/*
 * Fills the back-end's EEPROM buffer, or the simulated eFuse behind it, and checks what is derived
 * from it: the records sent to the driver, the power settings, the K-free bytes and the copies
 * read back. Most tests write straight into EEPROMBuffer and set g_EEPROMBufferMode or
 * g_nEFUSESize before the call, since these decide where data comes from and how much of it
 * counts. The others cover the buffer-bin name and the switches read from a settings file.
 */
#include "ZvbDriverSupport.h"

#include <cstring>

namespace {

// The EEPROM buffer of the back-end: its hand-over to the simulated driver, the chip settings
// record, K-free items, the buffer-bin name and the switches of "Setup.ini".
class ZvbEepromTest : public CZvbDriverTest
{
};

}  // namespace

TEST_F(ZvbEepromTest, TheImageReachesTheDriverInRecordsWithBlankBlocksAsZeros)
{
    for (int size : {512, 1024}) {
        SCOPED_TRACE(size);
        DeviceSystem& device = Attach("usb", 1, kSkarn);
        device.g_nEFUSESize = size;
        std::memset(device.EEPROMBuffer, 0xFF, sizeof device.EEPROMBuffer);
        // One such byte is enough for the whole block to be sent as it is, with its 0xFF bytes.
        device.EEPROMBuffer[0x35] = 0x12;  // block 0x30 has one byte other than 0xFF
        device.g_EFuseMode = 1;
        const std::size_t notesBefore = Notes("eeprom record").size();
        device.WriteEEPROMDataToDriver();
        const std::vector<std::string> records = Notes("eeprom record");
        // A record carries 16 bytes: 32 records for 512 bytes and 64 for 1024.
        EXPECT_EQ(records.size() - notesBefore, std::size_t(size / 16));
        // Record 2 covers 0x20 to 0x2F, which is all 0xFF and so goes out as zeros.
        EXPECT_EQ(records[notesBefore + 2], "eeprom record 0x20 00000000000000000000000000000000");
        EXPECT_EQ(records[notesBefore + 3], "eeprom record 0x30 FFFFFFFFFF12FFFFFFFFFFFFFFFFFFFF");
        EXPECT_EQ(Notes("eeprom source").back(), "eeprom source 1");
        m_driver->Stop();
    }
}

TEST_F(ZvbEepromTest, TheChipSettingsComeFromTheImageByFamily)
{
    // On Nauv bit 0x02 of byte 0x35 switches ePA on, but a clear bit leaves the earlier value, and
    // the powers come from 0x58 and 0x5E. On Lisk both powers are the firmware's 0x22 and ePA ends
    // at 0. Bit 0x20 of byte 0x37 gives TSSI, even for an unknown chip, whose power bytes are
    // ignored.
    const struct
    {
        const char* what;
        unsigned chip;
        std::vector<std::pair<unsigned, std::uint8_t>> bytes;
        int ePABefore;
        std::uint8_t power0, power1, ePA, tssi;
    } cases[] = {
        {"Nauv with ePA", kNauv, {{0x35, 0x02}, {0x58, 0x20}, {0x5E, 0x22}}, 0, 0x20, 0x22, 1, 0},
        {"Nauv without the ePA bit keeps it", kNauv, {{0x35, 0x00}}, 1, 0, 0, 1, 0},
        {"Lisk asks the firmware: both paths take its value", kLisk, {{0x37, 0x20}}, 1, 0x22, 0x22, 0, 1},
        {"unknown chip: TSSI only", 0, {{0x37, 0x20}, {0x58, 0x33}}, 0, 0, 0, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DeviceSystem& device = Attach("usb", 1, c.chip);
        for (const auto& b : c.bytes)
            device.EEPROMBuffer[b.first] = b.second;
        // Set beforehand to tell a value that was kept from one that was written.
        device.TxPowerInfo[7] = std::uint8_t(c.ePABefore);
        device.ReadSettingFromEEPROMBuffer();
        EXPECT_EQ(device.TxPowerInfo[2], c.power0);
        EXPECT_EQ(device.TxPowerInfo[3], c.power1);
        EXPECT_EQ(device.TxPowerInfo[7], c.ePA);
        EXPECT_EQ(device.TxPowerInfo[6], c.tssi);
        m_driver->Stop();
    }
}

TEST_F(ZvbEepromTest, KFreeItemsReplaceTheBufferOnlyWhenAllThreeBlocksQualify)
{
    // Lisk reads logical blocks by firmware packet: the simulated eFuse image itself.
    const std::vector<std::pair<unsigned, std::uint8_t>> kFree = {
        {0x55, 5}, {0x56, 6}, {0x57, 7}, {0x5C, 12}, {0x5D, 13}, {0xF0, 0x99}, {0xF4, 4}, {0xF7, 7}};
    // The qualifying case has to come first, because what a later case burns cannot be taken back.
    const struct
    {
        const char* what;
        std::vector<std::pair<unsigned, std::uint8_t>> extra;
        int result;
    } cases[] = {
        {"qualifies, byte 0 of block 0xF0 is free", {}, 1},
        {"block 0x60 not blank", {{0x6F, 1}}, 0},
        {"byte 0 of block 0x50 set", {{0x50, 1}}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DeviceSystem& device = Attach("usb", 1, kLisk);
        std::vector<std::uint8_t> image(1024, 0);
        for (const auto& b : kFree)
            image[b.first] = b.second;
        for (const auto& b : c.extra)
            image[b.first] = b.second;
        // Burnt bits stay: each case adds its own to those of the cases before.
        for (std::size_t a = 0; a < image.size(); ++a)
            if (image[a])
                m_device.WriteImage(true, unsigned(a), &image[a], 1);
        // Neither expected result is -1, so the call must set the flag on success and on refusal.
        int flag = -1;
        EXPECT_EQ(device.ReplaceItemByKFreeIC(&flag), c.result);
        EXPECT_EQ(flag, c.result);
        // After a refusal the buffer still holds 0: no block is taken over on its own.
        EXPECT_EQ(device.EEPROMBuffer[0x5D], c.result ? 13 : 0);
        EXPECT_EQ(device.EEPROMBuffer[0xF0], c.result ? 0x99 : 0);
        m_driver->Stop();
    }
}

TEST_F(ZvbEepromTest, TheBufferBinNameTakes128Characters)
{
    DeviceSystem& device = Attach("usb", 1, kSkarn);
    // The longest name that is taken and one a character longer.
    const std::string fits(128, 'a'), tooLong(129, 'b');
    EXPECT_EQ(device.SetLoadBufferbinFileName(fits.c_str()), 1);
    EXPECT_EQ(std::string(device.eFuseBufferName), fits);
    EXPECT_EQ(device.SetLoadBufferbinFileName(tooLong.c_str()), 0);
    EXPECT_EQ(std::string(device.eFuseBufferName), fits) << "the old name stays";
}

TEST_F(ZvbEepromTest, SetupIniSetsTheSwitchesOfItsKeys)
{
    DeviceSystem& device = Attach("usb", 1, kSkarn);
    // A missing file gives a result other than 0 and leaves the defaults in place.
    EXPECT_NE(device.ReadSetupCfg(), 0) << "no Setup.ini";
    EXPECT_EQ(device.SetupCfg.TSSI_CAL, 1);
    // 6 + 250 = 256 characters, one line too long to be read. If it were taken, R_CAL would not
    // stay 0.
    const std::string longLine = "R_CAL=" + std::string(250, '7');
    WriteFile("Setup.ini", "TSSI_CAL=0\n;DPD_CAL=0\nR_CAL= 0 LC_CAL=5\nTSSIPeriod=250x\n" + longLine +
                               "\nLC_CAL=0\neFuseBufferName=" + std::string(127, 'n') + "\r\n");
    EXPECT_EQ(device.ReadSetupCfg(), 0);
    EXPECT_EQ(device.SetupCfg.TSSI_CAL, 0);
    EXPECT_EQ(device.SetupCfg.DPD_CAL, 1) << "a comment line";
    EXPECT_EQ(device.SetupCfg.R_CAL, 0) << "the first key of the table decides";
    EXPECT_EQ(device.SetupCfg.LC_CAL, 0);
    // The number ends at the first character that is not a digit, so 250x gives 250.
    EXPECT_EQ(device.SetupCfg.TSSIPeriod, 250);
    // The carriage return at the end of the line does not become part of the name.
    EXPECT_EQ(std::string(device.eFuseBufferName), std::string(127, 'n'));
    EXPECT_TRUE(TraceHas("SetupCfg.TSSI_CAL = 0"));
    EXPECT_TRUE(TraceHas("line of 256 characters refused"));
    WriteFile("Setup.ini", "eFuseBufferName=" + std::string(128, 'm') + "\n");
    device.ReadSetupCfg();
    // Unlike SetLoadBufferbinFileName, a name that is too long clears the old one here.
    EXPECT_STREQ(device.eFuseBufferName, "") << "a name over 127 characters is not taken";
}

TEST_F(ZvbEepromTest, ReadEepromFillsTheWordBufferFromItsStartOrAtTheOffset)
{
    DeviceSystem& device = Attach("usb", 1, kSkarn);
    device.g_EEPROMBufferMode = 1;
    device.g_nEFUSESize = 512;
    for (int i = 0; i < 512; ++i)
        device.EEPROMBuffer[i] = std::uint8_t(i);
    // A read of the full eFuse size starts at 0 whatever the offset says, so 0x40 has no effect.
    device.ReadEEPROM(0x40, 512);
    const std::uint8_t* bytes = reinterpret_cast<const std::uint8_t*>(device.pEEBuf.data());
    EXPECT_EQ(bytes[0], 0) << "the whole image lands at the start";
    EXPECT_EQ(bytes[511], 0xFF);
    // Cleared so that the zeros around the next four bytes show that nothing else was copied.
    std::memset(device.pEEBuf.data(), 0, 1024);
    device.ReadEEPROM(0x10, 4);
    // A short read lands at its own offset: bytes 0x10 to 0x13 with two untouched bytes on either
    // side.
    EXPECT_EQ(ZvbHex(bytes + 0x0E, 8), "00 00 10 11 12 13 00 00");
    device.ReadEEPROM(0x300, 1600);
    EXPECT_TRUE(TraceHas("Error DeviceSystem::ReadEEPROM: offset 768 length 1600"));
}

TEST_F(ZvbEepromTest, CopiesBeyondTheBufferAreRefused)
{
    DeviceSystem& device = Attach("usb", 1, kSkarn);
    device.g_EEPROMBufferMode = 1;
    const std::uint8_t data[16] = {1, 2, 3};
    // 4090 + 16 = 4106 passes the end at 4096, while 4080 + 16 below ends exactly there and is
    // accepted.
    device.HwEeWrite(4090, data, 16);
    EXPECT_TRUE(TraceHas("Error DeviceSystem::HwEeWrite: offset 0xFFA length 16"));
    EXPECT_EQ(device.EEPROMBuffer[4095], 0);
    device.HwEeWrite(4080, data, 16);
    EXPECT_EQ(device.EEPROMBuffer[4080], 1) << "the last block still fits";
    // The request is an offset followed by a length, both signed, so an offset below 0 has to be
    // refused as well.
    const std::int16_t request[2] = {4090, 16};
    std::uint8_t out[16];
    EXPECT_EQ(device.ReadEEPROMFromBuffer(request, out), 0);
    const std::int16_t negative[2] = {-2, 4};
    EXPECT_EQ(device.ReadEEPROMFromBuffer(negative, out), 0);
    std::uint8_t big[20];
    EXPECT_EQ(device.HwEeRead(4090, big, 16), 0);
}
