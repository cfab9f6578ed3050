#pragma once
// What the numbering tests share: configuration sources, own numbers and a
// way to read the error id a call raised.

#include "library.h"
#include "travnum/addressing.h"

#include "automation/error.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace travnum::test {

class fleet_source final : public trv::automation_object, public IMpt1343FleetConfigSource {
public:
    explicit fleet_source(std::vector<TMpt1343FleetData> plan) : plan_(std::move(plan)) {}
    std::int32_t NumberOfFleets() override { return static_cast<std::int32_t>(plan_.size()); }
    void RetreiveFleetConfig(std::vector<TMpt1343FleetData>& tResult) override {
        if (error_) throw *error_;
        for (std::size_t i = 0; i < tResult.size() && i < plan_.size(); ++i) tResult[i] = plan_[i];
    }
    void fail_with(trv::automation_error e) { error_ = std::move(e); }

private:
    std::vector<TMpt1343FleetData> plan_;
    std::optional<trv::automation_error> error_;
};

class corvane_source final : public trv::automation_object, public ICorvaneConfigSource {
public:
    explicit corvane_source(TCorvane params) : params_(params) {}
    void RetreiveCorvaneConfig(TCorvane& tResult) override {
        if (error_) throw *error_;
        tResult = params_;
    }
    void fail_with(trv::automation_error e) { error_ = std::move(e); }

private:
    TCorvane params_;
    std::optional<trv::automation_error> error_;
};

// An object that implements neither source interface.
class not_a_source final : public trv::automation_object {};

inline TOwnFleetNumbers own_numbers(std::int16_t prefix, std::int16_t ind_bi, std::int16_t grp_bi,
                                    EFleetDigits ind_digits = EFD_2, EFleetDigits grp_digits = EFD_2) {
    TOwnFleetNumbers own;
    own.PFIX = prefix;
    own.IDENT = ind_bi;
    own.IND_BI = ind_bi;
    own.GRP_BI = grp_bi;
    own.IND_DIGITS = ind_digits;
    own.GRP_DIGITS = grp_digits;
    return own;
}

// The automation error that `call` raised, if any.
inline std::optional<trv::automation_error> raised(const std::function<void()>& call) {
    try {
        call();
    } catch (const trv::automation_error& e) {
        return e;
    }
    return std::nullopt;
}

// The numbering error id (number - 80040000h) that `call` raised; 0 when it
// raised none, -1 for an automation error outside the library's range.
inline long error_id(const std::function<void()>& call) {
    const auto e = raised(call);
    if (!e) return 0;
    const auto id = static_cast<long>(e->number()) - static_cast<long>(trv::vb_object_error);
    return id >= 101 && id <= 133 ? id : -1;
}

inline TMap27Address address(std::int16_t prefix, std::int16_t ident, std::uint8_t adesc = 0,
                             std::optional<std::string> extdata = std::nullopt) {
    TMap27Address a;
    a.PFIX = prefix;
    a.IDENT = ident;
    a.ADESC = adesc;
    a.EXTDATA = std::move(extdata);
    return a;
}

// A translator of each scheme, configured and with own numbers, on the
// module of the process.
template <typename Mpt1343, typename Corvane>
struct configured_translators {
    configured_translators(std::vector<TMpt1343FleetData> plan, TCorvane params)
        : fleets(std::move(plan)), corvane_params(params) {
        mpt.Configure(fleets);
        cvn.Configure(corvane_params);
        mpt.SetOwnFleetNumbers(own_numbers(5, 2, 2000, EFD_3, EFD_3));
        cvn.SetOwnFleetNumbers(own_numbers(3, 1602, 1672));
    }
    fleet_source fleets;
    corvane_source corvane_params;
    Mpt1343 mpt;
    Corvane cvn;
};

}  // namespace travnum::test
