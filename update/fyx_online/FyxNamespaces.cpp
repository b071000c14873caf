// The runtime's program-wide namespace table: the shared runtime library refers to it by name,
// so it is visible outside. Each connection installs its own copy with the service namespace of
// the settings.
#define SOAP_NMAC __attribute__((visibility("default")))
#include "soapH.h"

#include "KitRenewV1626Soap.nsmap"
