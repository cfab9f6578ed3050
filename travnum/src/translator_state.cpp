/*
 * Keeps the configured and own-numbers flags that both translators test before translating.
 */
#include "translator_state.h"

#include "automation/error.h"

#include <string>

namespace travnum {

void translator_state::SetOwnFleetNumbers(const TOwnFleetNumbers& tOwnNumbers) {
    own_ = tOwnNumbers;
    // Own numbers count only when set after a completed Configure; set before it, or during a
    // failed one, they stay unusable until set again, and each new Configure discards them.
    own_numbers_set_ = configured_;
}

void translator_state::begin_configure() {
    configured_ = false;
    own_numbers_set_ = false;
}

void translator_state::require_configured(int error_id) {
    if (!configured_) module_.RaiseNumberingError(error_id);
}

void translator_state::require_own_numbers() {
    if (!own_numbers_set_) module_.RaiseNumberingError(err::own_numbers_missing);
}

void translator_state::raise_type_mismatch(const char* interface_name) {
    throw trv::automation_error(trv::type_mismatch_error,
                                std::string("Type mismatch: the configuration source does not implement ") +
                                    interface_name + ".");
}

}  // namespace travnum
