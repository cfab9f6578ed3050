/*
 * Offers the confirm, error and information calls of the prompt object, each as a fixed class,
 * button set and default passed to ShowPrompt. ShowPrompt builds a fresh message window per call
 * with the process-wide captions and the stored caption as title. It runs the window modally and
 * maps the closing button's tag to a result.
 */
#include "trvg/prompt.h"

#include "library.h"
#include "trvg/button_sets.h"
#include "trvg/message_window.h"

namespace trvg {

Prompt::Prompt() { library_start(); }

bool Prompt::Confirm(const std::string& strPrompt)
{
    // default_first makes Yes, first in the yes_no list, the default.
    return ShowPrompt(strPrompt, class_question, buttons_yes_no, default_first) == result_yes;
}

bool Prompt::CriticalConfirm(const std::string& strPrompt)
{
    // default_second selects No, the second listed button, in slot 3.
    return ShowPrompt(strPrompt, class_question, buttons_yes_no, default_second) == result_yes;
}

void Prompt::ShowError(const std::string& strPrompt)
{
    ShowPrompt(strPrompt, class_warning, buttons_ok, default_first);
}

void Prompt::ShowCriticalError(const std::string& strPrompt)
{
    ShowPrompt(strPrompt, class_stop, buttons_ok, default_first);
}

void Prompt::Inform(const std::string& strPrompt)
{
    ShowPrompt(strPrompt, class_information, buttons_ok, default_first);
}

void Prompt::SetCaption(const std::string& theCaption) { caption_ = theCaption; }

std::optional<int> Prompt::ShowPrompt(const std::string& strPrompt, int nClass, int nButtons, int nDef)
{
    // A new window per call, so nothing from an earlier prompt carries over except the caption.
    winMessageWindow window(module_captions());
    window.setWindowTitle(QString::fromStdString(caption_));
    window.setClass(nClass);
    window.setButtons(nButtons, nDef);
    window.setPrompt(strPrompt);
    window.exec();
    // An empty tag, as when the window is closed without a button, gives no result, and the
    // Confirm calls then return false.
    return result_of_tag(window.strClickedButton.toStdString());
}

}  // namespace trvg
