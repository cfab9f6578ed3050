#include "trvg/captions.h"

#include "library.h"
#include "trvg/button_sets.h"

#include "stringsource/string_source.h"

#include <stdexcept>

namespace trvg {

extern const trv::string_table strings;

button_captions button_captions::load(trv::IStringSource& source)
{
    button_captions captions;
    for (std::int32_t id = first_caption; id <= last_caption; ++id)
        captions.texts_[static_cast<std::size_t>(id - first_caption)] = source.LoadString(id);
    return captions;
}

const std::string& button_captions::text(std::int32_t id) const
{
    if (id < first_caption || id > last_caption)
        throw std::out_of_range("no button caption " + std::to_string(id));
    return texts_[static_cast<std::size_t>(id - first_caption)];
}

button_captions load_library_captions()
{
    // The string source is needed only for these seven texts, so it (and
    // any satellite it found) is dropped again right away.
    trv::CStringSourceImpl source(strings);
    return button_captions::load(source.LoadStringSource("TRVG"));
}

const button_captions& module_captions()
{
    static const button_captions captions = load_library_captions();
    return captions;
}

void library_start() { (void)module_captions(); }

}  // namespace trvg
