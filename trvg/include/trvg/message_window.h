#pragma once
// The modal message window of the prompts: an icon on a dark band, the text
// (scrolling when it does not fit; the window keeps its size) and up to three
// buttons in fixed slots.

#include "forms/dialog.h"
#include "trvg/captions.h"

#include <QString>
#include <array>
#include <string>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace trvg {

class winMessageWindow : public trv::forms::dialog {
    Q_OBJECT
public:
    // Runs the window's load step: layout, centring, empty caption.
    explicit winMessageWindow(const button_captions& captions, QWidget* parent = nullptr);

    void setClass(int nClass);
    void setButtons(int nButtons, int nDef);
    // Slot nIndex 1 to 3; any other slot does nothing.
    void makeButton(int nIndex, const QString& strText, const QString& strTag, bool fDef, bool fCancel);
    void setPrompt(const std::string& strPrompt);

    // The tag of the button that closed the window; empty until one is clicked.
    QString strClickedButton;

    QPlainTextEdit* txtPrompt() const noexcept { return txtPrompt_; }
    QPushButton* cmdButton(int index) const { return cmdButton_.at(static_cast<std::size_t>(index)); }
    QLabel* ReasonIcon(int index) const { return ReasonIcon_.at(static_cast<std::size_t>(index)); }

protected:
    void on_activate() override;

private:
    void build_layout();
    void on_button_clicked(QPushButton* button);

    const button_captions& captions_;
    QWidget* Shape1_ = nullptr;
    std::array<QLabel*, 4> ReasonIcon_{};
    QPlainTextEdit* txtPrompt_ = nullptr;
    std::array<QPushButton*, 3> cmdButton_{};
};

}  // namespace trvg
