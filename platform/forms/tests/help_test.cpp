/*
 * Checks help_guide, which turns a help file path into the path of its HTML guide.
 */
#include "forms/help.h"

#include <gtest/gtest.h>

namespace {

TEST(HelpGuide, IsTheHelpFileWithTheExtensionHtml) {
    struct row {
        const char* help_file;
        const char* guide;
    };
    // Only the last extension is replaced (guide.v2.hlp keeps .v2), a dot in a directory name is
    // no extension, one is added when missing, and a directory or an empty path gives an empty
    // text.
    for (const auto& r : {row{"/opt/travanto/TvdUserGuide.hlp", "/opt/travanto/TvdUserGuide.html"},
                          row{"/opt/travanto/trvd-es.hlp", "/opt/travanto/trvd-es.html"},
                          row{"/opt/trav.anto/guide", "/opt/trav.anto/guide.html"},
                          row{"/opt/travanto/guide.v2.hlp", "/opt/travanto/guide.v2.html"},
                          row{"/opt/travanto/", ""},
                          row{"", ""}})
        EXPECT_EQ(trv::forms::help_guide(r.help_file), r.guide) << r.help_file;
}

}  // namespace
