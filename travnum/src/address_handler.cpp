/*
 * Picks the translator for a numbering format name and keeps one process-wide address handler.
 */
#include "corvane_translator.h"
#include "mpt1343_translator.h"
#include "travnum/addressing.h"

namespace travnum {

std::unique_ptr<IAddressTranslator> CAddressHandler::InstantiateTranslator(std::string_view strFormat) {
    if (strFormat == "MPT1343") return std::make_unique<CMpt1343Translator>(the_module());
    if (strFormat == "CORVANE" || strFormat == "CVN") return std::make_unique<CCorvaneTranslator>(the_module());
    return nullptr;
}

CAddressHandler& AddressHandler() {
    static CAddressHandler handler;
    // Calling the_module() starts the library module, if not yet started, before the handler is
    // returned.
    the_module();
    return handler;
}

}  // namespace travnum
