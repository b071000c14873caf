#pragma once
// The smart phone most connection tests talk to: connectable through both modules, one modem,
// loggers the tool may control.
inline constexpr char kSmartPhoneProfile[] = R"INI(
[Target]
Name = Test smart phone
Kind = SmartPhone
ConnectModules = SP, FP
ConnectStages = 0: Open port, 3: Boot handshake, 7: Ready
Modems = 1

[Modem0]
ServiceType = 1
Images = 1
SoftwareVersion0 = TEST.SW.1
DatabaseVersion = TEST.DB.1

[Logging]
MdLoggerControllable = true
ApLoggerControllable = true
)INI";
