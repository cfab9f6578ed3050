#pragma once
// The user's language as a 16-bit language id: primary language in the low
// ten bits, sublanguage (country) above them; 0C0Ah is Spanish (Spain).

#include <cstdint>
#include <string>
#include <string_view>

namespace trv::text {

inline constexpr std::uint16_t lang_english_us = 0x0409;

// Language id of a locale name such as "es_ES.UTF-8", "de_AT@euro" or "pt".
// "C", "POSIX", empty and unknown languages give English (0409h); a known
// language with an unknown or missing country gives its usual sublanguage.
std::uint16_t language_id_of_locale(std::string_view locale);

// The first non-empty of LC_ALL, LC_MESSAGES and LANG, as a language id.
std::uint16_t user_default_lang_id();

// The locale name of a language id: "es_ES" for 0C0Ah, the language alone
// ("es") for a sublanguage without a country of its own here, "en_US" for an
// unknown language.
std::string locale_of_language_id(std::uint16_t id);

}  // namespace trv::text
