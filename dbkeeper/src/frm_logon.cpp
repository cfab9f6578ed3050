/*
 * Builds the logon dialog. It creates the controls as children, takes their texts from the
 * library's string table, sets their sizes in twips and centres the dialog. Each button handler
 * records which button closed the dialog and hides it. The checkbox handler keeps exclusive_ in
 * step with the box, and on_activate moves the focus to the password when a name is already filled
 * in.
 */
#include "dbkeeper/frm_logon.h"

#include <QStyle>

#include "forms/center.h"
#include "forms/guarded.h"
#include "forms/password_box.h"
#include "forms/twips.h"
#include "texts.h"

namespace trv::dbkeeper {
namespace {

// Converts a string-table text from UTF-8 for the widgets.
QString qtext(text_id id) { return QString::fromStdString(text(id)); }

}  // namespace

frmLogon::frmLogon(QWidget* parent)
    : forms::dialog(parent, forms::fixed_title_only),
      lblName(new QLabel(this)),
      txtUser(new QLineEdit(this)),
      lblPassword(new QLabel(this)),
      txtPass(new QLineEdit(this)),
      chkExclusive(new QCheckBox(this)),
      cmdLogon(new QPushButton(this)),
      cmdClose(new QPushButton(this)) {
    setObjectName("frmLogon");
    lblName->setObjectName("lblName");
    txtUser->setObjectName("txtUser");
    lblPassword->setObjectName("lblPassword");
    txtPass->setObjectName("txtPass");
    chkExclusive->setObjectName("chkExclusive");
    cmdLogon->setObjectName("cmdLogon");
    cmdClose->setObjectName("cmdClose");

    // LogonGui replaces this title through caption() whenever AppName is not empty.
    setWindowTitle("Logon");
    lblName->setText(qtext(txt_name_label));
    lblPassword->setText(qtext(txt_password_label));
    chkExclusive->setText(qtext(txt_exclusive));
    cmdLogon->setText(qtext(txt_logon_button));
    cmdClose->setText(qtext(txt_cancel_button));
    // The buddy receives the focus when the label's mnemonic is used.
    lblName->setBuddy(txtUser);
    lblPassword->setBuddy(txtPass);
    for (auto* label : {lblName, lblPassword}) {
        // Plain text keeps a table text that contains markup characters from being rendered as
        // rich text.
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    forms::show_as_password(*txtPass);
    set_default_button(cmdLogon);
    set_cancel_button(cmdClose);

    // The session reports what the logon comes to; the dialog's own steps only
    // answer, so a failure in one has nobody to be told to.
    using forms::connect_guarded;
    // Only a change of state reaches exclusive_; the box starts unchecked, which matches the
    // flag's initial false.
    connect_guarded(chkExclusive, &QCheckBox::toggled, this, [this](bool on) { exclusive_ = on; }, {});
    connect_guarded(cmdLogon, &QPushButton::clicked, this, [this] {
        result_ = true;
        hide();
    }, {});
    connect_guarded(cmdClose, &QPushButton::clicked, this, [this] {
        result_ = false;
        hide();
    }, {});
    place_controls();
    forms::center_on_screen(*this);
}

void frmLogon::place_controls() {
    // Sizes are in twips: 4800 by 1515 for the dialog, and each rectangle below is left, top,
    // width and height.
    forms::resize_twips(*this, 4800, 1515);
    auto* icon = new QLabel(this);
    icon->setObjectName("imgIcon");
    forms::set_geometry_twips(*icon, {0, 120, 480, 480});
    icon->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(icon->size()));
    forms::set_geometry_twips(*lblName, {360, 120, 1275, 195});
    forms::set_geometry_twips(*txtUser, {1680, 60, 3015, 285});
    forms::set_geometry_twips(*lblPassword, {420, 420, 1215, 195});
    forms::set_geometry_twips(*txtPass, {1680, 360, 3015, 285});
    forms::set_geometry_twips(*chkExclusive, {1680, 660, 3015, 255});
    forms::set_geometry_twips(*cmdLogon, {1680, 1020, 1575, 375});
    forms::set_geometry_twips(*cmdClose, {3360, 1020, 1335, 375});
}

// Hiding and disabling the box does not clear exclusive_; the session also ANDs the answer with
// its own permission.
void frmLogon::AllowExclusive(bool allowed) {
    chkExclusive->setEnabled(allowed);
    chkExclusive->setVisible(allowed);
}

// Runs on activation, so a recalled user name sends the operator straight to the password.
void frmLogon::on_activate() {
    if (!txtUser->text().isEmpty()) txtPass->setFocus();
}

}  // namespace trv::dbkeeper
