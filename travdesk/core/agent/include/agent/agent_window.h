#pragma once
// The call window on screen: a small fixed dialog with the other party, the
// operation's progress log, press-to-talk and the answer/hang-up and close
// buttons. It shows what the call window's logic tells it and reports the
// operator's presses back; the operator cannot close it.

#include "agent/frm_map27_agent.h"
#include "automation/error.h"
#include "forms/dialog.h"

class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace travdesk {

class Map27AgentWindow : public trv::forms::dialog, public IAgentWindow {
    Q_OBJECT
public:
    Map27AgentWindow();
    ~Map27AgentWindow() override;

    // The logic the presses go to; none before it exists or once it is gone.
    void SetAgent(frmMap27Agent* agent) noexcept { agent_ = agent; }

    void ShowModeless() override;
    void Hide() override;
    bool IsVisible() const override;
    void BringToFront() override;
    void SetCaption(const std::string& text) override;
    void SetParty(const std::string& line) override;
    void SetLog(const std::string& text) override;
    void SetAnswerCaption(const std::string& text) override;
    void SetAnswerEnabled(bool enabled) override;
    void SetPttCaption(const std::string& text) override;
    void SetPttShown(bool shown) override;
    void MessageBeep() override;

    QPushButton* cmdPTT() const noexcept { return cmdPTT_; }
    QPushButton* cmdAnswerHungup() const noexcept { return cmdAnswerHungup_; }
    QPushButton* cmdClose() const noexcept { return cmdClose_; }
    QListWidget* lsParty() const noexcept { return lsParty_; }
    QPlainTextEdit* txtLog() const noexcept { return txtLog_; }

protected:
    void on_activate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    template <class Action>
    void Tell(Action&& action) noexcept;
    trv::failure_report Report();

    frmMap27Agent* agent_ = nullptr;
    QListWidget* lsParty_;
    QPlainTextEdit* txtLog_;
    QPushButton* cmdPTT_;
    QPushButton* cmdAnswerHungup_;
    QPushButton* cmdClose_;
};

}  // namespace travdesk
