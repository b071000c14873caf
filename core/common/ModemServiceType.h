#pragma once
// Service types a modem reports through the connection manager (QuilConn_GetMdSrv). The
// calibration-data code tells only the C2K modem apart.
enum EModemServiceType : int {
    EModemServiceType_C2k = 3,  // a C2K (CDMA2000) modem
};
