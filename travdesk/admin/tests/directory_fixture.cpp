/*
 * Sets up an administrator's console database with a units fleet and a groups fleet of prefix 5,
 * and an MPT1343 translator given the same own fleet numbers, so addresses typed in tests
 * translate against the stored plan. The counting main window records each reload request and
 * rereads the status codes, and OnNextModal hands a test step to the next modal dialog through a
 * zero timer.
 */
#include "directory_fixture.h"

#include <QApplication>
#include <QTimer>

namespace travdesk::admin::test {

namespace jet = trv::jet;

void CountingMainWindow::LoadStati() {
    ++statiLoads;
    // Only the codes of the latest load are kept, in status_code order.
    statusCodes.clear();
    auto rs = db_.open_sql("select status_code from status order by status_code");
    for (; !rs.eof(); rs.move_next()) statusCodes.push_back(static_cast<int>(rs.field("status_code").as_integer()));
    rs.close();
}

DirectoryTest::DirectoryTest() : prompt(Prompt()), fleet_(startup) {
    Session().admin = true;
    mainWindow = std::make_unique<CountingMainWindow>(Db());

    // Units 1000-1699 and groups 2000-2099 of prefix 5, three-digit short numbers.
    Insert("fleet", {{"fleet_name", "units"}, {"fleet_type", 1}, {"digits", 3}, {"prefix", 5},
                     {"base_ident", 1000}, {"max_ident", 1699}});
    Insert("fleet", {{"fleet_name", "groups"}, {"fleet_type", 2}, {"digits", 3}, {"prefix", 5},
                     {"base_ident", 2000}, {"max_ident", 2099}});
    translator_ = travnum::AddressHandler().InstantiateTranslator("MPT1343");
    translator_->Configure(fleet_);
    travnum::TOwnFleetNumbers own;
    own.PFIX = 5;
    own.IDENT = own.IND_BI = 1000;
    own.IND_MI = 1699;
    own.GRP_BI = 2000;
    own.GRP_MI = 2099;
    own.IND_DIGITS = own.GRP_DIGITS = travnum::EFD_3;
    translator_->SetOwnFleetNumbers(own);
}

DirectoryTest::~DirectoryTest() {
    QApplication::processEvents();  // steps for dialogs that never opened run now, and find none
}

// Round-trips the raw text through a MAP27 address, so the result is the translator's full form of
// what was typed; the lambda holds this and must not outlive the fixture.
FullAddressMaker DirectoryTest::MakeFullAddress() {
    return [this](const std::string& raw) {
        travnum::TMap27Address address;
        translator_->TranslateIntoMap27(raw, address);
        std::string full;
        translator_->TranslateFromMap27(address, full);
        return full;
    };
}

std::int32_t DirectoryTest::AddAddress(const std::string& callsign, const std::string& ident, int type,
                                       bool dynamic) {
    auto rs = Db().open_table("address", jet::recordset_type::table);
    rs.add_new();
    rs.set_field("callsign", callsign);
    rs.set_field("IDENT", ident);
    rs.set_field("Type", type);
    rs.set_field("dynamic", dynamic);
    // Individuals (type 1) get a name, every other type a default_pos of 3.
    if (type == 1) rs.set_field("Name", "Name of " + callsign);
    else rs.set_field("default_pos", 3);
    rs.update();
    const auto id = static_cast<std::int32_t>(rs.last_modified());
    rs.close();
    return id;
}

long DirectoryTest::Count(const std::string& sql) {
    auto rs = Db().open_sql(sql);
    // The query must name its count n, as in select count(*) as n from address.
    const long n = static_cast<long>(rs.field("n").as_integer());
    rs.close();
    return n;
}

std::shared_ptr<DirectoryTest::ModalStep> DirectoryTest::OnNextModal(std::function<void(QDialog&)> step) {
    auto state = std::make_shared<ModalStep>();
    // The timer fires once the event loop turns, which happens inside the modal dialog's own loop;
    // if no modal widget is active then, ran stays false. A dialog the step left visible is
    // rejected so that loop returns.
    QTimer::singleShot(0, [state, step = std::move(step)] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        state->ran = true;
        step(*dialog);
        state->stillOpen = dialog->isVisible();
        if (state->stillOpen) dialog->reject();
    });
    return state;
}

}  // namespace travdesk::admin::test
