#pragma once
// Rows of a list that can't be read.

#include "core/texts.h"

#include <cstddef>
#include <exception>
#include <map>
#include <optional>
#include <string>

namespace travdesk {

// A list whose reading failed asks the operator whether to try again. A row
// whose reading fails the same way again once the operator said Yes holds
// what can't be read (a value stored by hand or by another program), and is
// left out, so that it never hides the rows after it. One per load; a row is
// known by its place in the walk.
class UnreadableRows {
public:
    // Reading the row at `place` failed with `why`: true when the row is left
    // out, false when the operator is to be asked.
    bool LeftOut(std::size_t place, const std::string& why);

    // The row that `read` gives, or none when it is left out; a failure to ask
    // about goes on to the caller.
    template <class Read>
    auto ReadAt(std::size_t place, Read&& read) -> std::optional<decltype(read())> {
        try {
            return read();
        } catch (const std::exception& e) {
            if (LeftOut(place, FailureDescription(e))) return std::nullopt;
            throw;
        }
    }

private:
    std::map<std::size_t, std::string> failures_;  // the last failure of each row, by place
};

}  // namespace travdesk
