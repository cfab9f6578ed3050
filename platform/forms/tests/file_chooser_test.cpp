/*
 * Checks how filter strings become Qt name filters, and that a test chooser can replace the
 * desktop dialog and be removed again.
 */
#include "forms/file_chooser.h"

#include <gtest/gtest.h>

namespace trv::forms {
namespace {

struct filter_case {
    const char* filter;
    QStringList expected;
};

TEST(FileChooser, FiltersBecomeQtNameFilters) {
    // Each case pairs a filter with the Qt name filters it should give: patterns already shown in
    // a label are not repeated, "*.*" becomes "*", and text without a pattern part gives nothing.
    const filter_case cases[] = {
        {"Database (*.mdb)|*.mdb|All files (*.*)|*.*", {"Database (*.mdb)", "All files (*)"}},
        {"Workgroup information file (*.mdw)|*.mdw", {"Workgroup information file (*.mdw)"}},
        {"Text (old) files|*.txt", {"Text (old) files (*.txt)"}},
        {"(*.x)|*.x", {"(*.x)"}},
        {"Images|*.png;*.jpg", {"Images (*.png *.jpg)"}},
        {"", {}},
        {"Dangling text without patterns", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(qt_name_filters(c.filter), c.expected) << c.filter;
}

class answering_chooser final : public file_chooser {
public:
    std::optional<std::string> open_file(const std::string&, const std::string&, QWidget*) override {
        return "/chosen";
    }
};

TEST(FileChooser, TestsReplaceTheDesktopDialogAndRestoreIt) {
    answering_chooser answer;
    file_chooser* desktop = &current_file_chooser();
    set_file_chooser(&answer);
    EXPECT_EQ(current_file_chooser().open_file("t", "f", nullptr), "/chosen");
    set_file_chooser(nullptr);
    // Setting nullptr brings back the same static desktop chooser.
    EXPECT_EQ(&current_file_chooser(), desktop);
}

}  // namespace
}  // namespace trv::forms
