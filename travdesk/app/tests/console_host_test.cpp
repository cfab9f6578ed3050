#include "app/console_host.h"

#include "testsupport/temp_home.h"
#include "travnum/addressing.h"

#include <QApplication>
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

TEST(ConsoleHost, MakesTheSettingsAndPasswordFormsLoadedAndHidden) {
    trv::test::temp_home home;
    travdesk::StartupState state;
    ConsoleHost host(state);
    state.ThePrompt = host.CreatePrompt();
    state.TheDbSession = host.CreateDbSession();
    state.TheMap27Executive = host.CreateMap27Executive();
    state.TheSettingsForm = host.CreateSettingsForm();
    host.LoadPasswordForm();
    ASSERT_TRUE(host.IsFormLoaded("frmSettings"));
    ASSERT_TRUE(host.IsFormLoaded("frmPassword"));
    for (const char* name : {"frmSettings", "frmPassword"}) {
        for (auto* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == name) {
                EXPECT_FALSE(w->isVisible()) << name;
            }
        }
    }
    host.UnloadForm("frmPassword");  // the host's own form: unloaded once, by the host
    EXPECT_FALSE(host.IsFormLoaded("frmPassword"));
    state.TheSettingsForm->Unload();
    state.TheSettingsForm.reset();
    EXPECT_FALSE(host.IsFormLoaded("frmSettings"));
}

}  // namespace

namespace {

// The radio's numbering reports reach the administration library's
// diagnostics window, loaded hidden by the first one and unloaded by name.
TEST(ConsoleHost, NumberingReportsReachTheDiagnosticsWindow) {
    trv::test::temp_home home;
    travdesk::StartupState state;
    ConsoleHost host(state);
    state.ThePrompt = host.CreatePrompt();
    state.TheDbSession = host.CreateDbSession();
    state.TheFleetDataSource = host.CreateFleetDataSource();
    state.TheMap27Executive = host.CreateMap27Executive();
    auto* window = host.LoadAndShowMainWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(host.IsFormLoaded("frmNumInfoDiagnostics"));
    travnum::TOwnFleetNumbers own;
    own.PFIX = 2;
    own.IDENT = 101;
    window->DiagnosticsView().DisplayDiags(own);
    ASSERT_TRUE(host.IsFormLoaded("frmNumInfoDiagnostics"));
    host.UnloadForm("frmNumInfoDiagnostics");
    EXPECT_FALSE(host.IsFormLoaded("frmNumInfoDiagnostics"));
    window->DiagnosticsView().DisplayDiags(own);  // loaded again by the next report
    EXPECT_TRUE(host.IsFormLoaded("frmNumInfoDiagnostics"));
    host.MainWindow()->CloseFromDesktop();
}

}  // namespace
