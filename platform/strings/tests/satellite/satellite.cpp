// A satellite built for the string source tests; the build gives it its
// class name and table.
#include "stringsource/satellite.h"

namespace stringsource_test_es {
extern const trv::string_table strings;
}

TRV_RESOURCE_STRS_SERVER(TRV_TEST_CLASS, stringsource_test_es::strings)
