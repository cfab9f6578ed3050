// Prints one text of each deliverable as the user of this process sees it
// (the prompt's Yes button, the logon dialog's button, ...) and the
// accelerator letters that clash in the prompt and the logon dialog,
// one "deliverable.id<TAB>text" a line; a text that fails prints "!" and the
// error number. Each deliverable loads its string source once per process,
// so the tests run this program once per language and set of satellites.
//   satellites_texts_probe REGISTRY_FOLDER
#include "admin/frm_corvane_settings.h"
#include "admin/numbering_ports.h"
#include "app/console_host.h"
#include "automation/creation.h"
#include "automation/error.h"
#include "core/modmain.h"
#include "core_testing/console_db_fixture.h"
#include "core/texts.h"
#include "dbkeeper/frm_logon.h"
#include "forms_testing/accelerators.h"
#include "travnum/addressing.h"
#include "trvg/button_sets.h"
#include "trvg/captions.h"
#include "trvg/message_window.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>

#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <iostream>
#include <string>
#include <sys/file.h>
#include <unistd.h>
#include <vector>

namespace {

void Print(const char* key, const std::function<std::string()>& text) {
    std::cout << key << '\t';
    try {
        std::cout << text();
    } catch (const trv::automation_error& e) {
        std::cout << '!' << e.number();
    }
    std::cout << '\n';
}

// The console started while another one runs: it shows its refusal and ends.
class SecondStart : public travdesk::app::ConsoleHost {
public:
    using ConsoleHost::ConsoleHost;
    void ShowMessageBox(const std::string& text) override { shown += text; }
    std::string shown;
};

std::string ConsoleRefusal(travdesk::StartupState& state) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string lockFile = std::string(runtime ? runtime : "/tmp") + "/travdesk.lock";
    const int first = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (first < 0 || ::flock(first, LOCK_EX | LOCK_NB) != 0) return "!lock";
    SecondStart host(state);
    const bool started = travdesk::modMain::Main(host, state);
    ::close(first);
    return started ? "!started" : host.shown;
}

// The CVN dialog over a site without settings and without a radio.
class NoSettings : public travdesk::admin::ISiteSettings {
public:
    std::string Get(const std::string&, const std::string& defaultValue) override { return defaultValue; }
    void Save(const std::vector<travdesk::admin::SiteSetting>&) override {}
};

class NoRadio : public travdesk::admin::INumberingRadio {
public:
    void LoadFleetData() override {}
    void AskNumbering() override {}
    travdesk::IMap27Control& Map27Control() override { throw trv::automation_error(91, "no radio"); }
};

std::string CvnModelNames() {
    const travdesk::StringLoader strings = travdesk::UserLanguageStrings();
    travdesk::UseStringSource(&strings);
    travdesk::test::RecordingPrompt prompt;
    NoSettings settings;
    NoRadio radio;
    travdesk::admin::frmCorvaneSettings dialog(prompt, settings, radio);
    std::string names;
    if (auto* models = dialog.findChild<QComboBox*>("cmbModel"))
        for (int i = 0; i < models->count(); ++i) names += (i ? "|" : "") + models->itemText(i).toStdString();
    travdesk::UseStringSource(nullptr);
    return names;
}

std::string Joined(const std::vector<std::string>& clashes) {
    std::string joined;
    for (const auto& c : clashes) joined += (joined.empty() ? "" : "; ") + c;
    return joined;
}

// The accelerator letters that clash in the logon dialog and in each button
// set of the prompt window, in this process's language: none.
std::string LogonClashes() {
    trv::dbkeeper::frmLogon logon;
    logon.AllowExclusive(true);
    return Joined(trv::forms::testing::accelerator_clashes(logon));
}

std::string PromptClashes() {
    std::vector<std::string> clashes;
    for (const int set : {trvg::buttons_ok, trvg::buttons_ok_cancel, trvg::buttons_abort_retry_ignore,
                          trvg::buttons_yes_no_cancel, trvg::buttons_yes_no, trvg::buttons_retry_cancel}) {
        trvg::winMessageWindow prompt(trvg::module_captions());
        prompt.setButtons(set, 0);
        for (auto& c : trv::forms::testing::accelerator_clashes(prompt)) clashes.push_back(std::move(c));
    }
    return Joined(clashes);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: satellites_texts_probe REGISTRY_FOLDER\n";
        return 2;
    }
    trv::set_class_registry_folder(argv[1]);
    QApplication app(argc, argv);

    Print("trvg.4", [] {
        trvg::winMessageWindow prompt(trvg::module_captions());
        prompt.setButtons(trvg::buttons_yes_no, 0);
        return prompt.cmdButton(0)->text().toStdString();
    });
    Print("trvg.accelerator-clashes", PromptClashes);
    Print("dbkeeper.9", [] { return trv::dbkeeper::frmLogon().cmdLogon->text().toStdString(); });
    Print("dbkeeper.accelerator-clashes", LogonClashes);
    Print("travnum.115",
          [] { return travnum::AddressHandler().InstantiateTranslator("MPT1343")->NumberingName(); });
    Print("travnum.131", [] {
        travnum::TMap27Address address;
        try {
            travnum::AddressHandler().InstantiateTranslator("CVN")->TranslateIntoMap27("25", address);
        } catch (const trv::automation_error& e) {
            if (e.number() == trv::vb_object_error + 131) return e.description();
            throw;
        }
        return std::string("!translated");
    });
    travdesk::StartupState state;
    Print("console.2057", [&state] { return ConsoleRefusal(state); });
    Print("console.101", [&state] { return state.StringSource ? state.StringSource(101) : "!none"; });
    Print("console.4018-4021", CvnModelNames);
    return 0;
}
