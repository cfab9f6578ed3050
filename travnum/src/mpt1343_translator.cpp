/*
 * Translates MPT1343 numbers using the fleet plan loaded by Configure and the own numbers set
 * after it. Incoming text led by 0 or 8 becomes a PSTN or PABX gateway address with the dial
 * digits in EXTDATA; other text is read as the raw form, a short number, fleet and unit digits, or
 * dialled prefix, fleet and unit digits. Other outgoing addresses are looked up in the plan and
 * written with prefix, fleet and unit digits.
 */
#include "mpt1343_translator.h"

#include "common_forms.h"

#include <algorithm>

namespace travnum {

void CMpt1343Translator::Configure(trv::automation_object& ConfigSource) {
    begin_configure();
    auto& source = view_source<IMpt1343FleetConfigSource>(ConfigSource, "IMpt1343FleetConfigSource");
    const std::int32_t fleets = source.NumberOfFleets();
    if (fleets < 0) module_.RaiseNumberingError(err::mpt1343_not_configured);
    // The plan is filled into a local vector and moved in only after the source returns, so a
    // throwing source leaves plan_ as it was, though begin_configure has already marked the
    // translator unconfigured.
    std::vector<TMpt1343FleetData> plan(static_cast<std::size_t>(fleets));
    source.RetreiveFleetConfig(plan);
    plan_ = std::move(plan);
    end_configure();
}

void CMpt1343Translator::TranslateIntoMap27(std::string_view strAddressString, TMap27Address& tResult) {
    require_configured(err::mpt1343_not_configured);
    const std::string_view s = trim_blanks(strAddressString);
    // Empty text skips this branch and fails in the raw-form parser as unreadable.
    if (!s.empty() && (s.front() == '0' || s.front() == '8')) {
        tResult.EXTDATA = ConvertTelephoneNumber(module_, s.substr(1));
        tResult.PFIX = 0;
        tResult.IDENT = s.front() == '0' ? pstn_gateway_ident : pabx_gateway_ident;
        tResult.ADESC = 1;
        return;
    }
    if (!is_numeric(s)) {
        ParseMpt1327Address(module_, s, tResult);
        return;
    }
    switch (s.size()) {
    case 2:
    case 3:
        require_own_numbers();
        tResult.PFIX = own_.PFIX;
        tResult.ADESC = 0;
        translate_short_number(numeric_value(s), tResult);
        return;
    case 6:
    case 7:
        require_own_numbers();
        tResult.PFIX = own_.PFIX;
        tResult.ADESC = 0;
        set_ident(fleet_and_unit(s.substr(0, 4), s.substr(4)), tResult);
        return;
    case 9:
    case 10: {
        // Dialled prefixes 200 to 327 stand for 0 to 127: "205200125" gives prefix 5, fleet 2001
        // and unit 25, so ident 7.
        const std::int32_t prefix = numeric_value(s.substr(0, 3)) - 200;
        tResult.PFIX = static_cast<std::int16_t>(prefix);
        tResult.ADESC = 0;
        if (prefix < 0 || prefix > 127) module_.RaiseNumberingError(err::dialled_prefix_range);
        set_ident(fleet_and_unit(s.substr(3, 4), s.substr(7)), tResult);
        return;
    }
    default:
        module_.RaiseNumberingError(err::not_an_address);
    }
}

void CMpt1343Translator::translate_short_number(std::int32_t n, TMap27Address& tResult) {
    // IND_DIGITS and GRP_DIGITS decide which digit count applies, and the value alone tells two
    // digits from three, since text starting with 0 never gets here.
    if (own_.IND_DIGITS == EFD_2 && n >= 20 && n <= 89) return set_ident(own_.IND_BI + n - 20, tResult);
    if (own_.GRP_DIGITS == EFD_2 && n >= 90 && n <= 99) return set_ident(own_.GRP_BI + n - 90, tResult);
    if (own_.IND_DIGITS == EFD_3 && n >= 200 && n <= 899) return set_ident(own_.IND_BI + n - 200, tResult);
    if (own_.GRP_DIGITS == EFD_3 && n >= 900 && n <= 999) return set_ident(own_.GRP_BI + n - 900, tResult);
    module_.RaiseNumberingError(err::short_range);
}

wide_ident CMpt1343Translator::fleet_and_unit(std::string_view fleet, std::string_view unit) {
    const std::int32_t f = numeric_value(fleet);
    if (f < 2001 || f > 6050) module_.RaiseNumberingError(err::fleet_range);
    // Fleet 2001 has base 2 and fleet 6050 base 8100, so a unit can push the ident past 8100 in 32
    // bits before set_ident refuses it.
    const wide_ident base = 2 * (f - 2000);
    const std::int32_t u = numeric_value(unit);
    if (unit.size() == 2) {
        if (u >= 20 && u <= 89) return base + u - 20;
        if (u >= 90 && u <= 99) return base + u - 90;
        module_.RaiseNumberingError(err::unit_2_range);
    }
    if (u >= 200 && u <= 899) return base + u - 200;
    if (u >= 900 && u <= 999) return base + u - 900;
    module_.RaiseNumberingError(err::unit_3_range);
}

// A computed ident must be a unit or group ident: never the all-call, a
// gateway or anything a 16-bit field cannot hold.
void CMpt1343Translator::set_ident(wide_ident ident, TMap27Address& tResult) {
    if (ident < 2 || ident > 8100) module_.RaiseNumberingError(err::prefix_or_ident_range);
    tResult.IDENT = static_cast<std::int16_t>(ident);
}

void CMpt1343Translator::TranslateFromMap27(const TMap27Address& tAddress, std::string& strResult) {
    require_configured(err::mpt1343_not_configured);
    if (IsPstnAddress(tAddress) || IsPabxAddress(tAddress)) {
        strResult = (IsPstnAddress(tAddress) ? "0" : "8") + tAddress.EXTDATA.value_or(std::string{});
        return;
    }
    if (IsAllCallAddress(tAddress) || IsShortPstnAddress(tAddress)) {
        strResult = FormatMpt1327Address(tAddress);
        return;
    }
    if (tAddress.PFIX < 0 || tAddress.PFIX > 127 || tAddress.IDENT < 2 || tAddress.IDENT > 8100)
        module_.RaiseNumberingError(err::prefix_or_ident_range);
    // The first plan entry with the address's prefix and an ident range holding its ident is used.
    const auto entry = std::find_if(plan_.begin(), plan_.end(), [&](const TMpt1343FleetData& e) {
        return e.PFIX == tAddress.PFIX && e.BASE_IDENT <= tAddress.IDENT && tAddress.IDENT <= e.MAX_IDENT;
    });
    if (entry == plan_.end()) module_.RaiseNumberingError(err::not_in_fleet_plan);

    // Numbers of a fleet with digits other than 2 or 3 cannot be written.
    if (entry->DIGITS != EFD_2 && entry->DIGITS != EFD_3) module_.RaiseNumberingError(err::ident_outside_fleet);
    const std::int32_t diff = tAddress.IDENT - entry->BASE_IDENT;
    const std::int32_t scale = entry->DIGITS == EFD_2 ? 10 : 100;
    const bool units = entry->TYP == MPT1343_IND;
    const std::int32_t u = diff + (units ? 2 : 9) * scale;
    if (diff >= (units ? 7 : 1) * scale) module_.RaiseNumberingError(err::ident_outside_fleet);
    // The scale follows the fleet's digit count; individuals are written from 20 or 200 and must
    // lie under 70 or 700 idents from the base, groups from 90 or 900 under 10 or 100. With entry
    // prefix 5, base 2, two digits, individual, ident 7 gives "205" "2001" "25".
    strResult = std::to_string(tAddress.PFIX + 200) + std::to_string(entry->BASE_IDENT / 2 + 2000) + std::to_string(u);
}

}  // namespace travnum
