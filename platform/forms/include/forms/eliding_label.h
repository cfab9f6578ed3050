#pragma once
// A one-line label that never widens its window: a text longer than the label
// shows cut with "…", and its tooltip then begins with the whole text.

#include <QLabel>

namespace trv::forms {

class eliding_label : public QLabel {
public:
    explicit eliding_label(QWidget* parent = nullptr);

    // What the label shows at its present width.
    QString shown_text() const;
    // The tooltip as it pops up now.
    QString shown_tool_tip() const;

    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
};

}  // namespace trv::forms
