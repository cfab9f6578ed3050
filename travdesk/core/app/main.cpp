// The dispatcher console.
#include "core/console_host.h"
#include "core/modmain.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromStdString(travdesk::modMain::AppTitle));
    travdesk::ConsoleStartupHost host;
    if (!travdesk::modMain::Main(host)) return 1;
    if (!travdesk::modMain::winMain) {  // nothing of its own to show yet
        travdesk::modMain::UnloadAll();
        return 0;
    }
    return QApplication::exec();
}
