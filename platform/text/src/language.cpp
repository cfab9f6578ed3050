/*
 * Converts between locale names and 16-bit language ids through two constant tables. languages
 * maps an ISO 639 code to a primary id and a fallback sublanguage, and variants maps a
 * language_COUNTRY name to its sublanguage. Both directions search linearly, and the first match
 * wins where entries share a key. The user's default is read from the environment on each call.
 */
#include "text/language.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>

namespace trv::text {
namespace {

struct language {
    std::string_view code;       // ISO 639
    std::uint16_t primary;
    std::uint16_t default_sub;   // sublanguage when the country is unknown
};

struct country_variant {
    std::string_view code;       // language_COUNTRY
    std::uint16_t sub;
};

// "nb", "no" and "nn" share primary 14h, and a reverse lookup always finds "nb" first, so both
// 0414h and 0814h map back to "nb". Order matters only for such shared keys.
constexpr std::array languages{
    language{"ar", 0x01, 0x01}, language{"bg", 0x02, 0x01}, language{"ca", 0x03, 0x01},
    language{"zh", 0x04, 0x02}, language{"cs", 0x05, 0x01}, language{"da", 0x06, 0x01},
    language{"de", 0x07, 0x01}, language{"el", 0x08, 0x01}, language{"en", 0x09, 0x01},
    language{"es", 0x0A, 0x03}, language{"fi", 0x0B, 0x01}, language{"fr", 0x0C, 0x01},
    language{"he", 0x0D, 0x01}, language{"hu", 0x0E, 0x01}, language{"is", 0x0F, 0x01},
    language{"it", 0x10, 0x01}, language{"ja", 0x11, 0x01}, language{"ko", 0x12, 0x01},
    language{"nl", 0x13, 0x01}, language{"nb", 0x14, 0x01}, language{"no", 0x14, 0x01},
    language{"nn", 0x14, 0x02}, language{"pl", 0x15, 0x01}, language{"pt", 0x16, 0x02},
    language{"ro", 0x18, 0x01}, language{"ru", 0x19, 0x01}, language{"hr", 0x1A, 0x01},
    language{"sk", 0x1B, 0x01}, language{"sq", 0x1C, 0x01}, language{"sv", 0x1D, 0x01},
    language{"th", 0x1E, 0x01}, language{"tr", 0x1F, 0x01}, language{"ur", 0x20, 0x01},
    language{"id", 0x21, 0x01}, language{"uk", 0x22, 0x01}, language{"be", 0x23, 0x01},
    language{"sl", 0x24, 0x01}, language{"et", 0x25, 0x01}, language{"lv", 0x26, 0x01},
    language{"lt", 0x27, 0x01}, language{"fa", 0x29, 0x01}, language{"vi", 0x2A, 0x01},
    language{"hy", 0x2B, 0x01}, language{"eu", 0x2D, 0x01}, language{"mk", 0x2F, 0x01},
    language{"af", 0x36, 0x01}, language{"ka", 0x37, 0x01}, language{"hi", 0x39, 0x01},
    language{"ms", 0x3E, 0x01}, language{"kk", 0x3F, 0x01}, language{"sw", 0x41, 0x01},
    language{"gl", 0x56, 0x01}, language{"ga", 0x3C, 0x02}, language{"cy", 0x52, 0x01},
};

// A sub value is relative to the language in its name's prefix, and the same values recur across
// languages, so a reverse lookup must match the prefix too. Names are compared exactly, including
// case.
constexpr std::array variants{
    country_variant{"en_US", 0x01}, country_variant{"en_GB", 0x02}, country_variant{"en_AU", 0x03},
    country_variant{"en_CA", 0x04}, country_variant{"en_NZ", 0x05}, country_variant{"en_IE", 0x06},
    country_variant{"en_ZA", 0x07}, country_variant{"en_JM", 0x08}, country_variant{"en_BZ", 0x0A},
    country_variant{"en_TT", 0x0B}, country_variant{"en_ZW", 0x0C}, country_variant{"en_PH", 0x0D},
    country_variant{"en_IN", 0x10}, country_variant{"en_MY", 0x11}, country_variant{"en_SG", 0x12},
    country_variant{"es_MX", 0x02}, country_variant{"es_ES", 0x03}, country_variant{"es_GT", 0x04},
    country_variant{"es_CR", 0x05}, country_variant{"es_PA", 0x06}, country_variant{"es_DO", 0x07},
    country_variant{"es_VE", 0x08}, country_variant{"es_CO", 0x09}, country_variant{"es_PE", 0x0A},
    country_variant{"es_AR", 0x0B}, country_variant{"es_EC", 0x0C}, country_variant{"es_CL", 0x0D},
    country_variant{"es_UY", 0x0E}, country_variant{"es_PY", 0x0F}, country_variant{"es_BO", 0x10},
    country_variant{"es_SV", 0x11}, country_variant{"es_HN", 0x12}, country_variant{"es_NI", 0x13},
    country_variant{"es_PR", 0x14}, country_variant{"es_US", 0x15},
    country_variant{"de_DE", 0x01}, country_variant{"de_CH", 0x02}, country_variant{"de_AT", 0x03},
    country_variant{"de_LU", 0x04}, country_variant{"de_LI", 0x05},
    country_variant{"fr_FR", 0x01}, country_variant{"fr_BE", 0x02}, country_variant{"fr_CA", 0x03},
    country_variant{"fr_CH", 0x04}, country_variant{"fr_LU", 0x05}, country_variant{"fr_MC", 0x06},
    country_variant{"it_IT", 0x01}, country_variant{"it_CH", 0x02},
    country_variant{"nl_NL", 0x01}, country_variant{"nl_BE", 0x02},
    country_variant{"pt_BR", 0x01}, country_variant{"pt_PT", 0x02},
    country_variant{"sv_SE", 0x01}, country_variant{"sv_FI", 0x02},
    country_variant{"zh_TW", 0x01}, country_variant{"zh_CN", 0x02}, country_variant{"zh_HK", 0x03},
    country_variant{"zh_SG", 0x04}, country_variant{"zh_MO", 0x05},
    country_variant{"ar_SA", 0x01}, country_variant{"ar_IQ", 0x02}, country_variant{"ar_EG", 0x03},
    country_variant{"ar_LY", 0x04}, country_variant{"ar_DZ", 0x05}, country_variant{"ar_MA", 0x06},
    country_variant{"ar_TN", 0x07}, country_variant{"ar_OM", 0x08}, country_variant{"ar_YE", 0x09},
    country_variant{"ar_SY", 0x0A}, country_variant{"ar_JO", 0x0B}, country_variant{"ar_LB", 0x0C},
    country_variant{"ar_KW", 0x0D}, country_variant{"ar_AE", 0x0E}, country_variant{"ar_BH", 0x0F},
    country_variant{"ar_QA", 0x10},
    country_variant{"ko_KR", 0x01}, country_variant{"ms_MY", 0x01}, country_variant{"ms_BN", 0x02},
};

// Example: es_AR has sub 0Bh and primary 0Ah, so 0Bh<<10 = 2C00h, and OR 0Ah gives 2C0Ah. No
// masking is done; every table value fits, with primaries below 400h and subs below 40h.
std::uint16_t make_lang_id(std::uint16_t primary, std::uint16_t sub) {
    return static_cast<std::uint16_t>((sub << 10) | primary);
}

}  // namespace

// The codeset and modifier are dropped from the first '.' or '@', and the language is what
// precedes the first '_'. An unknown language, including "C" and "", gives 0409h. The country is
// checked by matching the whole stripped name, so "de_AT@euro" becomes "de_AT", then sub 3 and
// 0C07h. "es_XX" and "es" both take default_sub 3 and give 0C0Ah. The matches are case-sensitive.
std::uint16_t language_id_of_locale(std::string_view locale) {
    const auto end = locale.find_first_of(".@");
    if (end != std::string_view::npos) locale = locale.substr(0, end);
    const auto underscore = locale.find('_');
    const std::string_view lang = locale.substr(0, underscore);

    const auto known = std::find_if(languages.begin(), languages.end(),
                                    [&](const language& l) { return l.code == lang; });
    if (known == languages.end()) return lang_english_us;
    const auto variant = std::find_if(variants.begin(), variants.end(),
                                      [&](const country_variant& v) { return v.code == locale; });
    return make_lang_id(known->primary, variant != variants.end() ? variant->sub : known->default_sub);
}

// The low 10 bits are the primary and the upper 6 the sub. An unknown primary, including 0, gives
// "en_US". With no variant of that language carrying the sub, the bare code is returned: 040Ah
// gives "es", which maps forward to 0C0Ah rather than 040Ah.
std::string locale_of_language_id(std::uint16_t id) {
    const std::uint16_t primary = id & 0x3FF;
    const std::uint16_t sub = id >> 10;
    const auto known = std::find_if(languages.begin(), languages.end(),
                                    [&](const language& l) { return l.primary == primary; });
    if (known == languages.end()) return "en_US";
    const auto variant = std::find_if(variants.begin(), variants.end(), [&](const country_variant& v) {
        return v.sub == sub && v.code.substr(0, v.code.find('_')) == known->code;
    });
    return std::string(variant != variants.end() ? variant->code : known->code);
}

// The first non-empty value decides, so LC_ALL="C" gives English even when LC_MESSAGES names
// Spanish. This lookup reads LC_MESSAGES where ansi_code_page reads LC_CTYPE.
std::uint16_t user_default_lang_id() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return language_id_of_locale(value);
    }
    return lang_english_us;
}

}  // namespace trv::text
