// The dispatcher console.
#include "app/console_host.h"
#include "core/modmain.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromStdString(travdesk::modMain::AppTitle));
    QApplication::setApplicationVersion(QStringLiteral(TRV_VERSION));
    travdesk::StartupState state;
    travdesk::app::ConsoleHost host(state);
    if (!travdesk::modMain::Main(host, state)) return 1;
    travdesk::app::CloseOnTermination(*host.MainWindow());
    return QApplication::exec();
}
