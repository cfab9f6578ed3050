#pragma once
// A window's widget by its object name, as the tests reach the panes.

#include <QObject>

#include <gtest/gtest.h>

namespace travdesk::console::test {

template <class T>
T* Child(const QObject& window, const char* name) {
    auto* child = window.findChild<T*>(name);
    EXPECT_NE(child, nullptr) << name;
    return child;
}

}  // namespace travdesk::console::test
