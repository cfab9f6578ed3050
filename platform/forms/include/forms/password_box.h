#pragma once
// A password box as the forms had it: every typed character shows as "*"
// (Qt's own password mode shows the platform's bullet).

class QLineEdit;

namespace trv::forms {

void show_as_password(QLineEdit& box);

}  // namespace trv::forms
