// The Spanish captions as a satellite of the prompt library, for its tests.
#include "stringsource/satellite.h"

namespace trvg_test_es {
extern const trv::string_table strings;
}

TRV_RESOURCE_STRS_SERVER("TRVGPLA.CResourceStrs", trvg_test_es::strings)
