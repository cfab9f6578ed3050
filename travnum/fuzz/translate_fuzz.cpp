// Any text into either scheme: no crash, and every address that comes back
// as a number reads back as the same address.
#include "corvane_translator.h"
#include "fixture.h"
#include "mpt1343_translator.h"

#include <cstdlib>
#include <memory>

namespace {

using namespace travnum;

struct translators {
    test::fleet_source fleets{{{MPT1343_IND, EFD_2, 0, 2, 71}, {MPT1343_GRP, EFD_3, 5, 2000, 2099}}};
    test::corvane_source params{TCorvane{2, 1, CVN_MODEL_XL}};
    CMpt1343Translator mpt;
    CCorvaneTranslator cvn;
    translators() {
        mpt.Configure(fleets);
        cvn.Configure(params);
        mpt.SetOwnFleetNumbers(test::own_numbers(5, 2, 2000, EFD_2, EFD_3));
        cvn.SetOwnFleetNumbers(test::own_numbers(3, 1602, 1672));
    }
};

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
    static translators t;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    check(t.mpt, text);
    check(t.cvn, text);
    return 0;
}
