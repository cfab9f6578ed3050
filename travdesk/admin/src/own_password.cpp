/*
 * Dialog in which the signed-in user changes their own password, using three masked boxes for old,
 * new and verify. Change first compares the two new entries. It then passes the old and new text
 * to the workspace's new_password for the current user name, through PasswordText wrappers that
 * wipe the bytes afterwards. On success it reports through the optional status callback and hides.
 * The boxes are emptied on activation, on hide and after a failed change.
 */
#include "admin/own_password.h"

#include "admin_texts.h"
#include "core/texts.h"
#include "forms/guarded.h"
#include "forms/password_box.h"
#include "jet/engine.h"
#include "password_box.h"

#include <QGridLayout>
#include <QHBoxLayout>

namespace travdesk::admin {

namespace txt = admin_text;

namespace {

// Limit on the characters each of the three boxes accepts.
constexpr int kMaxPassword = 14;

QString Text(std::int32_t id) { return QString::fromStdString(LoadResString(id)); }

}  // namespace

frmPassword::frmPassword(IDbSession& session, IPrompt& prompt, StatusMessage sbrMessage, QWidget* parent)
    : trv::forms::dialog(parent), session_(session), prompt_(prompt), sbrMessage_(std::move(sbrMessage)) {
    setObjectName("frmPassword");
    setWindowTitle(Text(txt::password_caption));
    // Labels and initial texts are indexed in step with the three boxes: 0 is old, 1 is new, 2 is
    // verify.
    const std::array<std::int32_t, 3> labels{txt::old_password, txt::new_password, txt::verify_new_password};
    const std::array<std::int32_t, 3> initial{txt::password_box_0, txt::password_box_1, txt::password_box_2};
    auto* grid = new QGridLayout(this);
    for (std::size_t i = 0; i < txt.size(); ++i) {
        txt[i] = new QLineEdit(Text(initial[i]), this);
        txt[i]->setObjectName(QString("txt_%1").arg(i));
        trv::forms::show_as_password(*txt[i]);
        txt[i]->setMaxLength(kMaxPassword);
        txt[i]->setMinimumWidth(180);
        lbl[i] = new QLabel(Text(labels[i]), this);
        lbl[i]->setObjectName(QString("lbl_%1").arg(i));
        lbl[i]->setTextFormat(Qt::PlainText);
        lbl[i]->setBuddy(txt[i]);
        grid->addWidget(lbl[i], static_cast<int>(i), 0);
        grid->addWidget(txt[i], static_cast<int>(i), 1);
    }
    // The initial texts set in the loop are cleared at once, so the boxes open empty.
    EmptyBoxes();
    Command2 = new QPushButton(Text(txt::password_change), this);
    Command2->setObjectName("Command2");
    cmdCancel = new QPushButton(Text(txt::password_cancel), this);
    cmdCancel->setObjectName("cmdCancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command2);
    buttons->addWidget(cmdCancel);
    grid->addLayout(buttons, 3, 0, 1, 2);
    set_default_button(nullptr);
    set_cancel_button(cmdCancel);
    // Failures escaping either button's handler are shown as ordinary errors, not critical ones.
    const trv::failure_report report = [this](const std::string& d) { prompt_.ShowError(d); };
    trv::forms::connect_guarded(Command2, &QPushButton::clicked, this, [this] { Change(); }, report);
    trv::forms::connect_guarded(cmdCancel, &QPushButton::clicked, this, [this] { hide(); }, report);
}

void frmPassword::Unload() { hide(); }

void frmPassword::EmptyBoxes() {
    for (auto* box : txt) box->clear();
}

// Each activation starts clean with focus on the old password.
void frmPassword::on_activate() {
    EmptyBoxes();
    txt[0]->setFocus();
}

// Typed passwords never wait in a hidden dialog for its next showing.
void frmPassword::hideEvent(QHideEvent* event) {
    EmptyBoxes();
    trv::forms::dialog::hideEvent(event);
}

void frmPassword::Change() {
    // A mismatch clears only the two new boxes and keeps the old password that was typed.
    if (txt[1]->text() != txt[2]->text()) {
        txt[1]->clear();
        txt[2]->clear();
        prompt_.ShowError(LoadResString(txt::passwords_differ));
        txt[1]->setFocus();
        return;
    }
    try {
        auto* ws = session_.Ws();
        if (!ws) RaisePlatformError(kErrObjectNotSet);
        // The copies live only inside this try block and are wiped when it ends, including when
        // new_password throws.
        const PasswordText oldPassword(*txt[0]);
        const PasswordText newPassword(*txt[1]);
        ws->new_password(ws->user_name(), oldPassword.view(), newPassword.view());
    } catch (const std::exception& e) {
        // Any failure, whether a missing workspace or a rejected change, empties all three boxes
        // and returns focus to the old password.
        EmptyBoxes();
        prompt_.ShowError(FailureDescription(e));
        txt[0]->setFocus();
        return;
    }
    // The callback may be empty. Hiding runs hideEvent, which clears the boxes.
    if (sbrMessage_) sbrMessage_(LoadResString(txt::password_changed));
    hide();
}

}  // namespace travdesk::admin
