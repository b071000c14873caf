#pragma once
// The update-server sites: fyx_online.ini beside the library, or the file FYX_ONLINE_INI names
// (a regular file of the user's own that nobody else may write; else refused, m_problem).
//   [ServerSite]
//   Site1Host, Site1Address, Site2Host, Site2Address   host names (probed) and fixed addresses
//                                                      (a file that names a site uses only
//                                                      the sites it names; a site named by its
//                                                      host or its address alone uses it for both)
//   Site1Scheme, Site2Scheme                           http (default) or https; site 2 is not
//                                                      used after an https site 1 unless it is
//                                                      https too
//   Port                                               80 by default; only with a site named
//                                                      (the defaults, localhost, keep 80)
//   Namespace                                          the service namespace URI (ends with "/")
//   CaPath                                             certificates for https (/etc/ssl/certs)
//   ConnectTimeout, SendTimeout, ReceiveTimeout        milliseconds a connect, a send or a pause
//                                                      in a reply may take (10000, 30000, 30000);
//                                                      a service that stays silent longer counts
//                                                      as a lost connection
#include <string>

constexpr int kFyxMaxTimeoutMs = 600000;

// Time-outs of every exchange with the service, in milliseconds (at most ten minutes each).
struct SFyxTimeouts {
    int connectMs = 10000;
    int sendMs = 30000;
    int receiveMs = 30000;
};

struct SFyxSite {
    std::string host;
    std::string address;
    bool https = false;
    bool named = true;  // false: the settings file names other sites but not this one
};

class CFyxSettings
{
public:
    static CFyxSettings Load();
    // The settings of a file's text; the defaults where it says nothing (or is no INI text).
    static CFyxSettings FromText(const std::string& contents);

    // "http://<host>[:port]/KitRenewV1626.asmx", https when the site says so.
    std::string Endpoint(const SFyxSite& site, const std::string& hostOrAddress) const;

    SFyxSite m_sites[2];
    int m_port = 80;
    std::string m_namespace = "http://update.quil.invalid/KitRenewV1626/";
    std::string m_caPath = "/etc/ssl/certs";
    SFyxTimeouts m_timeouts;
    // Why the settings file was refused (no connection is made then), or empty.
    std::string m_problem;
};
