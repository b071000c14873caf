#pragma once
// The phones of the NVRAM tests: the built-in NVRAM database plus a small test LID of three
// records.
#include <string>

inline const std::string kNvramPairLid = R"INI(
[NvramLid TEST_PAIR_LID]
Size = 8
Records = 3
Field = first, uint32, 0
Field = second, int16, 4
Field = spare, uint8, 6, 2
)INI";

// One smart-phone modem.
inline const std::string kNvramPhoneProfile = R"INI(
[Target]
Name = NVRAM test phone
Modems = 1

[Modem0]
ServiceType = 1
SoftwareVersion0 = TEST.SW.1
)INI" + kNvramPairLid;

// The same phone whose active modem is a C2K modem.
inline const std::string kNvramC2kProfile = R"INI(
[Target]
Name = NVRAM test C2K phone
Modems = 1

[Modem0]
ServiceType = 3
SoftwareVersion0 = TEST.C2K.1
)INI" + kNvramPairLid;
