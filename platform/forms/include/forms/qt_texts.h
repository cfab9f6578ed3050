#pragma once
// Qt's own texts (the file dialog's labels and buttons, the text boxes'
// context menus) in the user's language, from Qt's "qtbase" catalogue.

#include <QTranslator>

#include <memory>
#include <string>

namespace trv::forms {

// Qt's texts for a locale name such as "es_ES" ("es" is taken when the
// country has no catalogue of its own); none when Qt has no catalogue for
// the language. They are in use while the result lives.
std::unique_ptr<QTranslator> use_qt_texts(const std::string& locale);

// The same in the user's language as the program's own texts take it (the
// first non-empty of LC_ALL, LC_MESSAGES and LANG), whatever else Qt would guess.
std::unique_ptr<QTranslator> use_qt_texts_of_user();

}  // namespace trv::forms
