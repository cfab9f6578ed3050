#pragma once
// The address forms both schemes share: dialled telephone numbers, the
// special idents and the raw form "/PPPIIII".

#include "library.h"
#include "travnum/addressing.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace travnum {

// Text rules: blanks are U+0020 only; "numeric" is one or more ASCII digits.
std::string_view trim_blanks(std::string_view s);
bool is_numeric(std::string_view s);
// Value of a numeric text of at most nine digits.
std::int32_t numeric_value(std::string_view digits);

// The digits to dial for a number typed after a gateway's leading digit.
std::string ConvertTelephoneNumber(library_module& module, std::string_view number);

bool IsPstnAddress(const TMap27Address& a);
bool IsPabxAddress(const TMap27Address& a);
bool IsShortPstnAddress(const TMap27Address& a);
bool IsAllCallAddress(const TMap27Address& a);

void ParseMpt1327Address(library_module& module, std::string_view text, TMap27Address& tResult);
// "/" + prefix as three digits + ident as four digits.
std::string FormatMpt1327Address(const TMap27Address& a);

}  // namespace travnum
