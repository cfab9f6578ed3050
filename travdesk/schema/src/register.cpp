/*
 * Hands the compiled-in console schema to the engine's registry.
 */
#include "console_db/schema.h"

namespace trv::console_db {

void register_schema() { jet::register_schema(schema()); }

}  // namespace trv::console_db
