#pragma once
// The update-server sites: fyx_online.ini beside the library, or the file FYX_ONLINE_INI names.
//   [ServerSite]
//   Site1Host, Site1Address, Site2Host, Site2Address   host names (probed) and fixed addresses
//   Site1Scheme, Site2Scheme                           http (default) or https
//   Port                                               80 by default
//   Namespace                                          the service namespace URI (ends with "/")
//   CaPath                                             certificates for https (/etc/ssl/certs)
#include <string>

struct SFyxSite {
    std::string host;
    std::string address;
    bool https = false;
};

class CFyxSettings
{
public:
    static CFyxSettings Load();

    // "http://<host>[:port]/KitRenewV1626.asmx", https when the site says so.
    std::string Endpoint(const SFyxSite& site, const std::string& hostOrAddress) const;

    SFyxSite m_sites[2];
    int m_port = 80;
    std::string m_namespace = "http://update.quil.invalid/KitRenewV1626/";
    std::string m_caPath = "/etc/ssl/certs";
};
