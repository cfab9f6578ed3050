#pragma once
// A form's close box and a close by code both arrive as a close event; a form
// that only hides on its close box asks here whether it is being unloaded
// (the program's shut-down) and then really closes.

class QWidget;

namespace trv::forms {

// Closes the form for good; true when it closed.
bool unload_form(QWidget& form);

// True during unload_form of this form.
bool is_unloading(const QWidget& form);

}  // namespace trv::forms
