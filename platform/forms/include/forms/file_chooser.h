#pragma once
// The Open dialog, behind an interface so that tests can answer it.

#include <QStringList>

#include <optional>
#include <string>
#include <string_view>

class QWidget;

namespace trv::forms {

class file_chooser {
public:
    virtual ~file_chooser() = default;
    // An existing file chosen by the user; none when the dialog was cancelled.
    // `filter` is in the forms' form "Text|patterns|Text|patterns".
    virtual std::optional<std::string> open_file(const std::string& title, const std::string& filter,
                                                 QWidget* parent) = 0;
};

// The desktop's Open dialog unless a test replaced it.
file_chooser& current_file_chooser();
// Replaces the chooser; nullptr restores the desktop's. The caller keeps ownership.
void set_file_chooser(file_chooser* chooser);

// The forms' filter as Qt name filters: "Text (*.a *.b)" per pair, the
// patterns shown once (a text that already ends in its own "(...)" loses it);
// the pattern "*.*" means every file, which on Linux is "*".
QStringList qt_name_filters(std::string_view filter);

}  // namespace trv::forms
