/*
 * Builds the modal message window from twips constants scaled to pixels. The layout is a grey band
 * on the left, four stacked icons of which only one is shown, a read-only text area and three
 * fixed button slots. The caller calls setClass, setButtons and setPrompt before exec. setButtons
 * fills slots from the button_sets tables, marking the default and cancel buttons. A click stores
 * the button's tag in strClickedButton and hides the window, which ends exec. on_activate then
 * moves focus to the default button.
 */
#include "trvg/message_window.h"

#include "forms/guarded.h"
#include "forms/twips.h"
#include "trvg/button_sets.h"
#include "trvg/visual_effects.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>

namespace trvg {

namespace {

using trv::forms::twips_rect;

// Layout in twips; the window's client area is 5145 x 1380.
constexpr double window_width = 5145;
constexpr double window_height = 1380;
// The band starts above the top edge and reaches past the 1380-twip height, so it fills the whole
// left strip.
constexpr twips_rect band_place{0, -60, 735, 1815};
constexpr twips_rect icon_place{120, 60, 480, 480};
constexpr twips_rect prompt_place{780, 60, 4275, 795};
constexpr double button_top = 960;
constexpr double button_width = 1275;
constexpr double button_height = 375;
constexpr std::array<double, 3> button_left{780, 2280, 3780};

constexpr int icon_pixels = 32;
const QColor band_color(0x80, 0x80, 0x80);
const QColor prompt_color(0xC0, 0xC0, 0xC0);

QStyle::StandardPixmap pixmap_of(reason_icon icon)
{
    switch (icon) {
    case reason_icon::stop: return QStyle::SP_MessageBoxCritical;
    case reason_icon::warning: return QStyle::SP_MessageBoxWarning;
    case reason_icon::question: return QStyle::SP_MessageBoxQuestion;
    // Information breaks out to the return below, which also serves any value outside the enum.
    case reason_icon::information: break;
    }
    return QStyle::SP_MessageBoxInformation;
}

// Without autoFillBackground a plain QWidget would not paint the palette colour.
void fill(QWidget& widget, QPalette::ColorRole role, const QColor& color)
{
    QPalette palette = widget.palette();
    palette.setColor(role, color);
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

}  // namespace

winMessageWindow::winMessageWindow(const button_captions& captions, QWidget* parent)
    : trv::forms::dialog(parent, trv::forms::fixed_title_only),
      captions_(captions)
{
    setObjectName("winMessageWindow");
    build_layout();
    CenterOnScreen(*this);
    setWindowTitle(QString());
}

void winMessageWindow::build_layout()
{
    // The scale converts twips to pixels for this widget's screen; the layout test expects 1440
    // twips per logical inch.
    const auto scale = trv::forms::twips_scale::of(*this);
    resize(scale.x(window_width), scale.y(window_height));

    Shape1_ = new QWidget(this);
    Shape1_->setObjectName("Shape1");
    Shape1_->setGeometry(scale.pixels(band_place));
    fill(*Shape1_, QPalette::Window, band_color);

    // Index i is cast to reason_icon, so the vector index equals the enum value that setClass
    // later uses. All four icons share one place because only one is visible at a time.
    for (std::size_t i = 0; i < ReasonIcon_.size(); ++i) {
        auto* icon = new QLabel(this);
        icon->setObjectName(QString("ReasonIcon%1").arg(i));
        icon->setGeometry(scale.pixels(icon_place));
        icon->setAlignment(Qt::AlignCenter);
        const auto kind = static_cast<reason_icon>(i);
        icon->setPixmap(style()->standardIcon(pixmap_of(kind), nullptr, this).pixmap(icon_pixels, icon_pixels));
        ReasonIcon_[i] = icon;
    }

    txtPrompt_ = new QPlainTextEdit(this);
    txtPrompt_->setObjectName("txtPrompt");
    txtPrompt_->setGeometry(scale.pixels(prompt_place));
    txtPrompt_->setReadOnly(true);
    txtPrompt_->setFrameShape(QFrame::NoFrame);
    // Wrapping at the widget width with the horizontal bar off means long text only grows
    // downwards and scrolls vertically, while the widget keeps its geometry.
    txtPrompt_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    txtPrompt_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    txtPrompt_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtPrompt_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Tab leaves the text for the buttons instead of staying inside the editor.
    txtPrompt_->setTabChangesFocus(true);
    {
        QPalette palette = txtPrompt_->palette();
        palette.setColor(QPalette::Base, prompt_color);
        txtPrompt_->setPalette(palette);
    }

    for (std::size_t i = 0; i < cmdButton_.size(); ++i) {
        auto* button = new QPushButton(this);
        button->setObjectName(QString("cmdButton%1").arg(i));
        button->setGeometry(scale.pixels({button_left[i], button_top, button_width, button_height}));
        // Slots start hidden and disabled; only makeButton brings one into use.
        button->hide();
        button->setEnabled(false);
        // The prompt itself: a failure here has no window left to be shown in.
        trv::forms::connect_guarded(button, &QPushButton::clicked, this, [this, button] { on_button_clicked(button); }, {});
        cmdButton_[i] = button;
    }
}

void winMessageWindow::setClass(int nClass)
{
    for (auto* icon : ReasonIcon_)
        icon->hide();
    ReasonIcon_[static_cast<std::size_t>(icon_of_class(nClass))]->show();
}

// All slots and the default and cancel marks are reset first, so a second call leaves nothing from
// the previous set.
void winMessageWindow::setButtons(int nButtons, int nDef)
{
    for (auto* button : cmdButton_) {
        button->hide();
        button->setEnabled(false);
    }
    set_default_button(nullptr);
    set_cancel_button(nullptr);

    const auto buttons = buttons_of_set(nButtons);
    const auto cancel = cancel_slot_of_set(nButtons);
    const auto position = default_position(nDef);
    // k is the 1-based list position compared with default_position. For yes_no with
    // default_second, position 2 is "no", so slot 3 becomes default.
    int k = 0;
    for (const auto& spec : buttons) {
        ++k;
        // The OK-only set always marks its button default, whatever nDef says.
        const bool fDef = nButtons == buttons_ok || position == k;
        makeButton(spec.slot, QString::fromStdString(captions_.text(spec.caption_id)),
                   QString::fromUtf8(spec.tag.data(), static_cast<qsizetype>(spec.tag.size())), fDef,
                   cancel == spec.slot);
    }
}

void winMessageWindow::makeButton(int nIndex, const QString& strText, const QString& strTag, bool fDef,
                                  bool fCancel)
{
    // Out-of-range slots return before the default or cancel mark is touched.
    if (nIndex < 1 || nIndex > static_cast<int>(cmdButton_.size()))
        return;
    auto* button = cmdButton_[static_cast<std::size_t>(nIndex - 1)];
    button->setEnabled(true);
    button->setVisible(true);
    button->setText(strText);
    // The tag travels as a dynamic property and is read back in on_button_clicked.
    button->setProperty("tag", strTag);
    if (fDef)
        set_default_button(button);
    if (fCancel)
        set_cancel_button(button);
}

void winMessageWindow::setPrompt(const std::string& strPrompt)
{
    txtPrompt_->setPlainText(QString::fromStdString(strPrompt));
}

void winMessageWindow::on_activate()
{
    for (auto* button : cmdButton_) {
        // Only a visible, enabled default button gets focus; with no default, focus is left where
        // it is.
        if (button->isVisibleTo(this) && button->isEnabled() && button == default_button()) {
            button->setFocus(Qt::ActiveWindowFocusReason);
            return;
        }
    }
}

void winMessageWindow::on_button_clicked(QPushButton* button)
{
    // The tag stays in strClickedButton after hide so the caller can read it once exec returns.
    strClickedButton = button->property("tag").toString();
    hide();
}

}  // namespace trvg
