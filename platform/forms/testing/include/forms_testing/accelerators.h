#pragma once
// The accelerator letters of a window as its user meets them, for tests that
// look at every window: two controls of one window with the same letter make
// Alt+letter reach only one of them (or each in turn).

#include <string>
#include <vector>

class QMenu;
class QWidget;

namespace trv::forms::testing {

// The letters that clash among the controls a user reaches in `window` as it
// would show now: buttons, check boxes, option buttons, group boxes, tabs,
// labels with a buddy, and the titles of its menu bar. One entry per letter
// given twice or more, "G: &Grupos | &Guardar" (UTF-8), in letter order.
std::vector<std::string> accelerator_clashes(const QWidget& window);

// The same among the shown items of one menu (its submenus are menus of their own).
std::vector<std::string> accelerator_clashes(const QMenu& menu);

}  // namespace trv::forms::testing
