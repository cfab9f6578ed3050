/*
 * A QLabel that draws its plain text cut with an ellipsis to fit its width and shows the whole
 * text in a tool tip when it was cut. It never asks for width: the horizontal policy is Ignored
 * and the minimum width is 0, so a long text cannot widen its window.
 */
#include "forms/eliding_label.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

namespace trv::forms {

eliding_label::eliding_label(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Ignored, sizePolicy().verticalPolicy());
}

QString eliding_label::shown_text() const {
    return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width() - 2 * margin());
}

QString eliding_label::shown_tool_tip() const {
    // Uncut text keeps the label's own tool tip; cut text puts the full text first, above any tool
    // tip.
    if (shown_text() == text()) return toolTip();
    return toolTip().isEmpty() ? text() : text() + "\n" + toolTip();
}

QSize eliding_label::minimumSizeHint() const { return {0, QLabel::minimumSizeHint().height()}; }

bool eliding_label::event(QEvent* e) {
    if (e->type() == QEvent::ToolTip) {
        const auto tip = shown_tool_tip();
        if (tip.isEmpty()) QToolTip::hideText();
        else QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(), tip, this);
        return true;
    }
    return QLabel::event(e);
}

void eliding_label::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawFrame(&painter);
    const QRect inside = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    style()->drawItemText(&painter, inside, static_cast<int>(QStyle::visualAlignment(layoutDirection(), alignment())),
                          palette(), isEnabled(), shown_text(), foregroundRole());
}

}  // namespace trv::forms
