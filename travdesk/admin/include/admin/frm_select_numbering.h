#pragma once
// Which subscriber numbering the whole site uses, chosen by an administrator.

#include "forms/dialog.h"

class QLabel;
class QPushButton;
class QRadioButton;

namespace travdesk {
class IPrompt;
}

namespace travdesk::admin {

class ISiteSettings;

class frmSelectNumbering : public trv::forms::dialog {
    Q_OBJECT
public:
    frmSelectNumbering(IPrompt& prompt, ISiteSettings& settings, QWidget* parent = nullptr);

private:
    void Set();

    IPrompt& prompt_;
    ISiteSettings& settings_;
    QLabel* lblCaution_;
    QRadioButton* optTravNumMPT1343_;
    QRadioButton* optTravNumCORVANE_;
    QPushButton* cmdSet_;
    QPushButton* cmdCancel_;
};

}  // namespace travdesk::admin
