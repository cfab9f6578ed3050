#pragma once
// The record editor's updatable set of the individuals or the talkgroups.

#include "admin/address_record.h"
#include "jet/database.h"

#include <cstdint>

namespace travdesk {
class IDbSession;
}

namespace travdesk::admin {

// The fields the editor shows of a found row.
struct ShownAddress {
    std::string callsign;
    std::string IDENT;
    bool dynamic = false;
    std::string note;  // empty when null
    std::string Name;
    int default_pos = 1;
};

// Store refuses (text 2290) unless the session's user is still a member of "Admins".
class AddressSet {
public:
    AddressSet(IDbSession& session, AddressKind kind);

    // Positions on the entry of that id; false when there is none.
    bool Find(std::int32_t addressId);
    ShownAddress Current() const;

    // Stores a new entry, or the changes of the entry found; a refused row
    // is dropped again so the set stays usable.
    void Store(const AddressFields& fields, bool asNew);

private:
    IDbSession& session_;
    trv::jet::recordset rs_;
    AddressKind kind_;
};

}  // namespace travdesk::admin
