#pragma once
// The localized string source of a text-showing deliverable.
//
// Each deliverable (travdesk, travnum, dbkeeper, trvg) keeps its own
// CStringSourceImpl in its own module state, built once at load time with its
// own English table and its four-letter satellite prefix:
//
//   namespace travnum { extern const trv::string_table strings; }   // trv_strings
//   trv::CStringSourceImpl StringSourceImpl(travnum::strings);
//   trv::IStringSource& StringSource = StringSourceImpl.LoadStringSource("TRVN");
//   std::string text = StringSource.LoadString(115);
//
// LoadStringSource looks for a satellite of the user's language by class name
// (automation/creation.h): "<PREFIX>SL<hex LangID>.CResourceStrs", then
// "<PREFIX>PL<hex LangID & 3FF>.CResourceStrs" (TRVNSLC0A..., TRVNPLA... for
// Spanish). When one is found every text comes from it, with no fall-back to
// English for single texts; otherwise every text comes from the own table.
// A number that the table asked does not hold raises
// trv::automation_error(trv::resource_not_found_error).
//
// Building: a deliverable includes travdesk/core/stringsource/stringsource.cmake
// and links trv_stringsource. The library is compiled with hidden symbols,
// so each shared library carries its own private copy; nothing in it is
// global, so several sources in one process never share state.

#include "automation/creation.h"
#include "automation/string_table.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace trv {

class IResourceStrs;

class IStringSource {
public:
    virtual ~IStringSource() = default;
    // The interface's own body has no texts.
    virtual std::string LoadString(std::int32_t n) {
        (void)n;
        return {};
    }
};

class CStringSourceImpl final : public IStringSource {
public:
    // LangID starts as the user's default language; no satellite yet.
    explicit CStringSourceImpl(const string_table& own_table);
    ~CStringSourceImpl() override;
    CStringSourceImpl(const CStringSourceImpl&) = delete;
    CStringSourceImpl& operator=(const CStringSourceImpl&) = delete;

    std::int16_t LangID() const noexcept { return lang_id_; }
    // Takes effect at the next LoadStringSource.
    void LangID(std::int16_t v) noexcept { lang_id_ = v; }

    // Looks the satellite up again (dropping any earlier one); never fails.
    IStringSource& LoadStringSource(std::string_view ProgIdPrefix);
    bool HasSatellite() const noexcept { return satellite_ != nullptr; }

    std::string LoadString(std::int32_t n) override;

private:
    const string_table& own_table_;
    std::int16_t lang_id_;
    std::shared_ptr<IResourceStrs> satellite_;
};

// The two class names tried for a prefix and language, in order.
std::string sublanguage_class_name(std::string_view prefix, std::int16_t lang_id);
std::string primary_language_class_name(std::string_view prefix, std::int16_t lang_id);

}  // namespace trv
