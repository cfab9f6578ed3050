// A Spanish satellite of the numbering library, built for its tests only.
#include "stringsource/satellite.h"

namespace travnum_test_es {
extern const trv::string_table strings;
}

TRV_RESOURCE_STRS_SERVER("TRVNPLA.CResourceStrs", travnum_test_es::strings)
