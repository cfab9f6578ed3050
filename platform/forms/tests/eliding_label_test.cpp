/*
 * Checks that a long text is elided to a narrow window's width, with the full text and the tool
 * tip together in the shown tool tip, and that a fitting text keeps only the tool tip.
 */
#include "forms/eliding_label.h"

#include <QHBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace trv::forms {
namespace {

TEST(ElidingLabel, ALongTextIsCutWithAnEllipsisAndWholeInTheTooltip) {
    QWidget window;
    auto* row = new QHBoxLayout(&window);
    auto* label = new eliding_label(&window);
    row->addWidget(label);
    label->setToolTip("Last updated: today.");
    const QString text = "The radio has refused the request because another operation is in progress";
    label->setText(text);
    window.resize(120, 40);
    window.show();
    EXPECT_LE(window.width(), 120);  // the text does not widen the window
    // U+2026 is the ellipsis that elidedText appends.
    EXPECT_TRUE(label->shown_text().endsWith(QChar(0x2026))) << label->shown_text().toStdString();
    EXPECT_LT(label->shown_text().size(), text.size());
    EXPECT_EQ(label->shown_tool_tip(), text + "\nLast updated: today.");
    EXPECT_EQ(label->text(), text);

    label->setText("Ready");
    EXPECT_EQ(label->shown_text(), "Ready");
    EXPECT_EQ(label->shown_tool_tip(), "Last updated: today.");
    label->setToolTip(QString());
    label->setText(text);
    // Without a tool tip, a cut text shows the text alone, with no trailing newline.
    EXPECT_EQ(label->shown_tool_tip(), text);
}

}  // namespace
}  // namespace trv::forms
