#pragma once
// A deliverable's numbered texts, compiled from its strings/*.tsv at build time.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace trv {

struct string_entry {
    long id;
    std::string_view text;
};

class string_table {
public:
    constexpr string_table(const string_entry* entries, std::size_t size) noexcept
        : entries_(entries), size_(size) {}

    // Entries are sorted by id; empty when the table has no such id.
    std::optional<std::string_view> find(long id) const noexcept;
    std::size_t size() const noexcept { return size_; }
    const string_entry* begin() const noexcept { return entries_; }
    const string_entry* end() const noexcept { return entries_ + size_; }

private:
    const string_entry* entries_;
    std::size_t size_;
};

// Text `id` of the table; raises resource_not_found_error when it has none.
std::string load_text(const string_table& table, long id);

}  // namespace trv
