#pragma once
// What the directory dialogs ask of the main window and of the radio
// executive. The console plugs in the real ones; tests plug in their own.

#include <functional>
#include <optional>
#include <string>

namespace travdesk::admin {

class IMainWindowCalls {
public:
    virtual ~IMainWindowCalls() = default;
    virtual void ReloadGrps(const std::string& search) = 0;                 // talkgroup tree
    virtual void ReloadInds(const std::optional<std::string>& search) = 0;  // individuals list
    virtual void LoadStati() = 0;  // the send panel's status list and the status texts
};

// An address as typed, in the canonical text of the numbering in use (the
// executive's MakeFullAddress); throws the translator's error when the
// address can't be translated.
using FullAddressMaker = std::function<std::string(const std::string& strRawAddr)>;

}  // namespace travdesk::admin
