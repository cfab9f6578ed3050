#pragma once
// What the address record editor stores: the rules that turn its boxes into
// the fields of one row of table address.

#include "admin/main_window_calls.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace travdesk::admin {

enum class AddressKind { individual, talkgroup };

// The editor's EditMode.
inline constexpr std::int16_t kAddIndividual = 1;
inline constexpr std::int16_t kAddTalkgroup = 2;
inline constexpr std::int16_t kEditIndividual = 3;
inline constexpr std::int16_t kEditTalkgroup = 4;

AddressKind KindOfMode(std::int16_t editMode);
bool IsAddMode(std::int16_t editMode);
// A directory item's small icon names its kind ("talkgroup", "individual_dynamic" ...).
AddressKind KindOfIconKey(std::string_view iconKey);

// The editor's boxes as they stand.
struct AddressEntry {
    std::string callsign;
    std::string address;
    std::string name;  // individuals only
    std::string note;
    bool dynamic = false;
    int position = 1;  // talkgroups only, 1 to 16
};

// One row of table address as the editor writes it.
struct AddressFields {
    std::string callsign;
    std::string IDENT;
    bool dynamic = false;
    std::optional<std::string> note;  // null when the box is empty
    std::int16_t Type = 1;
    std::optional<std::string> Name;          // individuals
    std::optional<std::uint8_t> default_pos;  // talkgroups
};

// Why an entry is refused, and which box gets the focus.
struct AddressRefusal {
    enum class Field { callsign, name };
    std::int32_t text;
    Field field;
};

// The fields to store, or the refusal of the callsign or the name. A
// translator failure of the address reaches the caller.
std::variant<AddressFields, AddressRefusal> MakeAddressFields(std::int16_t editMode, const AddressEntry& entry,
                                                              const FullAddressMaker& makeFullAddress);

// The text without the blanks at either end.
std::string TrimmedBlanks(std::string_view text);

}  // namespace travdesk::admin
