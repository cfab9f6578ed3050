// The dispatcher console.
#include "app/console_host.h"
#include "core/modmain.h"
#include "forms/qt_texts.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromStdString(travdesk::modMain::AppTitle));
    QApplication::setApplicationVersion(QStringLiteral(TRV_VERSION));
    // The file chooser of the first logon and the text boxes' menus are Qt's own.
    const auto qtTexts = trv::forms::use_qt_texts_of_user();
    travdesk::StartupState state;
    travdesk::app::ConsoleHost host(state);
    travdesk::app::CloseOnTermination closing([&host] { return host.MainWindow(); });
    if (!travdesk::modMain::Main(host, state)) return 1;
    closing.MainLoopStarts();
    return QApplication::exec();
}
