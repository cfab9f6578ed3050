#pragma once
// Signal connections of a window: an exception thrown by a slot must never
// cross the Qt event loop, so every slot runs through `attempt` and a failure
// goes to the report the window chose (its prompt, its status bar).

#include "automation/error.h"

#include <QObject>

#include <type_traits>
#include <utility>

namespace trv::forms {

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
                },
                report);
        },
        type);
}

}  // namespace trv::forms
