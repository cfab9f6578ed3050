/*
 * A dynamic property marks the form only while close() runs, so its close handler can tell an
 * unload from the close box; the mark is removed whatever close returns.
 */
#include "forms/unload.h"

#include <QVariant>
#include <QWidget>

namespace trv::forms {

namespace {
constexpr const char* kUnloading = "trv_forms_unloading";
}

bool unload_form(QWidget& form) {
    form.setProperty(kUnloading, true);
    const bool closed = form.close();
    form.setProperty(kUnloading, QVariant());
    return closed;
}

bool is_unloading(const QWidget& form) { return form.property(kUnloading).toBool(); }

}  // namespace trv::forms
