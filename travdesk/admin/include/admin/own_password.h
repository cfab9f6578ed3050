#pragma once
// The logged-on operator's change of the own password.

#include "core/objects.h"
#include "forms/dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <array>
#include <functional>
#include <string>

namespace travdesk::admin {

// The main window's status-bar message.
using StatusMessage = std::function<void(const std::string&)>;

class frmPassword : public trv::forms::dialog, public IForm {
    Q_OBJECT
public:
    frmPassword(IDbSession& session, IPrompt& prompt, StatusMessage sbrMessage, QWidget* parent = nullptr);

    void Unload() override;

    std::array<QLineEdit*, 3> txt;  // 0 the old password, 1 the new one, 2 the new one again
    std::array<QLabel*, 3> lbl;
    QPushButton* Command2;
    QPushButton* cmdCancel;

protected:
    void on_activate() override;
    void hideEvent(QHideEvent* event) override;

private:
    void Change();
    void EmptyBoxes();

    IDbSession& session_;
    IPrompt& prompt_;
    StatusMessage sbrMessage_;
};

}  // namespace travdesk::admin
