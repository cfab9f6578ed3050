#pragma once
// Signal connections of the administration dialogs: nothing may cross the Qt
// event loop, so a failure that a handler did not expect is shown as a
// critical error.

#include "core/objects.h"
#include "core/texts.h"

#include <QAbstractButton>
#include <QObject>

#include <exception>
#include <utility>

namespace travdesk::admin {

template <class Sender, class Signal, class Handler>
void Guarded(IPrompt& prompt, Sender* sender, Signal signal, Handler handler) {
    QObject::connect(sender, signal, sender, [&prompt, handler = std::move(handler)](auto&&... args) {
        try {
            handler(std::forward<decltype(args)>(args)...);
        } catch (const std::exception& e) {
            prompt.ShowCriticalError(FailureDescription(e));
        }
    });
}

template <class Handler>
void OnClick(IPrompt& prompt, QAbstractButton* button, Handler handler) {
    Guarded(prompt, button, &QAbstractButton::clicked, [handler = std::move(handler)](bool) { handler(); });
}

}  // namespace travdesk::admin
