#pragma once
// The radio's own numbering as it last reported it; shown without blocking.

#include "forms/dialog.h"

#include <string>

class QPlainTextEdit;
class QPushButton;

namespace travnum {
struct TOwnFleetNumbers;
}

namespace travdesk::admin {

// The eight lines the window shows for one report.
std::string DiagnosticsText(const travnum::TOwnFleetNumbers& tDiags);

class frmNumInfoDiagnostics : public trv::forms::dialog {
    Q_OBJECT
public:
    explicit frmNumInfoDiagnostics(QWidget* parent = nullptr);

    // Takes every report; shows nothing by itself.
    void DisplayDiags(const travnum::TOwnFleetNumbers& tDiags);

private:
    QPlainTextEdit* txtDiags_;
    QPushButton* cmdHide_;
};

}  // namespace travdesk::admin
