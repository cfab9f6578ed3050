/*
 * Finds the HTML guide beside a help file by swapping its extension for .html, and opens a file
 * with the desktop's default program.
 */
#include "forms/help.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

namespace trv::forms {

std::filesystem::path help_guide(const std::filesystem::path& help_file) {
    if (help_file.filename().empty()) return {};
    auto guide = help_file;
    return guide.replace_extension(".html");
}

bool open_with_desktop(const std::filesystem::path& file) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(file.string())));
}

}  // namespace trv::forms
