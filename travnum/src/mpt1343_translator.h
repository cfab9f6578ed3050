#pragma once
// MPT1343 numbering: fleet numbers 2001-6050 with unit or group numbers,
// optionally behind a dialled prefix 200-327, or short numbers in the own fleet.

#include "translator_state.h"

#include <vector>

namespace travnum {

class CMpt1343Translator final : public translator_state {
public:
    explicit CMpt1343Translator(library_module& module = the_module()) : translator_state(module) {}

    std::string NumberingClass() const override { return "MPT1343"; }
    std::string NumberingName() const override { return module_.text(text_id::mpt1343_name); }
    void Configure(trv::automation_object& ConfigSource) override;
    void TranslateIntoMap27(std::string_view strAddressString, TMap27Address& tResult) override;
    void TranslateFromMap27(const TMap27Address& tAddress, std::string& strResult) override;

private:
    void translate_short_number(std::int32_t n, TMap27Address& tResult);
    // Fleet digits and unit digits; gives the ident.
    wide_ident fleet_and_unit(std::string_view fleet, std::string_view unit);
    void set_ident(wide_ident ident, TMap27Address& tResult);

    std::vector<TMpt1343FleetData> plan_;
};

}  // namespace travnum
