/*
 * Declares a dialog for the site's CVN numbering: a model picked from a combo box and two slider
 * values, each echoed in its own label, plus a status text and Save and Cancel buttons. The
 * prompt, site settings and numbering radio are held only by reference.
 */
#pragma once
// The site's CVN numbering parameters: the model and the two partitions.

#include "admin/cvn_rules.h"
#include "forms/dialog.h"

#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSlider;

namespace travdesk {
class IPrompt;
}

namespace travdesk::admin {

class INumberingRadio;
class ISiteSettings;

class frmCorvaneSettings : public trv::forms::dialog {
    Q_OBJECT
public:
    // The three interfaces are stored as references, so they must outlive the dialog.
    frmCorvaneSettings(IPrompt& prompt, ISiteSettings& settings, INumberingRadio& radio, QWidget* parent = nullptr);

    void ShowFleetCounts();

protected:
    void on_activate() override;

private:
    void PlaceControls();
    void LoadStoredValues();
    void FppChanged(int value);
    void MepChanged(int value);
    void Save();
    CvnPartition Partition() const;

    IPrompt& prompt_;
    ISiteSettings& settings_;
    INumberingRadio& radio_;
    QLabel* label1_;
    QComboBox* cmbModel_;
    QLabel* label2_;
    QSlider* sldFPP_;
    QLabel* lblFPPVal_;
    QLabel* label3_;
    QSlider* sldMEP_;
    QLabel* lblMEPVal_;
    QPlainTextEdit* txtStat_;
    QPushButton* cmdSave_;
    QPushButton* cmdCancel_;
    std::vector<std::string> unusable_;  // told once the dialog shows
};

}  // namespace travdesk::admin
