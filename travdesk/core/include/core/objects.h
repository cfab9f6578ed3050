#pragma once
// What the core needs of the process-wide objects that it creates at start-up
// and releases at shut-down. The libraries' real objects are plugged in behind
// these by the console's start-up factory; tests plug in fakes.

#include <string>

namespace trv::jet {
class database;
class workspace;
}  // namespace trv::jet

namespace travdesk {

// The window-helper object; the core only keeps it alive.
class IGuiAid {
public:
    virtual ~IGuiAid() = default;
};

// The program's one message window object.
class IPrompt {
public:
    virtual ~IPrompt() = default;
    virtual bool Confirm(const std::string& strPrompt) = 0;          // true: Yes
    virtual bool CriticalConfirm(const std::string& strPrompt) = 0;  // true: Yes
    virtual void ShowError(const std::string& strPrompt) = 0;
    virtual void ShowCriticalError(const std::string& strPrompt) = 0;
    virtual void Inform(const std::string& strPrompt) = 0;
    virtual void SetCaption(const std::string& theCaption) = 0;
};

// The logon session: its names, the logon and logout of the main window,
// and the logged-on user's workspace and open database (null while nobody
// is logged on).
class IDbSession {
public:
    virtual ~IDbSession() = default;
    virtual void SetAppName(const std::string& name) = 0;
    virtual void SetSessionName(const std::string& name) = 0;
    virtual void LogonGui(bool fRecallUser, bool fAllowExclusive) = 0;
    virtual void Logout() = 0;
    virtual bool IsMemberOf(const std::string& strGroup) = 0;
    virtual trv::jet::workspace* Ws() = 0;
    virtual trv::jet::database* Db() = 0;
};

// The radio executive as far as start-up and shut-down use it.
class IMap27Executive {
public:
    virtual ~IMap27Executive() = default;
    virtual void SetAppName(const std::string& name) = 0;
    virtual void Disconnect() = 0;
};

// A form that lives from start-up to shut-down (the settings dialog).
class IForm {
public:
    virtual ~IForm() = default;
    virtual void Unload() = 0;
};

}  // namespace travdesk
