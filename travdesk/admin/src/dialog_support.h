#pragma once
// Small pieces the directory dialogs share.

#include "core/modmain.h"
#include "core/objects.h"
#include "core/texts.h"

#include <QKeyEvent>
#include <QString>

#include "automation/error.h"
#include "forms/guarded.h"

#include <exception>
#include <string>

namespace trv::jet {
class database;
class workspace;
}  // namespace trv::jet

namespace travdesk::admin {

inline QString Q(const std::string& s) { return QString::fromStdString(s); }
inline QString Text(std::int32_t id) { return Q(LoadResString(id)); }

// The start-up state's session and prompt, which live from start-up to
// shut-down; "object not set" before.
IDbSession& SessionOf(const StartupState& state);
IPrompt& PromptOf(const StartupState& state);

// The logged-on session's database and workspace; "object not set" while
// nobody is logged on.
trv::jet::database& DbOf(IDbSession& session);
trv::jet::workspace& WsOf(IDbSession& session);

// Where the dialogs tell a failed command: the prompt's error message.
inline trv::failure_report ShownWith(IPrompt& prompt) {
    return [&prompt](const std::string& description) { prompt.ShowError(description); };
}

// A control with its object name, by which tests find it too.
template <class W>
W* Named(W* widget, const char* name) {
    widget->setObjectName(name);
    return widget;
}

// A key with no Shift, Ctrl or Alt (the keypad's flag does not count).
inline bool Plain(const QKeyEvent& e) { return (e.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier; }
inline bool IsEnter(const QKeyEvent& e) { return e.key() == Qt::Key_Return || e.key() == Qt::Key_Enter; }

// The list items' data: the tag (address id or status code) and the small icon key.
inline constexpr int kTagRole = Qt::UserRole;
inline constexpr int kIconKeyRole = Qt::UserRole + 1;

}  // namespace travdesk::admin
