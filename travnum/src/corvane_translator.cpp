/*
 * Translates CVN numbers for the TCorvane plan that Configure loads: FPP and MEP split the idents
 * 2 to 8001 into large, small and mini fleet ranges, and MODEL fixes how many prefix digits a
 * number carries. Incoming text is read as the raw "/PPPIIII" form, a two or three digit short
 * number counted from the own numbers, or five to eight digits led by 7, 8 or 9. Outgoing
 * addresses are written in that digit form, except the all-call and short-PSTN idents, which keep
 * the raw form.
 */
#include "corvane_translator.h"

#include "common_forms.h"

#include <cstdio>

namespace travnum {
namespace {

std::string two_digits(std::int32_t n) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", static_cast<int>(n));
    return text;
}

// Base ident of the block of 80 that holds id.
wide_ident block_base(wide_ident id) { return 80 * ((id - 2) / 80); }

}  // namespace

void CCorvaneTranslator::Configure(trv::automation_object& ConfigSource) {
    begin_configure();
    auto& source = view_source<ICorvaneConfigSource>(ConfigSource, "ICorvaneConfigSource");
    source.RetreiveCorvaneConfig(corvane_);
    end_configure();
}

bool CCorvaneTranslator::IsLargeFleetIdent(wide_ident id) const {
    // Large fleet k covers 800k+2 to 800k+800: with FPP 2 the ident 801, whose three fleet digits
    // would read 999, is refused.
    return corvane_.FPP > 0 && id >= 2 && id <= 800 * corvane_.FPP && (id - 2) % 800 != 799;
}

bool CCorvaneTranslator::IsSmallFleetIdent(wide_ident id) const {
    // Small fleets fill the partitions between the two ends: with FPP 2 and MEP 1 they run from
    // 1602 to 7201.
    return corvane_.FPP < 10 && id >= 800 * corvane_.FPP + 2 && id <= 8001 - 800 * corvane_.MEP;
}

bool CCorvaneTranslator::IsMiniFleetIdent(wide_ident id) const {
    if (corvane_.FPP >= 10 || corvane_.MEP <= 0 || id < 8002 - 800 * corvane_.MEP || id > 8001) return false;
    // Each block of 80 spans b+2 to b+81; only b+2 to b+67 (three sets of 22 individuals) and b+70
    // to b+81 (three sets of 4 groups) are mini idents. For 8001, b is 7920.
    const wide_ident b = block_base(id);
    return (id >= b + 2 && id <= b + 67) || (id >= b + 70 && id <= b + 81);
}

void CCorvaneTranslator::check_partitions() {
    // Checked at each translation, not in Configure: FPP must be 0 to 10 and FPP plus MEP at most
    // 10.
    if (corvane_.FPP < 0 || corvane_.FPP > 10) module_.RaiseNumberingError(err::fpp_range);
    if (corvane_.MEP < 0 || corvane_.MEP > 10 - corvane_.FPP) module_.RaiseNumberingError(err::mep_range);
}

void CCorvaneTranslator::TranslateIntoMap27(std::string_view strAddressString, TMap27Address& tResult) {
    require_configured(err::cvn_not_configured);
    check_partitions();
    const std::string_view s = trim_blanks(strAddressString);
    if (s.empty()) module_.RaiseNumberingError(err::empty);
    if (s.front() == '/') {
        ParseMpt1327Address(module_, s, tResult);
        return;
    }
    if (!is_numeric(s)) module_.RaiseNumberingError(err::not_digits);
    ParsePartitionedNumber(s, tResult);
}

void CCorvaneTranslator::ParsePartitionedNumber(std::string_view s, TMap27Address& tResult) {
    switch (s.size()) {
    case 2:
    case 3:
        translate_short_number(s, tResult);
        return;
    case 5:
    case 6:
    case 7:
    case 8: {
        // The leading digit must be 7, 8 or 9; the digits between it and the last four are the
        // prefix, none for five digits up to three for eight, and only the three-digit prefix is
        // tested against 127 here.
        const int f = s.front() - '0';
        if (f < 7) module_.RaiseNumberingError(err::not_supported);
        tResult.ADESC = 0;
        const std::string_view prefix = s.substr(1, s.size() - 5);
        tResult.PFIX = static_cast<std::int16_t>(prefix.empty() ? 0 : numeric_value(prefix));
        if (s.size() == 8 && tResult.PFIX > 127) module_.RaiseNumberingError(err::prefix_above_127);
        tResult.IDENT = static_cast<std::int16_t>(PartitionDigitsToIdent(f, numeric_value(s.substr(s.size() - 4))));
        return;
    }
    default:
        module_.RaiseNumberingError(err::not_supported);
    }
}

void CCorvaneTranslator::translate_short_number(std::string_view s, TMap27Address& tResult) {
    const std::int32_t n = numeric_value(s);
    const bool two_digit = s.size() == 2;
    // Ten large partitions leave no small fleets for two-digit numbers, and no large partition
    // leaves nothing for three-digit ones.
    if (two_digit && corvane_.FPP == 10) module_.RaiseNumberingError(err::no_small_fleets);
    if (!two_digit && corvane_.FPP == 0) module_.RaiseNumberingError(err::no_large_fleets);
    require_own_numbers();
    wide_ident ident = 0;
    // Offsets from the own numbers' bases: with IND_BI 1602, "25" gives 1607; 999 and values below
    // 20 or 200 are not supported.
    if (two_digit && n >= 20 && n <= 89) ident = own_.IND_BI + n - 20;
    else if (two_digit && n >= 90) ident = own_.GRP_BI + n - 90;
    else if (!two_digit && n >= 200 && n <= 899) ident = own_.IND_BI + n - 200;
    else if (!two_digit && n >= 900 && n <= 998) ident = own_.GRP_BI + n - 900;
    else module_.RaiseNumberingError(err::not_supported);
    tResult.PFIX = own_.PFIX;
    tResult.ADESC = 0;
    if (two_digit && !IsSmallFleetIdent(ident) && !IsMiniFleetIdent(ident))
        module_.RaiseNumberingError(err::not_small_or_mini_fleet);
    if (!two_digit && !IsLargeFleetIdent(ident)) module_.RaiseNumberingError(err::not_large_fleet);
    tResult.IDENT = static_cast<std::int16_t>(ident);
}

wide_ident CCorvaneTranslator::PartitionDigitsToIdent(int f, std::int32_t m) {
    // o is 0, 1 or 2 for a leading 7, 8 or 9, and only mini fleets use 8 and 9. From m, E is the
    // thousands digit, FFF the last three, SS the first two and TT the last two.
    const int o = f - 7;
    const std::int32_t E = m / 1000, FFF = m % 1000, SS = m / 100, TT = m % 100;
    // Readings are tried as large, small, then mini, and the partition limits pick one: with FPP 1
    // and MEP 0, m = 1225 reads as large 827, which is above 800, and then as small 967, which is
    // kept.
    if (FFF >= 200 && FFF <= 998) {
        const wide_ident v = 800 * E + FFF - 198;
        if (IsLargeFleetIdent(v) && o == 0) return v;
    }
    if (TT >= 20 && TT <= 99) {
        const wide_ident v = 80 * SS + TT - 18;
        if (IsSmallFleetIdent(v) && o == 0) return v;
    }
    if (TT >= 20 && TT <= 41) {
        const wide_ident v = 80 * SS + 22 * o + TT - 18;
        if (IsMiniFleetIdent(v)) return v;
        module_.RaiseNumberingError(err::not_supported);
    }
    if (TT >= 90 && TT <= 93) {
        const wide_ident v = 80 * SS + 4 * o + TT - 20;
        if (IsMiniFleetIdent(v)) return v;
    }
    module_.RaiseNumberingError(err::not_supported);
}

void CCorvaneTranslator::TranslateFromMap27(const TMap27Address& tAddress, std::string& strResult) {
    require_configured(err::cvn_not_configured);
    if (IsAllCallAddress(tAddress) || IsShortPstnAddress(tAddress)) {
        strResult = FormatMpt1327Address(tAddress);
        return;
    }
    strResult = FormatPartitionedNumber(tAddress);
}

std::string CCorvaneTranslator::FormatPartitionedNumber(const TMap27Address& a) {
    check_partitions();
    // A model outside the four would leave the number without its prefix part.
    if (corvane_.MODEL < CVN_MODEL_S || corvane_.MODEL > CVN_MODEL_XL)
        module_.RaiseNumberingError(err::cvn_not_configured);
    if (a.ADESC != 0) module_.RaiseNumberingError(err::not_supported);
    if (a.PFIX < 0) module_.RaiseNumberingError(err::prefix_negative);
    // Each model caps the prefix: S allows only 0, M up to 9, L up to 99 and XL up to 127.
    if (a.PFIX > 0 && corvane_.MODEL == CVN_MODEL_S) module_.RaiseNumberingError(err::prefix_not_zero);
    if (a.PFIX > 9 && corvane_.MODEL == CVN_MODEL_M) module_.RaiseNumberingError(err::prefix_above_9);
    if (a.PFIX > 99 && corvane_.MODEL == CVN_MODEL_L) module_.RaiseNumberingError(err::prefix_above_99);
    if (a.PFIX > 127) module_.RaiseNumberingError(err::prefix_above_127);

    const wide_ident id = a.IDENT;
    const std::string prefix = prefix_part(a.PFIX);
    if (corvane_.FPP > 0 && id >= 2 && id <= 800 * corvane_.FPP) {
        // Inverse of the large reading: with FPP 2, ident 803 gives fleet digit 1 and fff 201, so
        // "71201" when there is no prefix part.
        const std::int32_t fff = (id - 2) % 800 + 200;
        if (fff == 999) module_.RaiseNumberingError(err::not_supported);
        return "7" + prefix + std::to_string((id - 2) / 800) + std::to_string(fff);
    }
    if (IsSmallFleetIdent(id)) return "7" + prefix + two_digits((id - 2) / 80) + std::to_string((id - 2) % 80 + 20);
    if (corvane_.FPP < 10 && corvane_.MEP > 0 && id >= 8002 - 800 * corvane_.MEP && id <= 8001) {
        const wide_ident b = block_base(id);
        const std::string block = two_digits((id - 2) / 80);
        // Ident 8001 with MEP 1: b is 7920, slot 11 among the groups, so "9" + prefix + "99" +
        // "93"; b+68 and b+69 fall through to not_supported.
        if (id <= b + 67) {
            const wide_ident slot = id - b - 2;
            return std::to_string(7 + slot / 22) + prefix + block + std::to_string(slot % 22 + 20);
        }
        if (id >= b + 70) {
            const wide_ident slot = id - b - 70;
            return std::to_string(7 + slot / 4) + prefix + block + std::to_string(slot % 4 + 90);
        }
    }
    module_.RaiseNumberingError(err::not_supported);
}

std::string CCorvaneTranslator::prefix_part(std::int16_t prefix) const {
    // M writes the prefix bare, L and XL pad it to two digits unless it is above 99, and S writes
    // none; the reader infers the prefix width from the total length.
    switch (corvane_.MODEL) {
    case CVN_MODEL_M:
        return std::to_string(prefix);
    case CVN_MODEL_L:
    case CVN_MODEL_XL:
        return prefix > 99 ? std::to_string(prefix) : two_digits(prefix);
    default:
        return {};
    }
}

}  // namespace travnum
