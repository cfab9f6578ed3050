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
#ifdef TRV_HAVE_MAIN_WINDOW
    travdesk::console::DispatcherHost host;
#else
    travdesk::ConsoleStartupHost host;
#endif
    if (!travdesk::modMain::Main(host)) return 1;
    if (!travdesk::modMain::winMain) {  // nothing of its own to show yet
        travdesk::modMain::UnloadAll();
        return 0;
    }
#ifdef TRV_HAVE_MAIN_WINDOW
    travdesk::console::CloseOnTermination(*host.MainWindow());
#endif
    return QApplication::exec();
}
