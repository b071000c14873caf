#pragma once
// One smart-phone modem with a small test LID beside the built-in database.
inline constexpr char kItemFramePhoneProfile[] = R"INI(
[Target]
Name = Item frame test phone
Modems = 1

[Modem0]
ServiceType = 1
SoftwareVersion0 = TEST.SW.1

[NvramLid TEST_ITEM_LID]
Size = 8
Field = gain, uint32, 0
Field = offset, int16, 4
Field = spare, uint8, 6, 2
)INI";
