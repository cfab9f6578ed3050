#pragma once
// CVN numbering: the idents 2 to 8001 of a prefix cut into ten partitions of
// 800, the lowest FPP holding one large fleet each, the highest MEP holding
// mini fleets, the rest small fleets.

#include "translator_state.h"

namespace travnum {

class CCorvaneTranslator final : public translator_state {
public:
    explicit CCorvaneTranslator(library_module& module = the_module()) : translator_state(module) {}

    std::string NumberingClass() const override { return "CORVANE"; }
    std::string NumberingName() const override { return module_.text(text_id::cvn_name); }
    void Configure(trv::automation_object& ConfigSource) override;
    void TranslateIntoMap27(std::string_view strAddressString, TMap27Address& tResult) override;
    void TranslateFromMap27(const TMap27Address& tAddress, std::string& strResult) override;

    bool IsLargeFleetIdent(wide_ident id) const;
    bool IsSmallFleetIdent(wide_ident id) const;
    bool IsMiniFleetIdent(wide_ident id) const;

private:
    void check_partitions();
    void translate_short_number(std::string_view s, TMap27Address& tResult);
    void ParsePartitionedNumber(std::string_view s, TMap27Address& tResult);
    wide_ident PartitionDigitsToIdent(int f, std::int32_t m);
    std::string FormatPartitionedNumber(const TMap27Address& a);
    std::string prefix_part(std::int16_t prefix) const;

    TCorvane corvane_{};
};

}  // namespace travnum
