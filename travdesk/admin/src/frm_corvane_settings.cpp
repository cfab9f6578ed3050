/*
 * Edits three site settings: a model choice and two partition values, FPP and MEP, and it shows
 * fleet counts for the current partition. Stored values are read when the dialog is built. The two
 * sliders are coupled, so a change to one may move the other through AfterFppChange or
 * AfterMepChange, and every change refreshes the counts. Save refuses to proceed with no model
 * selected. It writes all three keys in one call, closes the dialog and reloads numbering on the
 * radio. Notes about stored values that couldn't be shown are queued and shown once the dialog
 * activates.
 */
#include "admin/frm_corvane_settings.h"

#include "admin/numbering_ports.h"
#include "core/format.h"
#include "core/objects.h"
#include "forms/center.h"
#include "forms/guarded.h"
#include "forms/twips.h"
#include "admin_texts.h"
#include "numbering_forms.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

namespace travdesk::admin {

namespace txt = admin_text;

namespace {

const std::string kModelKey = "CVN_MODEL";
const std::string kFppKey = "CVN_FPP";
const std::string kMepKey = "CVN_MEP";
// There are four model entries, 0 to 3, and each item's data equals its index.
constexpr int kModels = 4;

}  // namespace

frmCorvaneSettings::frmCorvaneSettings(IPrompt& prompt, ISiteSettings& settings, INumberingRadio& radio,
                                       QWidget* parent)
    : trv::forms::dialog(parent),
      prompt_(prompt),
      settings_(settings),
      radio_(radio),
      label1_(new QLabel(this)),
      cmbModel_(new QComboBox(this)),
      label2_(new QLabel(this)),
      sldFPP_(new QSlider(Qt::Horizontal, this)),
      lblFPPVal_(new QLabel(this)),
      label3_(new QLabel(this)),
      sldMEP_(new QSlider(Qt::Horizontal, this)),
      lblMEPVal_(new QLabel(this)),
      txtStat_(new QPlainTextEdit(this)),
      cmdSave_(new QPushButton(this)),
      cmdCancel_(new QPushButton(this)) {
    setObjectName("frmCorvaneSettings");
    label1_->setObjectName("Label1");
    cmbModel_->setObjectName("cmbModel");
    label2_->setObjectName("Label2");
    sldFPP_->setObjectName("sldFPP");
    lblFPPVal_->setObjectName("lblFPPVal");
    label3_->setObjectName("Label3");
    sldMEP_->setObjectName("sldMEP");
    lblMEPVal_->setObjectName("lblMEPVal");
    txtStat_->setObjectName("txtStat");
    cmdSave_->setObjectName("cmdSave");
    cmdCancel_->setObjectName("cmdCancel");

    QFont font("Arial");
    font.setPointSizeF(8.25);
    setFont(font);
    setWindowTitle(QText(txt::cvn_caption));
    cmdSave_->setText(QText(txt::cvn_save));
    cmdCancel_->setText(QText(txt::cvn_cancel));
    label1_->setText(QText(txt::cvn_model));
    label2_->setText(QText(txt::cvn_fpp));
    label3_->setText(QText(txt::cvn_mep));
    label1_->setBuddy(cmbModel_);
    label2_->setBuddy(sldFPP_);
    label3_->setBuddy(sldMEP_);
    // Save stores the item data, not the visible text.
    for (int model = 0; model < kModels; ++model) cmbModel_->addItem(QText(txt::cvn_model_first + model), model);
    for (auto* label : {label1_, label2_, label3_}) label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (auto* value : {lblFPPVal_, lblMEPVal_}) {
        value->setAlignment(Qt::AlignCenter);
        value->setFrameShape(QFrame::Box);
    }
    for (auto* slider : {sldFPP_, sldMEP_}) {
        // Both sliders cover 0 to kCvnPartitions, and every key step or page step moves them by
        // exactly one.
        slider->setRange(0, kCvnPartitions);
        slider->setSingleStep(1);
        slider->setPageStep(1);
        slider->setTickPosition(QSlider::TicksBelow);
        slider->setTickInterval(1);
        slider->setTracking(false);  // a drag changes the value once, when the thumb is let go
    }
    txtStat_->setReadOnly(true);
    txtStat_->setBackgroundRole(QPalette::Button);
    txtStat_->viewport()->setBackgroundRole(QPalette::Button);
    txtStat_->setFocusPolicy(Qt::NoFocus);
    PlaceControls();
    SetTabOrder({cmbModel_, sldFPP_, sldMEP_, cmdSave_, cmdCancel_});
    set_cancel_button(cmdCancel_);

    using trv::forms::connect_guarded;
    // A failure in any handler below is shown as an error.
    const trv::failure_report report = [this](const std::string& d) { prompt_.ShowError(d); };
    // While the thumb is dragged only its label follows.
    connect_guarded(sldFPP_, &QSlider::sliderMoved, this, [this](int v) { lblFPPVal_->setNum(v); }, report);
    connect_guarded(sldMEP_, &QSlider::sliderMoved, this, [this](int v) { lblMEPVal_->setNum(v); }, report);
    // With tracking off, valueChanged fires on release, on keys and on setValue from code. So when
    // one handler moves the other slider, that slider's handler runs too.
    connect_guarded(sldFPP_, &QSlider::valueChanged, this, [this](int v) { FppChanged(v); }, report);
    connect_guarded(sldMEP_, &QSlider::valueChanged, this, [this](int v) { MepChanged(v); }, report);
    connect_guarded(cmdSave_, &QPushButton::clicked, this, [this] { Save(); }, report);
    connect_guarded(cmdCancel_, &QPushButton::clicked, this, [this] { reject(); }, report);

    LoadStoredValues();
    ShowFleetCounts();
}

void frmCorvaneSettings::PlaceControls() {
    using trv::forms::set_geometry_twips;
    trv::forms::resize_twips(*this, 4680, 3195);
    set_geometry_twips(*label1_, {120, 300, 1695, 255});
    set_geometry_twips(*cmbModel_, {1920, 240, 2535, 330});
    set_geometry_twips(*label2_, {120, 750, 1695, 255});
    set_geometry_twips(*sldFPP_, {1800, 720, 2055, 495});
    set_geometry_twips(*lblFPPVal_, {3960, 750, 495, 255});
    set_geometry_twips(*label3_, {120, 1470, 1695, 255});
    set_geometry_twips(*sldMEP_, {1800, 1440, 2055, 495});
    set_geometry_twips(*lblMEPVal_, {3960, 1470, 495, 255});
    set_geometry_twips(*txtStat_, {120, 2040, 4455, 615});
    set_geometry_twips(*cmdSave_, {2400, 2760, 975, 375});
    set_geometry_twips(*cmdCancel_, {3600, 2760, 975, 375});
    trv::forms::center_on_screen(*this);
}

// A value the controls can't take is left unselected (the model) or at its
// default (a partition), and told once the dialog shows; it is never saved
// back unless the administrator saves.
void frmCorvaneSettings::LoadStoredValues() {
    // An absent model reads as "-1", which is within the usable range and leaves the combo
    // unselected with no message. A text such as "7" is unusable; it also leaves the combo
    // unselected but queues a message.
    const auto modelText = settings_.Get(kModelKey, "-1");
    const auto model = UsableStoredValue(modelText, -1, kModels - 1);
    cmbModel_->setCurrentIndex(model.value_or(-1));
    if (!model) unusable_.push_back(FormatMsg(LoadResString(txt::cvn_value_not_shown), {kModelKey, modelText}));

    // An absent FPP reads as "10"; an unusable text is replaced by defaults.fpp and reported.
    const auto fppText = settings_.Get(kFppKey, "10");
    const auto fpp = UsableStoredValue(fppText, 0, kCvnPartitions);
    const CvnPartition defaults;
    if (!fpp)
        unusable_.push_back(
            FormatMsg(LoadResString(txt::cvn_value_replaced), {kFppKey, fppText, defaults.fpp}));
    sldFPP_->setValue(fpp.value_or(defaults.fpp));
    // This is called directly because setValue emits valueChanged only when the value changes. For
    // a stored 0 the slider already holds 0, and the label and counts would otherwise stay unset.
    FppChanged(sldFPP_->value());

    const auto mepText = settings_.Get(kMepKey, "0");
    // The MEP limit is whatever FPP leaves; for example, with FPP at 10, MEP may be at most
    // kCvnPartitions − 10.
    const auto mep = UsableStoredValue(mepText, 0, kCvnPartitions - sldFPP_->value());
    if (!mep)
        unusable_.push_back(
            FormatMsg(LoadResString(txt::cvn_value_replaced), {kMepKey, mepText, defaults.mep}));
    sldMEP_->setValue(mep.value_or(defaults.mep));
    MepChanged(sldMEP_->value());
}

void frmCorvaneSettings::on_activate() {
    if (unusable_.empty()) return;
    // After the window is up, so the administrator sees which dialog it concerns.
    QTimer::singleShot(0, this, [this] {
        // The queue is moved out and cleared, so each message is shown only once even if the
        // dialog activates again.
        auto told = std::move(unusable_);
        unusable_.clear();
        for (const auto& message : told) prompt_.ShowError(message);
    });
}

CvnPartition frmCorvaneSettings::Partition() const { return {sldFPP_->value(), sldMEP_->value()}; }

void frmCorvaneSettings::ShowFleetCounts() {
    const auto counts = CountCvnFleets(Partition());
    txtStat_->setPlainText(QString::fromStdString(
        FormatMsg(LoadResString(txt::cvn_fleet_counts), {counts.large, counts.small, counts.mini})));
}

void frmCorvaneSettings::FppChanged(int value) {
    lblFPPVal_->setNum(value);
    const auto p = AfterFppChange(Partition());
    // The other slider is set only when the value differs, which avoids a needless valueChanged
    // round.
    if (p.mep != sldMEP_->value()) sldMEP_->setValue(p.mep);
    ShowFleetCounts();
}

void frmCorvaneSettings::MepChanged(int value) {
    lblMEPVal_->setNum(value);
    const auto p = AfterMepChange(Partition());
    if (p.fpp != sldFPP_->value()) sldFPP_->setValue(p.fpp);
    ShowFleetCounts();
}

void frmCorvaneSettings::Save() {
    // This happens when the stored model was absent or unusable and nothing has been chosen since.
    if (cmbModel_->currentIndex() < 0) {
        prompt_.ShowError(LoadResString(txt::cvn_model_missing));
        return;
    }
    try {
        settings_.Save({{kModelKey, std::to_string(cmbModel_->currentData().toInt())},
                        {kFppKey, std::to_string(sldFPP_->value())},
                        {kMepKey, std::to_string(sldMEP_->value())}});
    } catch (const std::exception& e) {
        prompt_.ShowError(FailureDescription(e));
        return;
    }
    // Numbering is reloaded only after a successful save, once the dialog has closed.
    accept();
    ReloadNumbering(radio_, prompt_);
}

}  // namespace travdesk::admin
