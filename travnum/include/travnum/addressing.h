#pragma once
// Subscriber numbering: the records, enumerations and interfaces through
// which the console translates the dispatcher's address texts into MAP27
// addresses and back, under MPT1343 or CVN numbering.
//
// Use:
//   auto translator = travnum::AddressHandler().InstantiateTranslator("MPT1343");
//   translator->Configure(TheFleetDataSource);     // before any translation
//   translator->SetOwnFleetNumbers(own);            // after every Configure
//   translator->TranslateIntoMap27("2001 25", address);
//
// Every failure is a trv::automation_error numbered 80040000h + id (ids 101
// to 133) whose description is text id in the user's language. After an
// error the result record may be partly written; do not use it.
//
// Configuration sources: Configure takes any trv::automation_object and
// views it through the scheme's source interface with dynamic_cast, so a
// source class derives from trv::automation_object and from the interfaces
// it implements, e.g.
//   class FleetDataSource : public trv::automation_object,
//                           public travnum::IMpt1343FleetConfigSource,
//                           public travnum::ICorvaneConfigSource { ... };
// An object that does not implement the scheme's interface fails Configure
// with trv::type_mismatch_error; errors the source raises pass through
// Configure unchanged. Either way the translator stays unconfigured.

#include "automation/creation.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace travnum {

enum EMpt1343FleetType : std::int32_t { MPT1343_IND = 1, MPT1343_GRP = 2 };
enum EFleetDigits : std::int32_t { EFD_2 = 2, EFD_3 = 3 };
enum ECvnNumberingModel : std::int32_t { CVN_MODEL_S = 0, CVN_MODEL_M = 1, CVN_MODEL_L = 2, CVN_MODEL_XL = 3 };

// Special idents.
inline constexpr std::int16_t pstn_gateway_ident = 8101;
inline constexpr std::int16_t pabx_gateway_ident = 8102;
inline constexpr std::int16_t first_short_pstn_ident = 8121;
inline constexpr std::int16_t last_short_pstn_ident = 8135;
inline constexpr std::int16_t all_call_ident = 8191;

// One MAP27 address. The translators write PFIX, IDENT and ADESC, and EXTDATA
// for gateway addresses only; LENGTH and IS_GROUP are never written.
struct TMap27Address {
    std::int16_t PFIX = 0;
    std::int16_t IDENT = 0;
    std::uint8_t ADESC = 0;   // 0 plain MPT1327 address, 1 gateway address
    std::uint8_t LENGTH = 0;
    std::optional<std::string> EXTDATA;  // a gateway address's telephone digits
    bool IS_GROUP = false;
};

// The radio's own numbering as it reports it.
struct TOwnFleetNumbers {
    std::int16_t PFIX = 0;
    std::int16_t IDENT = 0;
    std::int16_t IND_BI = 0;
    std::int16_t IND_MI = 0;
    std::int16_t GRP_BI = 0;
    std::int16_t GRP_MI = 0;
    EFleetDigits IND_DIGITS = EFD_2;
    EFleetDigits GRP_DIGITS = EFD_2;
};

// One entry of the MPT1343 fleet plan.
struct TMpt1343FleetData {
    EMpt1343FleetType TYP = MPT1343_IND;
    EFleetDigits DIGITS = EFD_2;
    std::int16_t PFIX = 0;
    std::int16_t BASE_IDENT = 0;
    std::int16_t MAX_IDENT = 0;
};

// CVN numbering parameters (values are checked by each translation).
struct TCorvane {
    std::int16_t FPP = 0;
    std::int16_t MEP = 0;
    ECvnNumberingModel MODEL = CVN_MODEL_S;
};

class IMpt1343FleetConfigSource {
public:
    virtual ~IMpt1343FleetConfigSource() = default;
    virtual std::int32_t NumberOfFleets() = 0;
    // tResult arrives sized to NumberOfFleets entries (entry 1 is tResult[0]).
    virtual void RetreiveFleetConfig(std::vector<TMpt1343FleetData>& tResult) = 0;
};

class ICorvaneConfigSource {
public:
    virtual ~ICorvaneConfigSource() = default;
    virtual void RetreiveCorvaneConfig(TCorvane& tResult) = 0;
};

class IAddressTranslator {
public:
    virtual ~IAddressTranslator() = default;
    // "MPT1343" or "CORVANE".
    virtual std::string NumberingClass() const = 0;
    // Localized display name.
    virtual std::string NumberingName() const = 0;
    virtual void Configure(trv::automation_object& ConfigSource) = 0;
    virtual void SetOwnFleetNumbers(const TOwnFleetNumbers& tOwnNumbers) = 0;
    virtual void TranslateIntoMap27(std::string_view strAddressString, TMap27Address& tResult) = 0;
    virtual void TranslateFromMap27(const TMap27Address& tAddress, std::string& strResult) = 0;
};

class CAddressHandler {
public:
    // "MPT1343", "CORVANE" or "CVN" (exact case); null for anything else.
    std::unique_ptr<IAddressTranslator> InstantiateTranslator(std::string_view strFormat);
};

// The library's one handler; the first call runs the library's start-up
// (string source, telephone digit map).
CAddressHandler& AddressHandler();

}  // namespace travnum
