#pragma once
// A real console database file with its workgroup in a temporary home, an
// administrator's session on it (also the core's, for the procedures that
// use it), a prompt that records what it is asked and shows, a main window
// that counts its reloads, and a real MPT1343 translator over the fleet plan.

#include "admin/main_window_calls.h"
#include "core/fleet_data_source.h"
#include "core/objects.h"
#include "jet/database.h"
#include "jet/engine.h"
#include "testsupport/temp_home.h"
#include "travnum/addressing.h"

#include <gtest/gtest.h>

#include <QDialog>

#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>
#include <optional>
#include <string>
#include <vector>

namespace travdesk::admin::test {

class RecordingPrompt : public IPrompt {
public:
    struct Question {
        std::string text;
        bool critical = false;
    };
    std::vector<Question> questions;
    std::vector<std::string> errors;
    std::deque<bool> answers;  // answers in turn; No once they run out

    bool Confirm(const std::string& s) override { return Answer(s, false); }
    bool CriticalConfirm(const std::string& s) override { return Answer(s, true); }
    void ShowError(const std::string& s) override { errors.push_back(s); }
    void ShowCriticalError(const std::string& s) override { errors.push_back(s); }
    void Inform(const std::string&) override {}
    void SetCaption(const std::string&) override {}

private:
    bool Answer(const std::string& s, bool critical);
};

class AdminSession : public IDbSession {
public:
    AdminSession(std::shared_ptr<trv::jet::workspace> ws, std::shared_ptr<trv::jet::database> db)
        : ws_(std::move(ws)), db_(std::move(db)) {}
    void SetAppName(const std::string&) override {}
    void SetSessionName(const std::string&) override {}
    void LogonGui(bool, bool) override {}
    void Logout() override {}
    bool IsMemberOf(const std::string& group) override;
    trv::jet::workspace* Ws() override { return ws_.get(); }
    trv::jet::database* Db() override { return db_.get(); }

private:
    std::shared_ptr<trv::jet::workspace> ws_;
    std::shared_ptr<trv::jet::database> db_;
};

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

class DirectoryTest : public testing::Test {
protected:
    DirectoryTest();
    ~DirectoryTest() override;

    trv::jet::database& Db() { return *db_; }
    IDbSession& Session() { return *session_; }
    RecordingPrompt prompt;
    std::unique_ptr<CountingMainWindow> mainWindow;

    // The executive's MakeFullAddress over the real translator.
    FullAddressMaker MakeFullAddress();

    using Row = std::vector<std::pair<std::string, trv::jet::value>>;
    // Adds an address row and gives its id.
    std::int32_t AddAddress(const std::string& callsign, const std::string& ident, int type, bool dynamic = false);
    void Insert(const std::string& table, const Row& row);
    std::vector<std::vector<trv::jet::value>> Rows(const std::string& sql, const std::vector<std::string>& fields);
    long Count(const std::string& sql);
    // Changes the file behind the engine's back, as another program could.
    void RawSql(const std::string& sql);

    // Runs `step` on the modal dialog that the code under test opens next;
    // the dialog is closed afterwards if the step left it open (stillOpen).
    struct ModalStep {
        bool ran = false;
        bool stillOpen = false;
    };
    std::shared_ptr<ModalStep> OnNextModal(std::function<void(QDialog&)> step);

    static constexpr const char* kUser = "dispatcher1";

private:
    trv::test::temp_home home_;
    std::filesystem::path file_;
    std::shared_ptr<trv::jet::workspace> ws_;
    std::shared_ptr<trv::jet::database> db_;
    IDbSession* session_ = nullptr;
    FleetDataSource fleet_;
    std::unique_ptr<travnum::IAddressTranslator> translator_;
};

}  // namespace travdesk::admin::test
