/*
 * Checks connect_guarded: an exception thrown by a slot goes to the failure report as its message
 * instead of leaving the slot, slots take the signal's arguments or none, and a missing or
 * throwing report drops the failure.
 */
#include "forms/guarded.h"

#include <QCheckBox>
#include <QPushButton>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using trv::forms::connect_guarded;

struct reports {
    std::vector<std::string> told;
    // Returns a report that appends each message to told, so a test can read them in order.
    trv::failure_report report() {
        return [this](const std::string& d) { told.push_back(d); };
    }
};

TEST(guarded, a_failing_slot_is_told_to_the_report_and_stays_in_the_slot)
{
    QPushButton button;
    reports r;
    connect_guarded(&button, &QPushButton::clicked, &button, [] { throw std::runtime_error("no port"); }, r.report());
    connect_guarded(&button, &QPushButton::clicked, &button,
                    [] { throw trv::automation_error(trv::vb_object_error + 3, "Logon cancelled."); }, r.report());
    // Both slots run on one click: the first slot's exception does not stop the second.
    button.click();
    EXPECT_EQ(r.told, (std::vector<std::string>{"no port", "Logon cancelled."}));
}

TEST(guarded, a_slot_gets_the_signal_arguments_or_none_and_a_clean_run_reports_nothing)
{
    QCheckBox box;
    reports r;
    std::vector<bool> states;
    int plain = 0;
    connect_guarded(&box, &QCheckBox::toggled, &box, [&](bool on) { states.push_back(on); }, r.report());
    connect_guarded(&box, &QCheckBox::toggled, &box, [&] { ++plain; }, r.report());
    box.setChecked(true);
    box.setChecked(false);
    EXPECT_EQ(states, (std::vector<bool>{true, false}));
    EXPECT_EQ(plain, 2);
    EXPECT_TRUE(r.told.empty());
}

TEST(guarded, a_failure_without_a_report_or_with_a_failing_one_is_dropped)
{
    QPushButton button;
    int after = 0;
    connect_guarded(&button, &QPushButton::clicked, &button, [] { throw 42; }, {});
    connect_guarded(&button, &QPushButton::clicked, &button, [] { throw std::runtime_error("x"); },
                    [](const std::string&) { throw std::runtime_error("report failed"); });
    // Runs only if the two failures before it stayed inside their slots.
    connect_guarded(&button, &QPushButton::clicked, &button, [&] { ++after; }, {});
    button.click();
    EXPECT_EQ(after, 1);
}

}  // namespace
