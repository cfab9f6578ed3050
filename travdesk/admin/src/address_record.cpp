/*
 * Turns the record editor's typed entry into the fields stored for an individual or a talkgroup.
 * Helpers decide the kind from an edit mode or from an icon key. MakeAddressFields trims and
 * validates the entry. It returns either the fields or a refusal that names the text to show and
 * the field to focus.
 */
#include "admin/address_record.h"

#include "admin_texts.h"
#include "core/validation.h"

namespace travdesk::admin {

namespace txt = admin_text;

AddressKind KindOfMode(std::int16_t editMode) {
    return editMode == kAddTalkgroup || editMode == kEditTalkgroup ? AddressKind::talkgroup
                                                                   : AddressKind::individual;
}

bool IsAddMode(std::int16_t editMode) { return editMode == kAddIndividual || editMode == kAddTalkgroup; }

AddressKind KindOfIconKey(std::string_view iconKey) {
    // "talkgroup" anywhere in the key counts, so a key with a "_dynamic" suffix still matches.
    return iconKey.find("talkgroup") != std::string_view::npos ? AddressKind::talkgroup : AddressKind::individual;
}

// Only spaces are trimmed, not tabs. "  AB 1 " becomes "AB 1", and an all-space text becomes
// empty.
std::string TrimmedBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

std::variant<AddressFields, AddressRefusal> MakeAddressFields(std::int16_t editMode, const AddressEntry& entry,
                                                              const FullAddressMaker& makeFullAddress) {
    const bool individual = KindOfMode(editMode) == AddressKind::individual;
    AddressFields fields;
    fields.callsign = TrimmedBlanks(entry.callsign);
    // Validation runs on the trimmed callsign, so surrounding spaces never cause a refusal. The
    // callsign is checked before the name, so a bad callsign is reported first.
    if (!IsValidCallsign(fields.callsign)) return AddressRefusal{txt::editor_bad_callsign, AddressRefusal::Field::callsign};
    if (individual) {
        fields.Name = TrimmedBlanks(entry.name);
        if (!IsValidName(*fields.Name)) return AddressRefusal{txt::editor_bad_name, AddressRefusal::Field::name};
    }
    // The address text goes to the caller's maker without any check here.
    fields.IDENT = makeFullAddress(entry.address);
    fields.dynamic = entry.dynamic;
    if (!entry.note.empty()) fields.note = entry.note;
    // Type 1 marks an individual and 2 a talkgroup. Only individuals get a Name and only
    // talkgroups a default position, and an empty note stays unset.
    fields.Type = individual ? 1 : 2;
    if (!individual) fields.default_pos = static_cast<std::uint8_t>(entry.position);
    return fields;
}

}  // namespace travdesk::admin
