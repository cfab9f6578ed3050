/*
 * Validates and derives the fleet plan editor's numeric fields. Each field goes through
 * ValidatePlanField. It checks the text's length, parses it as a decimal in the locale's notation,
 * rounds it, and applies a range and parity rule from kRules. The Derived and Shown helpers keep
 * paired fields in step: the MPT1343 prefix is the MPT1327 prefix plus 200, the base ident is
 * twice the fleet number less 2000, and the maximum ident is base plus size minus one.
 * CheckPlanEntry refuses an entry with the first failing test. PlanValues converts accepted texts.
 */
#include "admin/fleet_plan_rules.h"

#include "admin_texts.h"
#include "text/utf8.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace travdesk::admin {

namespace {

namespace txt = admin_text;

// DeriveFromSize flags a size above the limit for its fleet kind as larger.
constexpr int kUnitsTwoDigitSize = 70;   // what 2-digit short numbers cover
constexpr int kGroupsTwoDigitSize = 10;
// CheckPlanEntry refuses a group fleet above 100, although the size rule alone allows up to 700.
constexpr int kLargestGroupFleet = 100;

enum class Parity { any, even, odd };

// maxLength counts UTF-16 units of the untrimmed text. With exactLength the count must match
// exactly, so a fleet number must be four units with blanks included.
struct FieldRule {
    std::size_t maxLength;
    bool exactLength;
    int lo, hi;
    Parity parity;
};

// Rows are indexed by kind − 1. Base idents are even and sizes even, so base + size − 1 always
// lands on an odd maximum ident.
constexpr std::array<FieldRule, 6> kRules{{
    {3, false, 0, 127, Parity::any},     // MPT1327 prefix
    {4, false, 2, 8100, Parity::even},   // base ident
    {4, false, 2, 8100, Parity::odd},    // maximum ident
    {3, false, 200, 327, Parity::any},   // MPT1343 prefix
    {4, true, 2001, 6050, Parity::any},  // fleet number
    {3, false, 2, 700, Parity::even},    // fleet size
}};

// Only space and tab count as blanks, so other whitespace makes ParseDecimal refuse.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

std::string_view Trimmed(std::string_view t) {
    while (!t.empty() && IsBlank(t.front())) t.remove_prefix(1);
    while (!t.empty() && IsBlank(t.back())) t.remove_suffix(1);
    return t;
}

// The number in the notation `[sign] digits [point digits] [e [sign] digits]`,
// the locale's separator as the point; none for anything else.
std::optional<double> ParseDecimal(std::string_view t, std::string_view point) {
    std::string plain;  // the same number with "." as the separator, for from_chars
    std::size_t i = 0;
    // A leading plus is dropped because from_chars does not accept one.
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
        if (t[i] == '-') plain += '-';
        ++i;
    }
    std::size_t mantissaDigits = 0;
    for (; i < t.size() && IsDigit(t[i]); ++i, ++mantissaDigits) plain += t[i];
    // With an empty point, no fraction is accepted. With "," as the point, "12,5" becomes "12.5".
    if (!point.empty() && t.substr(i).starts_with(point)) {
        i += point.size();
        plain += '.';
        for (; i < t.size() && IsDigit(t[i]); ++i, ++mantissaDigits) plain += t[i];
    }
    // At least one digit is needed before or after the point. So ".5" passes, while "." and "-" do
    // not.
    if (mantissaDigits == 0) return std::nullopt;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        plain += 'e';
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) plain += t[i++];
        std::size_t exponentDigits = 0;
        for (; i < t.size() && IsDigit(t[i]); ++i, ++exponentDigits) plain += t[i];
        // An exponent marker needs digits after it, so "1e" and "1e+" are refused.
        if (exponentDigits == 0) return std::nullopt;
    }
    // Any character left over refuses the whole text. This includes a "." when the locale's point
    // is ",".
    if (i != t.size()) return std::nullopt;
    double value = 0;
    const auto [end, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    // A value too large for a double, such as "1e400", is refused here.
    if (ec != std::errc() || end != plain.data() + plain.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

bool MeetsParity(int value, Parity parity) {
    switch (parity) {
        case Parity::even: return value % 2 == 0;
        case Parity::odd: return value % 2 != 0;
        case Parity::any: break;
    }
    return true;
}

PlanRefusal Refuse(std::int32_t text, PlanFocus focus) { return {text, focus}; }

}  // namespace

std::optional<std::int16_t> ValidatePlanField(int kind, std::string_view text, std::string_view decimalPoint) {
    // Kinds outside the six table rows give none.
    if (kind < kPlanPrefix1327 || kind > kPlanFleetSize) return std::nullopt;
    const auto& rule = kRules[static_cast<std::size_t>(kind - 1)];
    const auto length = trv::text::utf16_length(text);
    // The length check comes before trimming, so " 12" is three units and just fits the prefix's
    // limit of 3.
    if (rule.exactLength ? length != rule.maxLength : length > rule.maxLength) return std::nullopt;
    const auto number = ParseDecimal(Trimmed(text), decimalPoint);
    if (!number) return std::nullopt;
    // With halves rounded to even, "2.5" becomes 2 and "3.5" becomes 4. So "2.5" passes as fleet
    // size 2.
    const double rounded = std::nearbyint(*number);  // halves to even
    // The int16 bounds are checked before the cast, so a huge value cannot overflow it. The rule's
    // own range is applied afterwards.
    if (rounded < std::numeric_limits<std::int16_t>::min() || rounded > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    const int value = static_cast<int>(rounded);
    if (value < rule.lo || value > rule.hi || !MeetsParity(value, rule.parity)) return std::nullopt;
    return static_cast<std::int16_t>(value);
}

std::string PlanNumberText(int value) { return std::to_string(value); }

// Turns MPT1343 prefix 250 into 50. An invalid prefix gives an empty text.
std::string DerivedPrefix1327(std::string_view prefix1343, std::string_view decimalPoint) {
    const auto v = ValidatePlanField(kPlanPrefix1343, prefix1343, decimalPoint);
    return v ? PlanNumberText(*v - 200) : std::string();
}

// Turns fleet number 2010 into base ident 20. The fleet number range 2001 to 6050 maps exactly
// onto the base ident range 2 to 8100.
std::string DerivedBaseIdent(std::string_view fleetNumber, std::string_view decimalPoint) {
    const auto v = ValidatePlanField(kPlanFleetNumber, fleetNumber, decimalPoint);
    return v ? PlanNumberText(2 * (*v - 2000)) : std::string();
}

// An invalid size gives an empty text and larger false. A valid size with an invalid base gives
// the value-initialised result. For example, base 20 and size 80 for units give maximum ident 99,
// with larger true because 80 > 70.
SizeDerivation DeriveFromSize(std::string_view fleetSize, std::string_view baseIdent, FleetKind kind,
                              std::string_view decimalPoint) {
    const auto size = ValidatePlanField(kPlanFleetSize, fleetSize, decimalPoint);
    if (!size) return {std::string(), false};
    const auto base = ValidatePlanField(kPlanBaseIdent, baseIdent, decimalPoint);
    if (!base) return {};
    const bool larger = (kind == FleetKind::units && *size > kUnitsTwoDigitSize) ||
                        (kind == FleetKind::groups && *size > kGroupsTwoDigitSize);
    return {PlanNumberText(*base + *size - 1), larger};
}

// The inverse of DerivedPrefix1327: 50 shows as 250. The range 0 to 127 maps onto 200 to 327.
std::optional<std::string> ShownPrefix1343(std::string_view prefix1327, std::string_view decimalPoint) {
    const auto v = ValidatePlanField(kPlanPrefix1327, prefix1327, decimalPoint);
    if (!v) return std::nullopt;
    return PlanNumberText(*v + 200);
}

// Halves the base ident, which is exact because base idents must be even. Base 20 shows as fleet
// number 2010.
std::optional<std::string> ShownFleetNumber(std::string_view baseIdent, std::string_view decimalPoint) {
    const auto v = ValidatePlanField(kPlanBaseIdent, baseIdent, decimalPoint);
    if (!v) return std::nullopt;
    return PlanNumberText(*v / 2 + 2000);
}

// Base 20 with maximum 99 shows size 80. Either field invalid shows nothing.
std::optional<std::string> ShownFleetSize(std::string_view maxIdent, std::string_view baseIdent,
                                          std::string_view decimalPoint) {
    const auto top = ValidatePlanField(kPlanMaxIdent, maxIdent, decimalPoint);
    const auto base = ValidatePlanField(kPlanBaseIdent, baseIdent, decimalPoint);
    if (!top || !base) return std::nullopt;
    return PlanNumberText(*top - *base + 1);
}

std::optional<PlanRefusal> CheckPlanEntry(const PlanEntryTexts& e, std::string_view dp) {
    const auto valid = [dp](int kind, const std::string& text) { return ValidatePlanField(kind, text, dp); };
    if (Trimmed(e.name).empty()) return Refuse(txt::plan_name_missing, PlanFocus::name);
    if (e.kind == FleetKind::none) return Refuse(txt::plan_kind_missing, PlanFocus::unchanged);
    if (!valid(kPlanPrefix1343, e.prefix1343) || !valid(kPlanPrefix1327, e.prefix1327))
        return Refuse(txt::plan_prefix_invalid, PlanFocus::prefix1343);
    const auto base = valid(kPlanBaseIdent, e.baseIdent);
    // An invalid base ident is reported against the fleet number field, as is an invalid fleet
    // number.
    if (!valid(kPlanFleetNumber, e.fleetNumber) || !base)
        return Refuse(txt::plan_fleet_number_invalid, PlanFocus::fleetNumber);
    const auto size = valid(kPlanFleetSize, e.fleetSize);
    const auto top = valid(kPlanMaxIdent, e.maxIdent);
    // The maximum ident must equal base + size − 1. Base 20 with size 80 needs exactly 99, so 98
    // or 100 is refused.
    if (!size || (e.kind == FleetKind::groups && *size > kLargestGroupFleet) || !top || *top != *base + *size - 1)
        return Refuse(txt::plan_fleet_size_invalid, PlanFocus::fleetSize);
    // Only the two digit choices, index 0 or 1, are accepted. No choice at all is refused as well.
    if (!e.digitsIndex || *e.digitsIndex < 0 || *e.digitsIndex > 1) return Refuse(txt::plan_digits_missing, PlanFocus::digits);
    return std::nullopt;
}

// Expects an entry that has already passed CheckPlanEntry. Here an invalid field becomes 0 instead
// of failing, and any kind other than units is stored as 2. The MPT1343 prefix, fleet number and
// size are not stored, since they follow from the stored prefix and idents.
PlanEntryValues PlanValues(const PlanEntryTexts& e, std::string_view dp) {
    PlanEntryValues v;
    v.name = e.name;
    v.fleetType = e.kind == FleetKind::units ? 1 : 2;
    v.digits = e.digitsIndex.value_or(0) + 2;
    v.prefix = ValidatePlanField(kPlanPrefix1327, e.prefix1327, dp).value_or(0);
    v.baseIdent = ValidatePlanField(kPlanBaseIdent, e.baseIdent, dp).value_or(0);
    v.maxIdent = ValidatePlanField(kPlanMaxIdent, e.maxIdent, dp).value_or(0);
    if (!e.notes.empty()) v.notes = e.notes;
    return v;
}

}  // namespace travdesk::admin
