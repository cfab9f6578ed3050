#pragma once
// The telemetry pane `picScada`: eight sensors and eight controls of one
// remote unit, switched and queried by status messages, updated from the
// unit's state texts.

#include "automation/error.h"
#include "console/ports.h"
#include "console/window_layout.h"
#include "core/main_window.h"

#include <QWidget>

#include <optional>
#include <string>

class QComboBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace travdesk::console {

class ScadaView : public QWidget, public IScadaView {
    Q_OBJECT
public:
    // `report` tells a failed command (the window's status bar).
    ScadaView(IRadioPort& radio, trv::failure_report report, QWidget* parent = nullptr);

    void LoadFormTexts();
    void LoadScadaNames();
    void SaveScadaUnit();
    void UpdateScadaSensors(const std::string& strStatus) override;
    void UpdateScadaControls(const std::string& strStatus) override;
    void ReflectScadaControl() override;
    void CancelScadaControl() override;
    std::string ScadaUnitText() const override;

    // Places the pane's controls as the window's arrangement computed them.
    void ArrangeInside(const Arrangement& a);

    // An item's icon key ("son", "soff", "con", "coff", "cwait") and dimming.
    static std::string IconOf(const QListWidgetItem* item);
    static bool IsDimmed(const QListWidgetItem* item);

    QListWidget* lvSensors = nullptr;
    QListWidget* lvControls = nullptr;
    QComboBox* cmbScadaUnit = nullptr;
    QPushButton* cmdALLON = nullptr;
    QPushButton* cmdALLOFF = nullptr;
    QPushButton* cmdQrySensors = nullptr;
    QPushButton* cmdQryControls = nullptr;

private:
    void Send(std::int16_t code);
    void ControlDoubleClicked();
    void LabelEdited(QListWidgetItem* item, const char* key);
    void Update(QListWidget& list, const std::string& strStatus, const char* on, const char* off);
    void SetIcon(QListWidgetItem* item, const std::string& icon);
    void SetDimmed(QListWidgetItem* item, bool dimmed);
    void Render(QListWidgetItem* item) const;

    struct PendingControl {
        int row = 0;
        bool wasOn = false;
    };

    IRadioPort& radio_;
    QLabel* lblScada_ = nullptr;
    QWidget* picScadaControlPanel_ = nullptr;
    std::optional<PendingControl> pending_;
};

}  // namespace travdesk::console
