/*
 * Tests where the button captions come from: the library's own English table when no satellite is
 * registered, the registered satellite when the user's language matches it, and an error when the
 * source lacks a text. Each test gets a temporary home with its own class registry folder.
 */
#include "trvg/captions.h"

#include "trvg/button_sets.h"

#include "automation/creation.h"
#include "automation/error.h"
#include "stringsource/string_source.h"
#include "testsupport/temp_home.h"

#include <gtest/gtest.h>

namespace {

class captions : public ::testing::Test {
protected:
    // Only servers registered by this test in the temporary folder are visible; TearDown clears
    // the setting again.
    void SetUp() override { trv::set_class_registry_folder(registry); }
    void TearDown() override { trv::set_class_registry_folder({}); }
    void user_language(const char* locale)
    {
        // LC_ALL alone decides the language, with the other two variables blank.
        home.set_env("LC_ALL", locale);
        home.set_env("LC_MESSAGES", "");
        home.set_env("LANG", "");
    }

    trv::test::temp_home home;
    std::filesystem::path registry = home.root() / "classes";
};

const std::int32_t ids[] = {trvg::caption_ok,    trvg::caption_cancel, trvg::caption_yes,   trvg::caption_no,
                            trvg::caption_abort, trvg::caption_retry,  trvg::caption_ignore};

TEST_F(captions, english_without_a_satellite)
{
    // Spanish is asked for but no satellite is registered, so the library's own English table is
    // used.
    user_language("es_ES.UTF-8");
    const auto c = trvg::load_library_captions();
    const char* english[] = {"&OK", "&Cancel", "&Yes", "&No", "&Abort", "&Retry", "&Ignore"};
    for (std::size_t i = 0; i < std::size(ids); ++i)
        EXPECT_EQ(c.text(ids[i]), english[i]);
}

TEST_F(captions, spanish_from_the_satellite_of_the_prompt_library)
{
    user_language("es_MX.UTF-8");
    // Registering the test satellite makes the same kind of request find Spanish captions.
    trv::register_server(TRVG_TEST_SATELLITE, registry);
    const auto c = trvg::load_library_captions();
    const char* spanish[] = {"&Aceptar", "&Cancelar", "&Sí", "&No", "&Terminar", "&Reintentar", "&Ignorar"};
    for (std::size_t i = 0; i < std::size(ids); ++i)
        EXPECT_EQ(c.text(ids[i]), spanish[i]);

    // Each load reads the language again, so switching to English with the satellite still
    // registered gives English.
    user_language("en_GB.UTF-8");
    EXPECT_EQ(trvg::load_library_captions().text(trvg::caption_yes), "&Yes");
}

// A source that lacks one text: loading fails instead of leaving a blank button.
class missing_text : public trv::IStringSource {
public:
    std::string LoadString(std::int32_t n) override
    {
        // Only the Retry caption fails, so load stops partway through and lets the error through.
        if (n == trvg::caption_retry)
            throw trv::automation_error(0x80040000u + 1u, "not found");
        return "x";
    }
};

TEST(captions_load, a_missing_text_is_an_error)
{
    missing_text source;
    EXPECT_THROW(trvg::button_captions::load(source), trv::automation_error);
}

}  // namespace
