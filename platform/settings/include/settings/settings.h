#pragma once
// Per-user application settings: one INI file per application name,
// $XDG_CONFIG_HOME/travanto/<app>.ini (default ~/.config). Sections and keys
// match without regard to case; values are kept exactly as given.
//
// Reading never fails: a missing file, section or key, an unreadable file or
// an invalid name all give the default. Saving replaces the file atomically
// (temporary file + rename) and throws std::runtime_error when it cannot, or
// when the file is there but cannot be read (it is then left as it was). A
// UTF-8 byte-order mark at the start of a file is read past and kept.
//
// Machine-wide values are read-only for the program and live in
// /etc/travanto/<app>.ini with the same format.

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace trv::settings {

using key_values = std::vector<std::pair<std::string, std::string>>;

std::string get_setting(std::string_view app, std::string_view section, std::string_view key,
                        std::string_view default_value = {});
void save_setting(std::string_view app, std::string_view section, std::string_view key,
                  std::string_view value);
// Removes one key; a missing key is not an error.
void delete_setting(std::string_view app, std::string_view section, std::string_view key);
// Removes a whole section with its keys.
void delete_section(std::string_view app, std::string_view section);
// Every key of a section in file order; empty when there is none.
key_values get_all_settings(std::string_view app, std::string_view section);

// The per-user file of an application (it need not exist).
std::filesystem::path user_settings_file(std::string_view app);

std::string get_machine_setting(std::string_view app, std::string_view section, std::string_view key,
                                std::string_view default_value = {});
// Folder of the machine-wide files, /etc/travanto unless tests point it elsewhere.
std::filesystem::path machine_settings_folder();
void set_machine_settings_folder(std::filesystem::path folder);

}  // namespace trv::settings
