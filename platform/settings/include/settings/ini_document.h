#pragma once
// An INI text kept line by line, so that saving one value leaves comments,
// order and every other line as the user wrote them.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace trv::settings {

class ini_document {
public:
    static ini_document parse(std::string_view text);
    std::string text() const;

    std::optional<std::string> get(std::string_view section, std::string_view key) const;
    void set(std::string_view section, std::string_view key, std::string_view value);
    bool erase(std::string_view section, std::string_view key);
    bool erase_section(std::string_view section);
    std::vector<std::pair<std::string, std::string>> entries(std::string_view section) const;

private:
    struct line {
        std::string raw;
        std::string section;  // the section the line belongs to (trimmed)
        bool is_header = false;
        std::string key;      // set for key=value lines
        std::string value;
    };
    std::vector<line> lines_;
    bool byte_order_mark_ = false;
};

// Names that can be stored: sections without "]", keys without "=", neither
// empty, starting with a comment mark or holding a line break; values
// without a line break. Throws std::invalid_argument otherwise.
void check_storable(std::string_view section, std::string_view key, std::string_view value);

}  // namespace trv::settings
