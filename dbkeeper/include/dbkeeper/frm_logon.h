/*
 * The logon dialog records in two flags which button closed it and how the exclusive box was left;
 * callers run it modally, then read those flags and the text boxes.
 */
#pragma once
// The logon dialog: user name, password and, when allowed, exclusive use.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "forms/dialog.h"

namespace trv::dbkeeper {

class frmLogon : public forms::dialog {
    Q_OBJECT
public:
    explicit frmLogon(QWidget* parent = nullptr);

    bool fResult() const noexcept { return result_; }
    bool IsExclusive() const noexcept { return exclusive_; }
    void AllowExclusive(bool allowed);

    QLabel* lblName;
    QLineEdit* txtUser;
    QLabel* lblPassword;
    QLineEdit* txtPass;
    QCheckBox* chkExclusive;
    QPushButton* cmdLogon;
    QPushButton* cmdClose;

protected:
    void on_activate() override;

private:
    void place_controls();

    // Starts false and only the two buttons set it, so a dialog closed any other way reads as not
    // pressed.
    bool result_ = false;
    bool exclusive_ = false;
};

}  // namespace trv::dbkeeper
