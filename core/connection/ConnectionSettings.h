#pragma once
// The options of one run: how to reach the target, what to do at disconnect, where the tool
// log and the target logs go. Every reader of the connection data model shares this layout,
// so the groups and their members keep this order.
#include <QString>

#include "connection/QuilPaths.h"

struct GeneralOption {
    int platformType = 0;               // platform type number (0..8; 7 and 9 are never set by the console)
    int comportNum = -1;                // -1: USB COM or automatic
    bool isUSBConnect = true;           // false: UART
    bool isCShareConnect = false;       // set on the connect copy for the simulator platform
    int baudrate = 5;                   // index into BaudRateNames
    int activeMd = 0;
    int serviceType = 1;                // written +1 into KX_setup.txt; protocol of the connect request
    int channelType = 0;                // written +1 into KX_setup.txt
    bool isAutoControlPowerSupply = false;
    bool isUsedOpenDB = true;
};

struct ConnectOption {
    bool isEnableAdbService = false;
    bool isSwitchToQuilMode = false;
};

struct DisconnectOption {
    bool isBackup = true;
    bool isShutDown = true;
    bool isReboot = false;
    bool isClearQuilBootModeFlag = false;  // needs apDbFilePath
    bool isMdGetTargetLog = false;
    bool isApGetTargetLog = false;
    bool isSwitchToNormalMode = false;     // honoured for platform types 1 and 8
    QString apDbFilePath;
};

struct ToolLogOption {
    bool isToolLogEnabled = true;
    bool isComPortLogEnabled = false;
    QString toolLogStoredPath = QuilDefaultLogRoot();        // this run's log folder
    QString toolLogUserAssignedPath = QuilDefaultLogRoot();  // the configured root
    QString toolLogRedirectedPath;  // the folder of the current calibration iteration, if any
};

struct TargetLogOption {
    bool reserved0 = false;
    bool reserved1 = false;
    bool isMdLogEnabled = false;
    bool isApLogEnabled = false;
    int mdLogMode = 1;  // 0 log tool, 1 dump file, 2 SD card (MdLogModeNames)
    int apLogMode = 0;  // 0 log tool, 1 dump file (ApLogModeNames)
    QString mdUserAssignedFilePath = QuilDefaultLogRoot();
    QString apUserAssignedFilePath = QuilDefaultLogRoot();
    QString mdStoredFilePath = QuilDefaultLogRoot();
    QString apStoredFilePath = QuilDefaultLogRoot();
    QString mdFilterBinPath;
    QString mdRedirectedFilePath;  // target-log folder of the current calibration iteration
    QString apRedirectedFilePath;  // takes precedence over apStoredFilePath for a memory dump
};

struct SecurityOption {
    bool isEnableAuthFile = false;
    bool isEnableCertFile = false;
    QString authFilePath;
    QString certFilePath;
};

// Copied by value (QStrings shared) whenever the connection control is called.
struct ConnectionSettings {
    GeneralOption generalOption;
    ConnectOption connectOption;
    DisconnectOption disconnectOption;
    ToolLogOption toolLogOption;
    TargetLogOption targetLogOption;
    SecurityOption securityOption;
};
