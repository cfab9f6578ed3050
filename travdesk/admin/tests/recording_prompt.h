#pragma once
// A prompt that records what it shows and answers as told, for the dialogs'
// tests.

#include "core/objects.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace travdesk::admin::test {

class RecordingPrompt : public IPrompt {
public:
    // Each shown text as "kind: text", in order.
    std::vector<std::string> shown;
    std::deque<bool> answers;            // confirmations in turn; No once they run out
    std::function<void()> whileShowing;  // runs inside each prompt, as its own event loop would

    bool Confirm(const std::string& s) override { return Ask("confirm", s); }
    bool CriticalConfirm(const std::string& s) override { return Ask("critical-confirm", s); }
    void ShowError(const std::string& s) override { Show("error", s); }
    void ShowCriticalError(const std::string& s) override { Show("critical-error", s); }
    void Inform(const std::string& s) override { Show("inform", s); }
    void SetCaption(const std::string&) override {}

    // The texts shown as one kind, in order.
    std::vector<std::string> Texts(const std::string& kind) const {
        std::vector<std::string> texts;
        const auto prefix = kind + ": ";
        for (const auto& s : shown)
            if (s.starts_with(prefix)) texts.push_back(s.substr(prefix.size()));
        return texts;
    }

private:
    bool Ask(const char* kind, const std::string& s) {
        Show(kind, s);
        if (answers.empty()) return false;
        const bool yes = answers.front();
        answers.pop_front();
        return yes;
    }
    void Show(const char* kind, const std::string& s) {
        shown.push_back(std::string(kind) + ": " + s);
        if (whileShowing) whileShowing();
    }
};

}  // namespace travdesk::admin::test
