#include "forms/unload.h"

#include <QCloseEvent>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Hides on its close box, closes only when unloaded.
class HidingForm : public QWidget {
protected:
    void closeEvent(QCloseEvent* event) override {
        if (trv::forms::is_unloading(*this)) return event->accept();
        event->ignore();
        hide();
    }
};

TEST(Unload, AFormThatHidesOnItsCloseBoxClosesWhenUnloaded) {
    HidingForm form;
    form.show();
    EXPECT_FALSE(form.close());
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(trv::forms::is_unloading(form));

    form.show();
    EXPECT_TRUE(trv::forms::unload_form(form));
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(trv::forms::is_unloading(form));  // only for the time of the unload
}

}  // namespace
