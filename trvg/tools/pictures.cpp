// Saves a picture of each kind of prompt (a grab of the message window) into
// the folder named by the first argument.
#include "trvg/message_window.h"
#include "trvg/prompt.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTimer>
#include <cstdio>
#include <functional>

namespace {

// A failed save is only reported on stderr, and the run goes on to the next picture.
void save(QWidget& w, const QString& file)
{
    if (!w.grab().save(file))
        std::fprintf(stderr, "cannot save %s\n", qPrintable(file));
}

void grab_and_close(const QString& file)
{
    // A short wait, so the window has laid itself out (its scroll bar
    // included) before the grab.
    QTimer::singleShot(200, qApp, [file] {
        auto* w = qobject_cast<trvg::winMessageWindow*>(QApplication::activeModalWidget());
        if (w == nullptr)
            return;
        save(*w, file);
        // A text that does not fit: the end of it too, scrolled down.
        if (auto* bar = w->txtPrompt()->verticalScrollBar(); bar->isVisible()) {
            bar->setValue(bar->maximum());
            // For example, prompt-error-long.png becomes prompt-error-long-end.png.
            save(*w, QString(file).replace(".png", "-end.png"));
        }
        // Clicking the default, or hiding when there is none, ends the modal loop so show()
        // returns and the next kind can start.
        w->default_button() != nullptr ? w->default_button()->click() : w->hide();
    });
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Without an argument, pictures go to the current folder.
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    trvg::Prompt prompt;
    prompt.SetCaption("Radio dispatcher");

    const std::string long_error =
        "Error: 3024. Can't open the database: the database engine could not find the file "
        "'/srv/travanto/dispatch.mdb'. Make sure the path and file name are correct, that the "
        "file server is reachable and that you have the right to read and write the folder. "
        "The operation was not carried out; nothing was changed.";

    // Each name becomes the file name prompt-<name>.png. The ShowPrompt numbers are passed as they
    // stand.
    const std::pair<const char*, std::function<void()>> kinds[] = {
        {"error-long", [&] { prompt.ShowError(long_error); }},
        {"confirm", [&] { prompt.Confirm("Are you sure you want to exit the radio dispatcher?"); }},
        {"critical-confirm", [&] { prompt.CriticalConfirm("Delete the selected talkgroup and all its members?"); }},
        {"error", [&] { prompt.ShowError("Message was not sent. Please try again."); }},
        {"critical-error", [&] { prompt.ShowCriticalError("Error: #01. Can't initialize: DbSession."); }},
        {"inform", [&] { prompt.Inform("The radio is registered on the network."); }},
        {"retry-cancel", [&] { prompt.ShowPrompt("Can't read or update user profile. Retry?", 48, 5, 0); }},
        {"abort-retry-ignore", [&] { prompt.ShowPrompt("The radio does not answer.", 16, 2, 256); }},
        {"yes-no-cancel", [&] { prompt.ShowPrompt("Save the changes?", 32, 3, 0); }},
        {"ok-cancel", [&] { prompt.ShowPrompt("The settings take effect at the next logon.", 64, 1, 256); }},
    };
    for (const auto& [name, show] : kinds) {
        // The grab must be armed before show(), which does not return until the window is closed.
        grab_and_close(folder.filePath(QString("prompt-%1.png").arg(name)));
        show();
    }
    // app.exec() is never called; the prompts' own modal loops process all the events.
    return 0;
}
