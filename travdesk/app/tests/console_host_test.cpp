#include "app/console_host.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

using travdesk::app::ConsoleHost;

TEST(ConsoleHost, UnloadsAFormWhetherOrNotItDeletesItselfOnClose) {
    travdesk::StartupState state;
    ConsoleHost host(state);
    for (const bool deleteOnClose : {false, true}) {
        auto* form = new QWidget;  // owned by nobody, as a loaded form is
        form->setObjectName("frmPassword");
        form->setAttribute(Qt::WA_DeleteOnClose, deleteOnClose);
        ASSERT_TRUE(host.IsFormLoaded("frmPassword"));
        host.UnloadForm("frmPassword");
        EXPECT_FALSE(host.IsFormLoaded("frmPassword")) << deleteOnClose;
    }
    host.UnloadForm("frmPassword");  // not loaded: nothing happens
}

}  // namespace
