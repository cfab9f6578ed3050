/*
 * Shows a read-only dialog with a fixed-width text view of the radio's own fleet numbers.
 * DiagnosticsText formats the fields into the diagnostics resource message, DisplayDiags replaces
 * the shown text with that result, and the Hide button only hides the dialog, so it can be filled
 * and shown again.
 */
#include "admin/frm_num_info_diagnostics.h"

#include "admin_texts.h"
#include "numbering_forms.h"
#include "core/format.h"
#include "core/texts.h"
#include "forms/guarded.h"
#include "travnum/addressing.h"

#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace travdesk::admin {

namespace txt = admin_text;

// The argument order must match the placeholders in the diagnostics text. The two digit fields are
// cast to std::int32_t before formatting.
std::string DiagnosticsText(const travnum::TOwnFleetNumbers& t) {
    return FormatMsg(LoadResString(txt::diagnostics), {t.PFIX, t.IDENT, t.IND_BI, t.IND_MI,
                                                         static_cast<std::int32_t>(t.IND_DIGITS), t.GRP_BI,
                                                         t.GRP_MI, static_cast<std::int32_t>(t.GRP_DIGITS)});
}

frmNumInfoDiagnostics::frmNumInfoDiagnostics(QWidget* parent)
    : trv::forms::dialog(parent), txtDiags_(new QPlainTextEdit(this)), cmdHide_(new QPushButton(this)) {
    setObjectName("frmNumInfoDiagnostics");
    txtDiags_->setObjectName("txtDiags");
    cmdHide_->setObjectName("cmdHide");
    setWindowTitle(QText(txt::diagnostics_caption));
    cmdHide_->setText(QText(txt::hide));

    txtDiags_->setReadOnly(true);
    txtDiags_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    txtDiags_->setBackgroundRole(QPalette::Window);
    txtDiags_->viewport()->setBackgroundRole(QPalette::Window);
    txtDiags_->setLineWrapMode(QPlainTextEdit::NoWrap);
    const QFontMetrics metrics(txtDiags_->font());
    auto* layout = new QVBoxLayout(this);
    const auto margins = layout->contentsMargins();
    // The view is at least as wide as 24 'M' characters, or as the caption's width minus the
    // layout margins if that is larger, and nine lines tall.
    const int captionRoom = trv::forms::caption_width(*this) - margins.left() - margins.right();
    txtDiags_->setMinimumSize(std::max(metrics.horizontalAdvance(QString(24, 'M')), captionRoom),
                              metrics.lineSpacing() * 9);

    layout->addWidget(txtDiags_);
    layout->addWidget(cmdHide_, 0, Qt::AlignRight);
    set_default_button(cmdHide_);
    set_cancel_button(cmdHide_);
    // Hiding keeps the dialog and its text for a later DisplayDiags; no failure report is given.
    trv::forms::connect_guarded(cmdHide_, &QPushButton::clicked, this, [this] { hide(); }, {});
}

void frmNumInfoDiagnostics::DisplayDiags(const travnum::TOwnFleetNumbers& tDiags) {
    txtDiags_->setPlainText(QString::fromStdString(DiagnosticsText(tDiags)));
}

}  // namespace travdesk::admin
