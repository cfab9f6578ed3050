// Any text into either scheme: no crash, and every address that comes back
// as a number reads back as the same address.
#include "corvane_translator.h"
#include "fixture.h"
#include "mpt1343_translator.h"

#include <cstdlib>
#include <memory>

namespace {

using namespace travnum;

using translators = test::configured_translators<CMpt1343Translator, CCorvaneTranslator>;

void check(IAddressTranslator& t, std::string_view text) {
    TMap27Address a;
    try {
        t.TranslateIntoMap27(text, a);
    } catch (const trv::automation_error&) {
        return;
    }
    std::string number;
    try {
        t.TranslateFromMap27(a, number);
    } catch (const trv::automation_error&) {
        return;
    }
    TMap27Address back;
    t.TranslateIntoMap27(number, back);
    if (back.PFIX != a.PFIX || back.IDENT != a.IDENT || back.ADESC != a.ADESC) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static translators t({{MPT1343_IND, EFD_2, 0, 2, 71}, {MPT1343_GRP, EFD_3, 5, 2000, 2099}},
                         TCorvane{2, 1, CVN_MODEL_XL});
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    check(t.mpt, text);
    check(t.cvn, text);
    return 0;
}
