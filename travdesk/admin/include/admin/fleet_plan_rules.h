#pragma once
// The fleet-plan editor's rules, apart from its widgets: what each numeric
// box accepts, what typing in one box makes of the locked boxes, and the
// checks a save runs.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace travdesk::admin {

// Kinds of ValidatePlanField: the stored MPT1327 terms, then the MPT1343
// terms that are typed.
inline constexpr int kPlanPrefix1327 = 1;
inline constexpr int kPlanBaseIdent = 2;
inline constexpr int kPlanMaxIdent = 3;
inline constexpr int kPlanPrefix1343 = 4;
inline constexpr int kPlanFleetNumber = 5;
inline constexpr int kPlanFleetSize = 6;

// The field's value when `text` is a decimal number of the user's notation
// (`decimalPoint` is the locale's separator; surrounding blanks, a sign, a
// fraction and an exponent allowed) whose value, rounded half to even, fits
// 16 bits and meets the kind's length, range and parity. Never throws.
std::optional<std::int16_t> ValidatePlanField(int kind, std::string_view text, std::string_view decimalPoint);

// The text a box shows for a number.
std::string PlanNumberText(int value);

// Typing in MPT1343 prefix or fleet number: the text of the locked box it
// derives (empty when the typed text is not valid).
std::string DerivedPrefix1327(std::string_view prefix1343, std::string_view decimalPoint);
std::string DerivedBaseIdent(std::string_view fleetNumber, std::string_view decimalPoint);

enum class FleetKind { none, units, groups };

// Typing in fleet size.
struct SizeDerivation {
    std::optional<std::string> maxIdent;  // none: the box keeps its text
    bool threeDigits = false;             // the digits list switches to "3-digit"
};
SizeDerivation DeriveFromSize(std::string_view fleetSize, std::string_view baseIdent, FleetKind kind,
                              std::string_view decimalPoint);

// Showing stored terms: the MPT1343 box a locked box fills, when its text
// passes its own check (the size needs both idents).
std::optional<std::string> ShownPrefix1343(std::string_view prefix1327, std::string_view decimalPoint);
std::optional<std::string> ShownFleetNumber(std::string_view baseIdent, std::string_view decimalPoint);
std::optional<std::string> ShownFleetSize(std::string_view maxIdent, std::string_view baseIdent,
                                          std::string_view decimalPoint);

// What a save reads of the form.
struct PlanEntryTexts {
    std::string name;
    FleetKind kind = FleetKind::none;
    std::string prefix1327, baseIdent, maxIdent;
    std::string prefix1343, fleetNumber, fleetSize;
    std::optional<int> digitsIndex;  // 0 "2-digit", 1 "3-digit"
    std::string notes;
};

enum class PlanFocus { unchanged, name, prefix1343, fleetNumber, fleetSize, digits };

struct PlanRefusal {
    std::int32_t text = 0;
    PlanFocus focus = PlanFocus::unchanged;
    friend bool operator==(const PlanRefusal&, const PlanRefusal&) = default;
};

// The values a save stores.
struct PlanEntryValues {
    std::string name;
    int fleetType = 0;  // 1 units, 2 groups
    int digits = 0;     // 2 or 3
    std::int16_t prefix = 0, baseIdent = 0, maxIdent = 0;
    std::optional<std::string> notes;  // none: Null
};

// The first failing save check, in the order the operator meets them; the
// locked boxes are checked right after the box they derive from, and the
// maximum ident must close the range the size describes.
std::optional<PlanRefusal> CheckPlanEntry(const PlanEntryTexts& entry, std::string_view decimalPoint);

// The values of an entry that passed CheckPlanEntry.
PlanEntryValues PlanValues(const PlanEntryTexts& entry, std::string_view decimalPoint);

}  // namespace travdesk::admin
