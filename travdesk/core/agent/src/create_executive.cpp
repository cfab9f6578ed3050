/*
 * PostToQt queues each turn onto the context object's thread through a queued invokeMethod, paced
 * by sliced_poster. CreateMap27Executive keeps a raw pointer to the window because ownership moves
 * into the executive; it uses that pointer to attach the window to the agent the executive
 * creates.
 */
#include "agent/create_executive.h"

#include "agent/agent_window.h"

#include <QMetaObject>

namespace travdesk {

trv::post_function PostToQt(QObject* context, std::chrono::microseconds slice, trv::time_source now) {
    return trv::sliced_poster(
        [context](trv::ui_task turn) { QMetaObject::invokeMethod(context, std::move(turn), Qt::QueuedConnection); },
        slice, std::move(now));
}

std::unique_ptr<Map27Executive> CreateMap27Executive(StartupState& state, std::unique_ptr<IMap27Control> control,
                                                     TranslatorFactory translators) {
    auto window = std::make_unique<Map27AgentWindow>();
    auto* shown = window.get();
    auto exec = std::make_unique<Map27Executive>(state, std::move(control), std::move(window), std::move(translators));
    shown->SetAgent(&exec->CallWindow());
    return exec;
}

}  // namespace travdesk
