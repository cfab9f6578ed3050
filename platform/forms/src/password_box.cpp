/*
 * Makes a line edit hide its text, showing a star for each character whatever the style's own
 * default.
 */
#include "forms/password_box.h"

#include <QLineEdit>

namespace trv::forms {

void show_as_password(QLineEdit& box) {
    box.setEchoMode(QLineEdit::Password);
    box.setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));  // 42 is "*"
}

}  // namespace trv::forms
