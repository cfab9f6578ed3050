#pragma once
// What both translators keep: whether they are configured, the radio's own
// numbers and whether those count.

#include "library.h"
#include "travnum/addressing.h"

namespace travnum {

class translator_state : public IAddressTranslator {
public:
    void SetOwnFleetNumbers(const TOwnFleetNumbers& tOwnNumbers) override;

protected:
    explicit translator_state(library_module& module) : module_(module) {}

    // Each Configure starts here: it discards the configuration and the own numbers.
    void begin_configure();
    void end_configure() { configured_ = true; }

    // The source seen through the scheme's interface; a type error otherwise.
    template <typename Source>
    Source& view_source(trv::automation_object& object, const char* interface_name);

    void require_configured(int error_id);
    void require_own_numbers();

    library_module& module_;
    TOwnFleetNumbers own_{};

private:
    [[noreturn]] static void raise_type_mismatch(const char* interface_name);

    bool configured_ = false;
    bool own_numbers_set_ = false;
};

template <typename Source>
Source& translator_state::view_source(trv::automation_object& object, const char* interface_name) {
    auto* source = dynamic_cast<Source*>(&object);
    if (!source) raise_type_mismatch(interface_name);
    return *source;
}

// An ident computed from dialled digits, in 32 bits so that no radio-reported
// base can overflow it.
using wide_ident = std::int32_t;

}  // namespace travnum
