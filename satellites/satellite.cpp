// One Spanish string library: the build names its class and its table.
#include "stringsource/satellite.h"

namespace TRV_SATELLITE_NAMESPACE {
extern const trv::string_table strings;
}

TRV_RESOURCE_STRS_SERVER(TRV_SATELLITE_CLASS, TRV_SATELLITE_NAMESPACE::strings)
