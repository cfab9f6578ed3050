#pragma once
// The console database fixture with an administrator's session, a main
// window that counts its reloads, and a real MPT1343 translator over the
// fleet plan.

#include "admin/main_window_calls.h"
#include "core/fleet_data_source.h"
#include "core_testing/console_db_fixture.h"
#include "travnum/addressing.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace travdesk::admin::test {

using travdesk::test::RecordingPrompt;

// The main window's reloads, and the status codes its list holds after each LoadStati.
class CountingMainWindow : public IMainWindowCalls {
public:
    explicit CountingMainWindow(trv::jet::database& db) : db_(db) {}
    void ReloadGrps(const std::string& search) override { grps.push_back(search); }
    void ReloadInds(const std::optional<std::string>& search) override { inds.push_back(search); }
    void LoadStati() override;

    std::vector<std::string> grps;
    std::vector<std::optional<std::string>> inds;
    int statiLoads = 0;
    std::vector<int> statusCodes;

private:
    trv::jet::database& db_;
};

// A control of a dialog by its object name.
template <class W>
W& Child(QWidget& dialog, const char* name) {
    auto* w = dialog.findChild<W*>(name);
    if (!w) throw std::runtime_error(std::string("no control ") + name);
    return *w;
}

class DirectoryTest : public travdesk::test::ConsoleDbTest {
protected:
    DirectoryTest();
    ~DirectoryTest() override;

    RecordingPrompt& prompt;
    std::unique_ptr<CountingMainWindow> mainWindow;

    // The executive's MakeFullAddress over the real translator.
    FullAddressMaker MakeFullAddress();

    // Adds an address row and gives its id.
    std::int32_t AddAddress(const std::string& callsign, const std::string& ident, int type, bool dynamic = false);
    long Count(const std::string& sql);

    // Runs `step` on the modal dialog that the code under test opens next;
    // the dialog is closed afterwards if the step left it open (stillOpen).
    struct ModalStep {
        bool ran = false;
        bool stillOpen = false;
    };
    std::shared_ptr<ModalStep> OnNextModal(std::function<void(QDialog&)> step);

private:
    FleetDataSource fleet_;
    std::unique_ptr<travnum::IAddressTranslator> translator_;
};

}  // namespace travdesk::admin::test
