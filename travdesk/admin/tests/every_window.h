#pragma once
// Every administration dialog as its user meets it, over a console database,
// for tests that look at each dialog the same way.

#include "admin/numbering_ports.h"
#include "admin/user_accounts.h"
#include "core_testing/console_db_fixture.h"
#include "numbering_fixture.h"
#include "stand_ins.h"

#include <functional>
#include <memory>
#include <string>

class QWidget;

namespace travdesk::admin::test {

class EveryWindowTest : public travdesk::test::ConsoleDbTest {
public:
    using Look = std::function<void(const std::string& window, QWidget& dialog)>;

protected:
    EveryWindowTest();

    // Runs `look` on each dialog (the user manager once per panel), named for
    // the failure messages; a modal dialog is looked at while it is up.
    void ForEveryWindow(const Look& look);

private:
    std::unique_ptr<UserAccounts> Accounts();

    RegistrySiteSettings settings{startup};
    FakeRadio radio;
    stand_ins::StationFiles files;
    stand_ins::StationSerial serial;
    stand_ins::IdleMainWindow mainWindow;
    FullAddressMaker asTyped = [](const std::string& raw) { return raw; };
};

}  // namespace travdesk::admin::test
