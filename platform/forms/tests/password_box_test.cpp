/*
 * Checks that show_as_password sets password echo on a line edit: one star per character shown,
 * while text() keeps what was typed.
 */
#include "forms/password_box.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace trv::forms {
namespace {

TEST(PasswordBox, ShowsAStarForEveryCharacterAndKeepsTheText) {
    QLineEdit box;
    show_as_password(box);
    box.show();
    QTest::keyClicks(&box, "s3cr");
    // The two-byte UTF-8 sequence is one character, so six characters give six stars.
    box.insert(QString::fromUtf8("\xc3\xa9t"));
    EXPECT_EQ(box.text(), QString::fromUtf8("s3cr\xc3\xa9t"));
    EXPECT_EQ(box.displayText(), "******");
    EXPECT_EQ(box.echoMode(), QLineEdit::Password);
}

}  // namespace
}  // namespace trv::forms
