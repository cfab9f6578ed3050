/*
 * Chooses a file through a replaceable chooser: current_file_chooser returns the one given to
 * set_file_chooser, or else a desktop QFileDialog, which tests swap out. qt_name_filters turns
 * "label|patterns|label|patterns" filter strings into Qt name filters.
 */
#include "forms/file_chooser.h"

#include <QFileDialog>

namespace trv::forms {
namespace {

class desktop_file_chooser final : public file_chooser {
public:
    std::optional<std::string> open_file(const std::string& title, const std::string& filter,
                                         QWidget* parent) override {
        QFileDialog dialog(parent, QString::fromStdString(title));
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setNameFilters(qt_name_filters(filter));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
        return dialog.selectedFiles().front().toStdString();
    }
};

file_chooser* replacement = nullptr;

// "Database (*.mdb)" shows its patterns already; Qt shows them from the filter.
QString WithoutShownPatterns(const QString& text) {
    const auto trimmed = text.trimmed();
    const auto open = trimmed.lastIndexOf('(');
    // Only a label ending in a parenthesised part loses it, e.g. "Database (*.mdb)" becomes
    // "Database"; any other text stays untouched.
    if (!trimmed.endsWith(')') || open < 0) return text;
    return trimmed.left(open).trimmed();
}

}  // namespace

file_chooser& current_file_chooser() {
    static desktop_file_chooser desktop;
    return replacement ? *replacement : desktop;
}

void set_file_chooser(file_chooser* chooser) { replacement = chooser; }

QStringList qt_name_filters(std::string_view filter) {
    const auto parts = QString::fromUtf8(filter.data(), static_cast<qsizetype>(filter.size())).split('|');
    QStringList out;
    // Parts are taken two by two, so a trailing label without patterns is dropped, and so is an
    // empty filter.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        // "*.*" becomes "*" so that files without an extension match too.
        for (const auto& pattern : parts[i + 1].split(';', Qt::SkipEmptyParts))
            patterns << (pattern.trimmed() == "*.*" ? QStringLiteral("*") : pattern.trimmed());
        const auto label = WithoutShownPatterns(parts[i]);
        // An empty label, as from "(*.x)", gives just the patterns in parentheses.
        out << (label.isEmpty() ? QString() : label + " ") + "(" + patterns.join(' ') + ")";
    }
    return out;
}

}  // namespace trv::forms
