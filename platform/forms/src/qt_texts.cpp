/*
 * Installs Qt's own qtbase translations for a locale, so Qt's built-in dialogs and buttons use it.
 * The caller keeps the returned translator alive for as long as it should apply; nullptr means
 * none was loaded.
 */
#include "forms/qt_texts.h"

#include "text/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

namespace trv::forms {

std::unique_ptr<QTranslator> use_qt_texts(const std::string& locale) {
    auto texts = std::make_unique<QTranslator>();
    if (!texts->load(QLocale(QString::fromStdString(locale)), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return nullptr;
    QCoreApplication::installTranslator(texts.get());
    return texts;
}

std::unique_ptr<QTranslator> use_qt_texts_of_user() {
    return use_qt_texts(text::locale_of_language_id(text::user_default_lang_id()));
}

}  // namespace trv::forms
