/*
 * Runs a dialog for choosing the subscriber numbering scheme stored under one site setting key.
 * Each choice is a radio button whose object name is a fixed prefix followed by the value to
 * store. The constructor checks the button that matches the stored value. Set saves the suffix of
 * the checked button's name after a critical confirmation, accepts the dialog, and tells the user
 * to log on again.
 */
#include "admin/frm_select_numbering.h"

#include "admin/numbering_ports.h"
#include "core/objects.h"
#include "forms/guarded.h"
#include "admin_texts.h"
#include "numbering_forms.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace travdesk::admin {

namespace txt = admin_text;

namespace {

// A radio button child named with this prefix plus a suffix makes that suffix a value that can be
// stored; both the lookup and Set find buttons by name alone.
const QString kOptionPrefix = QStringLiteral("optTravNum");
const std::string kNumberingKey = "subscriber_numbering";

}  // namespace

frmSelectNumbering::frmSelectNumbering(IPrompt& prompt, ISiteSettings& settings, QWidget* parent)
    : trv::forms::dialog(parent),
      prompt_(prompt),
      settings_(settings),
      lblCaution_(new QLabel(this)),
      optTravNumMPT1343_(new QRadioButton(this)),
      optTravNumCORVANE_(new QRadioButton(this)),
      cmdSet_(new QPushButton(this)),
      cmdCancel_(new QPushButton(this)) {
    setObjectName("frmSelectNumbering");
    lblCaution_->setObjectName("lblCaution");
    optTravNumMPT1343_->setObjectName(kOptionPrefix + "MPT1343");
    optTravNumCORVANE_->setObjectName(kOptionPrefix + "CORVANE");
    cmdSet_->setObjectName("cmdSet");
    cmdCancel_->setObjectName("cmdCancel");

    setWindowTitle(QText(txt::select_caption));
    lblCaution_->setText(QText(txt::select_caution));
    lblCaution_->setTextFormat(Qt::PlainText);
    lblCaution_->setWordWrap(true);
    QFont bold = lblCaution_->font();
    bold.setBold(true);
    lblCaution_->setFont(bold);
    optTravNumMPT1343_->setText(QText(txt::select_mpt1343));
    optTravNumCORVANE_->setText(QText(txt::select_cvn));
    cmdSet_->setText(QText(txt::select_set));
    cmdCancel_->setText(QText(txt::select_cancel));
    // MPT1343 is checked by default, before the stored value is looked up below.
    optTravNumMPT1343_->setChecked(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblCaution_);
    layout->addWidget(optTravNumMPT1343_);
    layout->addWidget(optTravNumCORVANE_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSet_);
    buttons->addWidget(cmdCancel_);
    layout->addLayout(buttons);
    lblCaution_->setMinimumWidth(lblCaution_->fontMetrics().averageCharWidth() * 60);
    SetTabOrder({optTravNumMPT1343_, optTravNumCORVANE_, cmdSet_, cmdCancel_});
    set_default_button(cmdSet_);
    set_cancel_button(cmdCancel_);

    // A stored value without a button of its name keeps the designed choice.
    const auto stored = QString::fromStdString(settings_.Get(kNumberingKey, "MPT1343"));
    for (auto* option : findChildren<QRadioButton*>()) {
        // Names are compared case-insensitively. For example, a stored "corvane" checks
        // optTravNumCORVANE, and Set later stores it back as "CORVANE".
        if (option->objectName().compare(kOptionPrefix + stored, Qt::CaseInsensitive) == 0) {
            option->setChecked(true);
            break;
        }
    }

    const trv::failure_report report = [this](const std::string& d) { prompt_.ShowError(d); };
    trv::forms::connect_guarded(cmdSet_, &QPushButton::clicked, this, [this] { Set(); }, report);
    trv::forms::connect_guarded(cmdCancel_, &QPushButton::clicked, this, [this] { reject(); }, report);
}

void frmSelectNumbering::Set() {
    // Declining leaves the dialog open with the choice unchanged.
    if (!prompt_.CriticalConfirm(LoadResString(txt::confirm_numbering_change))) return;
    for (auto* option : findChildren<QRadioButton*>()) {
        const auto name = option->objectName();
        // Only the first checked button with the prefix counts, and a button named with the bare
        // prefix is skipped.
        if (!name.startsWith(kOptionPrefix) || !option->isChecked()) continue;
        const auto rest = name.mid(kOptionPrefix.size()).trimmed();
        if (rest.isEmpty()) continue;
        try {
            settings_.Save({{kNumberingKey, rest.toStdString()}});
        } catch (const std::exception& e) {
            prompt_.ShowError(FailureDescription(e));  // nothing saved: the choice stays to be set again
            return;
        }
        break;
    }
    // When no button qualifies, nothing is saved and the dialog is accepted as well.
    accept();
    prompt_.Inform(LoadResString(txt::log_on_again));
}

}  // namespace travdesk::admin
