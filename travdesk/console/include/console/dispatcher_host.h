#pragma once
// The console's start-up host with its own windows: the database session of
// the session library and the main window.

#include "console/database_store.h"
#include "console/ports.h"
#include "console/win_main.h"
#include "core/console_host.h"

#include <memory>

namespace travdesk::console {

class DispatcherHost : public ConsoleStartupHost {
public:
    DispatcherHost();
    ~DispatcherHost() override;

    std::unique_ptr<IDbSession> CreateDbSession() override;
#ifdef TRV_HAVE_RADIO_CONTROL
    std::unique_ptr<IMap27Executive> CreateMap27Executive() override;
#endif
    IMainWindow* LoadAndShowMainWindow() override;

    winMain* MainWindow() noexcept { return window_.get(); }

private:
    std::unique_ptr<DatabaseStore> store_;
    std::unique_ptr<IRadioPort> radio_;
    std::unique_ptr<winMain> window_;
};

// Closes the main window without a question on SIGTERM and when the desktop
// session ends. Install once the window exists.
void CloseOnTermination(winMain& window);

}  // namespace travdesk::console
