#pragma once
// The prompt object: asks the operator to confirm and shows errors and
// information, always in the library's modal message window. While the window
// is open the UI thread's event loop keeps running, so radio events are handled.

#include <optional>
#include <string>

namespace trvg {

class Prompt {
public:
    Prompt();  // the first object of the library runs its start procedure

    // True only when Yes was pressed (Yes is the default).
    bool Confirm(const std::string& strPrompt);
    // True only when Yes was pressed (No is the default).
    bool CriticalConfirm(const std::string& strPrompt);
    void ShowError(const std::string& strPrompt);
    void ShowCriticalError(const std::string& strPrompt);
    void Inform(const std::string& strPrompt);
    // The caption of every later window.
    void SetCaption(const std::string& theCaption);

    // Shows one window (button_sets.h codes) and returns the result of the
    // button that closed it, or none.
    std::optional<int> ShowPrompt(const std::string& strPrompt, int nClass, int nButtons, int nDef);

private:
    std::string caption_;
};

}  // namespace trvg
