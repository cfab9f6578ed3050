// The dispatcher console.
#include "core/console_host.h"
#include "core/modmain.h"

#ifdef TRV_HAVE_MAIN_WINDOW
#include "console/dispatcher_host.h"
#endif

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromStdString(travdesk::modMain::AppTitle));
    QApplication::setApplicationVersion(QStringLiteral(TRV_VERSION));
    // The host is built on the same state that Main fills, so both work on one start-up record.
    travdesk::StartupState state;
#ifdef TRV_HAVE_MAIN_WINDOW
    travdesk::console::DispatcherHost host(state);
#else
    travdesk::ConsoleStartupHost host(state);
#endif
    // A failed start-up exits with code 1 without entering the Qt event loop.
    if (!travdesk::modMain::Main(host, state)) return 1;
    if (!state.winMain) {  // nothing of its own to show yet
        // With no main window the event loop is skipped, so the loaded libraries are unloaded here
        // before the program exits with 0.
        travdesk::modMain::UnloadAll(state);
        return 0;
    }
#ifdef TRV_HAVE_MAIN_WINDOW
    travdesk::console::CloseOnTermination(*host.MainWindow());
#endif
    return QApplication::exec();
}
