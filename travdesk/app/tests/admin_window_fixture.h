#pragma once
// An administrator logged on in the main window over the real console
// database, the session and the radio idle, the program's administration
// windows behind the Admin menu.

#include "app/admin_windows.h"
#include "console/database_store.h"
#include "core_testing/console_db_fixture.h"
#include "idle_ports.h"

#include <functional>
#include <memory>
#include <utility>

namespace travdesk::test {

class AdminWindowsTest : public ConsoleDbTest {
protected:
    // The window asks with `windowPrompt` (the recording prompt when none) and
    // runs `unloadAll` as the core's shut-down.
    explicit AdminWindowsTest(std::unique_ptr<IPrompt> windowPrompt = nullptr, std::function<void()> unloadAll = [] {})
        : windowPrompt_(std::move(windowPrompt)), store(startup, [this] { return &Db(); }), admin(startup) {
        Session().admin = true;
        console::WinMainDeps deps;
        deps.state = &startup;
        deps.prompt = windowPrompt_ ? windowPrompt_.get() : &Prompt();
        deps.session = &sessionPort;
        deps.radio = &radio;
        deps.store = &store;
        deps.directory = &store;
        deps.admin = &admin;
        deps.beep = [] {};
        deps.unloadAll = std::move(unloadAll);
        window = std::make_unique<console::winMain>(std::move(deps));
        admin.SetMainWindow(*window);
        window->Load();
        window->LogonCommand();
    }

    std::unique_ptr<IPrompt> windowPrompt_;
    console::IdleSession sessionPort;  // an administrator
    console::IdleRadio radio{"", ""};
    console::DatabaseStore store;
    app::AdminWindows admin;
    std::unique_ptr<console::winMain> window;
};

}  // namespace travdesk::test
