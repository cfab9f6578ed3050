#pragma once
// The send panel picSendPanel: the address, the message type with its
// options, the status and text fields and the Send button.

#include "automation/error.h"
#include "console/ports.h"
#include "console/window_layout.h"
#include "core/modmain.h"
#include "core/objects.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <map>
#include <optional>
#include <string>

class QAction;
class QComboBox;
class QPushButton;
class QToolBar;
class QTreeWidget;

namespace travdesk::console {

struct SendPanelDeps {
    StartupState* state = nullptr;  // the start-up state the window shares
    IPrompt* prompt = nullptr;
    IRadioPort* radio = nullptr;
    IConsoleStore* store = nullptr;
    std::function<bool()> loggedOn;
    std::function<void()> beep;
    // The selected list searches for the text; false when no list took it.
    std::function<bool(const std::string& text)> search;
    trv::failure_report report;  // where a failed command is told
};

class SendPanel : public QWidget {
    Q_OBJECT
public:
    SendPanel(SendPanelDeps deps, QWidget* parent);

    void LoadTexts();
    void SetLoggedOn(bool loggedOn);

    void LoadStati();
    void Send();
    void Search();
    void SelectMessageType(const QString& key);
    // Presets a message type; for a call, 1 sets an option and any other value clears it.
    void Preset(const QString& type, int emergency, int priority, int dialog);
    void AddressFromSelection(QTreeWidget& list);
    bool IsSdm8Bit() const;
    bool IsEmergencyCall() const;
    bool IsPriorityCall() const;
    bool IsDialogAllowed() const;
    bool AddressTyped() const;
    void SetAddressLine(const std::string& text);

    // The sizes its controls keep, and their places in an arrangement.
    PaneSizes Sizes() const;
    void ArrangeInside(const Arrangement& a);

    QAction* Option(const QString& key) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QToolBar* OptionBar(const char* name, std::initializer_list<std::pair<const char*, int>> keys, bool exclusive);
    QString MessageType() const;
    void FocusAndBeep(QWidget* field);

    SendPanelDeps deps_;
    std::map<QString, QAction*> options_;
    QComboBox* cmbAddress_;
    QPushButton* cmdSearchAddress_;
    QToolBar* tbMessageSelector_;
    QComboBox* cmbStatusMessage_;
    QComboBox* cmbTextMessage_;
    QToolBar* tbSdmOptions_;
    QToolBar* tbCallOptions_;
    QPushButton* cmdSend_;
};

}  // namespace travdesk::console
