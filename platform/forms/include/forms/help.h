#pragma once
// The help display: a program's help file stands for an HTML guide of the
// same name with the extension ".html", shown by the desktop's browser.

#include <filesystem>

namespace trv::forms {

std::filesystem::path help_guide(const std::filesystem::path& help_file);

// Opens a local file with the desktop's default program for it; false when
// the desktop has none or could not start it.
bool open_with_desktop(const std::filesystem::path& file);

}  // namespace trv::forms
