/*
 * Splits INI text into one record per line. Each record keeps its raw text and the section it
 * falls under, and key=value lines also keep a trimmed key and an untrimmed value. text() rebuilds
 * the file by joining the raw lines, so comments, blank lines and unrecognised lines come back as
 * read. Lookups, set and the erase functions match sections and keys through text::iequals and
 * touch only matching records. set either rewrites a matching line or inserts a new one, after
 * check_storable has rejected anything that would not parse back to the same entry.
 */
#include "settings/ini_document.h"

#include "text/ascii_case.h"

#include <algorithm>
#include <stdexcept>

namespace trv::settings {
namespace {

// Only spaces and tabs are trimmed. An all-blank string gives an empty view.
std::string_view trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t");
    return s.substr(first, last - first + 1);
}

bool has_line_break(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

}  // namespace

void check_storable(std::string_view section, std::string_view key, std::string_view value) {
    // A name is bad if it is blank, padded with spaces or tabs, split over lines, or starts with
    // ';', '#' or '['. A padded name such as " k" would be trimmed on reading back and no longer
    // match what was stored.
    const auto bad_name = [](std::string_view name) {
        return trim(name).empty() || trim(name) != name || has_line_break(name) || name.front() == ';' ||
               name.front() == '#' || name.front() == '[';
    };
    if (bad_name(section) || section.find(']') != std::string_view::npos)
        throw std::invalid_argument("invalid settings section name: \"" + std::string(section) + "\"");
    if (bad_name(key) || key.find('=') != std::string_view::npos)
        throw std::invalid_argument("invalid settings key name: \"" + std::string(key) + "\"");
    if (has_line_break(value))
        throw std::invalid_argument("a setting value cannot hold a line break (key \"" + std::string(key) + "\")");
}

ini_document ini_document::parse(std::string_view text) {
    ini_document doc;
    // Editors on other systems start UTF-8 files with a byte-order mark; it is
    // no part of the first line, and it is written back as found.
    constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";
    if (text.starts_with(byte_order_mark)) {
        doc.byte_order_mark_ = true;
        text.remove_prefix(byte_order_mark.size());
    }
    std::string current;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view raw = text.substr(0, end);
        // A last line without a newline is still taken. Because text() ends every line with '\n',
        // saving such a file adds a final newline.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // The CR of a CRLF ending is dropped from raw, so such a file is written back with LF
        // endings only.
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);

        // A line takes the section of the last header above it. Lines before any header get the
        // empty section.
        line l{std::string(raw), current, false, {}, {}};
        const auto body = trim(raw);
        // A header needs '[' first and a ']' somewhere after it, and anything after the first ']'
        // is ignored. A '[' line with no ']' falls through to the key test.
        if (!body.empty() && body.front() == '[' && body.find(']') != std::string_view::npos) {
            current = std::string(trim(body.substr(1, body.find(']') - 1)));
            l.section = current;
            l.is_header = true;
        } else if (!body.empty() && body.front() != ';' && body.front() != '#') {
            const auto eq = raw.find('=');
            // A line with no '=' or an empty key, such as "=x", stays a plain line that is kept
            // only for its text.
            if (eq != std::string_view::npos && !trim(raw.substr(0, eq)).empty()) {
                l.key = std::string(trim(raw.substr(0, eq)));
                // The value keeps its spaces. "  Com2 =  /dev/ttyUSB0 " gives the key "Com2" and
                // the value "  /dev/ttyUSB0 ".
                l.value = std::string(raw.substr(eq + 1));
            }
        }
        doc.lines_.push_back(std::move(l));
    }
    return doc;
}

std::string ini_document::text() const {
    std::string out = byte_order_mark_ ? "\xEF\xBB\xBF" : "";
    for (const auto& l : lines_) out += l.raw + "\n";
    return out;
}

std::optional<std::string> ini_document::get(std::string_view section, std::string_view key) const {
    for (const auto& l : lines_)
        if (!l.key.empty() && text::iequals(l.section, section) && text::iequals(l.key, key)) return l.value;
    return std::nullopt;
}

void ini_document::set(std::string_view section, std::string_view key, std::string_view value) {
    check_storable(section, key, value);
    const std::string raw = std::string(key) + "=" + std::string(value);
    std::optional<std::size_t> last_of_section;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        auto& l = lines_[i];
        if (!text::iequals(l.section, section)) continue;
        if (!l.key.empty() && text::iequals(l.key, key)) {
            // The key keeps its stored spelling, but spaces around it and around '=' are dropped.
            // "  Com2 = x" is rewritten as "Com2=<value>".
            l.raw = std::string(l.key) + "=" + std::string(value);
            l.value = std::string(value);
            return;
        }
        // The new key goes after the section's last non-blank line, which may be a comment. A
        // blank line that separates the section from the next one therefore stays below the new
        // entry.
        if (l.is_header || !trim(l.raw).empty()) last_of_section = i;
    }
    line added{raw, std::string(section), false, std::string(key), std::string(value)};
    if (last_of_section) {
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(*last_of_section + 1), std::move(added));
        return;
    }
    // A missing section is appended after a blank separator unless the file already ends in one.
    // The separator carries the preceding section's name, so erasing that section removes it too.
    if (!lines_.empty() && !trim(lines_.back().raw).empty()) lines_.push_back(line{"", lines_.back().section, false, {}, {}});
    lines_.push_back(line{"[" + std::string(section) + "]", std::string(section), true, {}, {}});
    lines_.push_back(std::move(added));
}

bool ini_document::erase(std::string_view section, std::string_view key) {
    // Every line with the key is removed, duplicates included.
    const auto removed = std::erase_if(lines_, [&](const line& l) {
        return !l.key.empty() && text::iequals(l.section, section) && text::iequals(l.key, key);
    });
    return removed != 0;
}

bool ini_document::erase_section(std::string_view section) {
    const auto before = lines_.size();
    // Every line tagged with the section goes: headers, comments and blank lines, including
    // repeats of the section further down. Lines before the first header have the empty section
    // and are never erased.
    std::erase_if(lines_, [&](const line& l) { return text::iequals(l.section, section) && !l.section.empty(); });
    return lines_.size() != before;
}

std::vector<std::pair<std::string, std::string>> ini_document::entries(std::string_view section) const {
    std::vector<std::pair<std::string, std::string>> found;
    for (const auto& l : lines_)
        if (!l.key.empty() && text::iequals(l.section, section)) found.emplace_back(l.key, l.value);
    return found;
}

}  // namespace trv::settings
