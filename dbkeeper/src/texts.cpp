/*
 * Gives the library's texts by id from the generated table through a string source loaded once
 * with prefix "TRVB", and raises session errors carrying them.
 */
#include "texts.h"

#include "automation/error.h"
#include "stringsource/string_source.h"

namespace dbkeeper_strings {
extern const trv::string_table strings;
}

namespace trv::dbkeeper {

std::string text(text_id id) {
    static CStringSourceImpl source_impl(dbkeeper_strings::strings);
    static IStringSource& source = source_impl.LoadStringSource("TRVB");
    return source.LoadString(id);
}

void raise(db_error kind, text_id id) { raise_object_error(static_cast<std::uint32_t>(kind), text(id)); }

}  // namespace trv::dbkeeper
