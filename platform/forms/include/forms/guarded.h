#pragma once
// Signal connections of a window: an exception thrown by a slot must never
// cross the Qt event loop, so every slot runs through `attempt` and a failure
// goes to the report the window chose (its prompt, its status bar).

#include "automation/error.h"

#include <QObject>

#include <type_traits>
#include <utility>

namespace trv::forms {

// A slot taking only some of the signal's arguments would be skipped without
// a word; the build refuses it instead.
template <class Slot, class... Args>
inline constexpr bool takes_signal_or_nothing = std::is_invocable_v<Slot&, Args...> || std::is_invocable_v<Slot&>;

// Connects `slot` (taking the signal's arguments or none) to `signal` of
// `sender` for as long as `context` lives.
template <class Sender, class Signal, class Slot>
QMetaObject::Connection connect_guarded(Sender* sender, Signal signal, const QObject* context, Slot slot,
                                        failure_report report, Qt::ConnectionType type = Qt::AutoConnection) {
    return QObject::connect(
        sender, signal, context,
        [slot = std::move(slot), report = std::move(report)](const auto&... args) mutable -> void {
            attempt(
                [&] {
                    if constexpr (std::is_invocable_v<Slot&, decltype(args)...>) slot(args...);
                    else if constexpr (std::is_invocable_v<Slot&>) slot();
                    else static_assert(takes_signal_or_nothing<Slot, decltype(args)...>,
                                       "the slot must take all of the signal's arguments or none");
                },
                report);
        },
        type);
}

}  // namespace trv::forms
