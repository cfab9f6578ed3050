/*
 * A Qt dialog that stands behind IAgentWindow for the call window. Each setter puts a text or
 * state on one widget, and every operator action goes back to the agent through Tell. The agent is
 * attached after construction, so presses reach nothing until then, and nothing once destruction
 * has begun. Tell runs each action under trv::attempt, so a failure never leaves a Qt slot or
 * event filter; it is shown through the agent's ShowFailure instead. eventFilter takes the
 * press-to-talk button's own key and mouse events and turns them into press and release calls.
 */
#include "agent/agent_window.h"

#include "agent_texts.h"
#include "core/texts.h"
#include "forms/center.h"
#include "forms/guarded.h"
#include "forms/twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFont>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>

namespace travdesk {

namespace {

using trv::forms::set_geometry_twips;

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

Map27AgentWindow::Map27AgentWindow()
    : trv::forms::dialog(nullptr, trv::forms::fixed_title_only),
      lsParty_(new QListWidget(this)),
      txtLog_(new QPlainTextEdit(this)),
      cmdPTT_(new QPushButton(this)),
      cmdAnswerHungup_(new QPushButton(this)),
      cmdClose_(new QPushButton(this)) {
    setObjectName("frmMap27Agent");
    lsParty_->setObjectName("lsParty");
    txtLog_->setObjectName("txtLog");
    cmdPTT_->setObjectName("cmdPTT");
    cmdAnswerHungup_->setObjectName("cmdAnswerHungup");
    cmdClose_->setObjectName("cmdClose");

    QFont bold("Arial");
    bold.setPointSizeF(8.25);
    bold.setBold(true);
    for (QWidget* w : {static_cast<QWidget*>(cmdPTT_), static_cast<QWidget*>(cmdAnswerHungup_),
                       static_cast<QWidget*>(cmdClose_)})
        w->setFont(bold);

    txtLog_->setReadOnly(true);
    // Positions are in twips, converted by set_geometry_twips. The party list fills the left, the
    // log and press-to-talk fill the right, and the two buttons sit below.
    set_geometry_twips(*lsParty_, {0, 0, 2655, 2790});
    set_geometry_twips(*txtLog_, {2760, 0, 4095, 1695});
    set_geometry_twips(*cmdPTT_, {2760, 1800, 4095, 375});
    set_geometry_twips(*cmdAnswerHungup_, {4200, 2400, 1215, 375});
    set_geometry_twips(*cmdClose_, {5640, 2400, 1215, 375});
    trv::forms::resize_twips(*this, 6900, 2835);
    // Escape clicks Close, and no button is the default.
    set_cancel_button(cmdClose_);
    set_default_button(nullptr);
    cmdClose_->setText(Q(LoadResString(agent_text::close_caption)));

    // The window filters press-to-talk's events so that key and mouse presses become PttPress and
    // PttRelease instead of clicks.
    cmdPTT_->installEventFilter(this);
    using trv::forms::connect_guarded;
    connect_guarded(cmdAnswerHungup_, &QPushButton::clicked, this, [this] { Tell([](auto& a) { a.cmdAnswerHungup_Click(); }); },
                    Report());
    connect_guarded(cmdClose_, &QPushButton::clicked, this, [this] { Tell([](auto& a) { a.cmdClose_Click(); }); },
                    Report());
}

// Cleared first, so that a Tell or Report running while the widgets are torn down finds no agent.
Map27AgentWindow::~Map27AgentWindow() { agent_ = nullptr; }

template <class Action>
void Map27AgentWindow::Tell(Action&& action) noexcept {
    // Nothing may cross the event loop; a failure is the prompt's error.
    trv::attempt(
        [&] {
            if (agent_) action(*agent_);
        },
        Report());
}

trv::failure_report Map27AgentWindow::Report() {
    return [this](const std::string& text) {
        if (agent_) agent_->ShowFailure(text);
    };
}

void Map27AgentWindow::ShowModeless() {
    // Centred only when the window was hidden, so a window already on screen keeps the place where
    // the operator put it.
    if (!isVisible()) trv::forms::center_on_screen(*this);
    show();
}

void Map27AgentWindow::Hide() { hide(); }
bool Map27AgentWindow::IsVisible() const { return isVisible(); }

void Map27AgentWindow::BringToFront() {
    raise();
    activateWindow();
}

void Map27AgentWindow::SetCaption(const std::string& text) { setWindowTitle(Q(text)); }

void Map27AgentWindow::SetParty(const std::string& line) {
    lsParty_->clear();
    lsParty_->addItem(Q(line));
}

void Map27AgentWindow::SetLog(const std::string& text) {
    txtLog_->setPlainText(Q(text));
    // Keeps the newest line in view.
    txtLog_->moveCursor(QTextCursor::End);
}

void Map27AgentWindow::SetAnswerCaption(const std::string& text) { cmdAnswerHungup_->setText(Q(text)); }
void Map27AgentWindow::SetAnswerEnabled(bool enabled) { cmdAnswerHungup_->setEnabled(enabled); }
void Map27AgentWindow::SetPttCaption(const std::string& text) { cmdPTT_->setText(Q(text)); }

void Map27AgentWindow::SetPttShown(bool shown) {
    cmdPTT_->setEnabled(shown);
    cmdPTT_->setVisible(shown);
}

void Map27AgentWindow::MessageBeep() { QApplication::beep(); }

void Map27AgentWindow::on_activate() {
    // Holding any key then transmits.
    if (!cmdPTT_->isHidden()) cmdPTT_->setFocus(Qt::ActiveWindowFocusReason);
}

bool Map27AgentWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched != cmdPTT_) return trv::forms::dialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape) return false;  // the close button's key
        // X11 repeats a held key as release-press pairs: only the real ones count.
        if (!key->isAutoRepeat()) {
            if (event->type() == QEvent::KeyPress) Tell([](auto& a) { a.PttPress(); });
            else Tell([](auto& a) { a.PttRelease(); });
        }
        // Key events are consumed, so the button never clicks from Space; auto-repeated ones are
        // consumed and dropped as well.
        return true;
    }
    case QEvent::MouseButtonPress:
    // Qt delivers a double click in place of the second press, so it must count as a press or a
    // second hold would not transmit.
    case QEvent::MouseButtonDblClick:
        Tell([](auto& a) { a.PttPress(); });
        return true;
    case QEvent::MouseButtonRelease:
        Tell([](auto& a) { a.PttRelease(); });
        return true;
    case QEvent::FocusOut:
        Tell([](auto& a) { a.FocusLost(); });
        // Not consumed: the base filter and the button still see the focus change.
        break;
    default:
        break;
    }
    return trv::forms::dialog::eventFilter(watched, event);
}

void Map27AgentWindow::closeEvent(QCloseEvent* event) {
    // Only ending the operation hides the window: a close from the window
    // manager (a close box it adds all the same, Alt+F4) is refused and leaves
    // the operation as it is. The window manager keeps the rest of Alt+F4, so
    // a transmission that its Alt started would never see its key released.
    event->ignore();
    // For that reason transmission stops here, instead of waiting on a release that may never
    // come.
    Tell([](auto& a) { a.FocusLost(); });
}

void Map27AgentWindow::hideEvent(QHideEvent* event) {
    // Hiding stops transmission too, whatever hid the window.
    Tell([](auto& a) { a.FocusLost(); });
    trv::forms::dialog::hideEvent(event);
}

}  // namespace travdesk
