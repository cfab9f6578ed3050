#pragma once
// What the numbering dialogs' forms share.

#include "core/texts.h"

#include <QString>
#include <QWidget>

#include <cstdint>
#include <initializer_list>

namespace travdesk::admin {

inline QString QText(std::int32_t id) { return QString::fromStdString(LoadResString(id)); }

// Tab order as the dialog lists its controls.
inline void SetTabOrder(std::initializer_list<QWidget*> widgets) {
    QWidget* previous = nullptr;
    for (auto* w : widgets) {
        if (previous) QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

}  // namespace travdesk::admin
