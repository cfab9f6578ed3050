// The fleet plan filled from the numbering that the simulated radio reports
// over a pseudo-terminal, through the real radio control and executive.
// Waits are upper bounds, never delays.

#include "admin/frm_fleet_plan.h"
#include "agent/create_executive.h"
#include "agent/radio_control.h"
#include "automation/error.h"
#include "core/fleet_data_source.h"
#include "core/modmain.h"
#include "core/texts.h"
#include "map27sim/radio_link.h"
#include "map27sim/radio_messages.h"
#include "numbering_fixture.h"

#include <QApplication>

#include <chrono>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gmock/gmock.h>

namespace travdesk::admin::test {
namespace {

namespace sim = trv::map27sim;
using testing::ElementsAre;

constexpr int kBoundMs = 5000;

class FleetPlanOverTheLink : public NumberingTest {
protected:
    FleetPlanOverTheLink() {
        State().TheFleetDataSource = std::make_unique<FleetDataSource>(State());
        exec_ = CreateMap27Executive(State(), CreateRadioControl(PostToQt(qApp)));
        exec_->SetAppName("travdesk-admin-e2e");
        exec_->SetDefaultPort(radio_.port_path());
        sim::radio_numbering own;
        own.prefix = 1;
        own.ident = 1010;
        own.base = 1000;
        own.top = 1099;
        own.group_base = 100;
        own.top_group = 109;
        own.short_units = true;
        own.short_groups = true;
        messages_.set_numbering(own);
    }
    ~FleetPlanOverTheLink() override {
        exec_->Disconnect();
        exec_.reset();
        QApplication::processEvents();
        State().TheFleetDataSource.reset();
    }

    sim::radio_link radio_;
    sim::radio_messages messages_{radio_};
    std::unique_ptr<Map27Executive> exec_;
};

TEST_F(FleetPlanOverTheLink, AnAdministratorAddsTheRadiosFleetsAndTheNumberingTakesThem) {
    // A new site: no plan yet, so the logon's connect reports the numbering as not configured.
    try {
        exec_->Connect();
        FAIL() << "an empty plan configured the numbering";
    } catch (const trv::automation_error& e) {
        EXPECT_EQ(e.number(), trv::vb_object_error + 204);
    }
    // The link comes up on its own after the connect; a query before it is refused.
    ASSERT_TRUE(radio_.wait_linked(true, std::chrono::milliseconds(kBoundMs)));

    ExecutiveNumbering radio(*exec_);
    frmFleetPlan form(Session(), Prompt(), radio);
    form.show();
    const auto text = [&](const char* name) { return Child<QLineEdit>(form, name).text().toStdString(); };

    // The data link holds one unacknowledged message at a time: a query while the
    // radio still owes an acknowledgement is refused, and the operator asks again.
    const auto askUntilAnswered = [&](const char* button, const char* field) {
        for (int attempt = 0; attempt < 20; ++attempt) {
            Prompt().shown.clear();
            Child<QPushButton>(form, button).click();
            (void)QTest::qWaitFor([&] { return !text(field).empty() || !Prompt().shown.empty(); }, kBoundMs);
            if (!text(field).empty()) return true;
            QTest::qWait(10);
        }
        return false;
    };

    ASSERT_TRUE(askUntilAnswered("cmdAskUnitNumbering", "txtMaxIdent")) << testing::PrintToString(Prompt().shown);
    EXPECT_TRUE(Child<QRadioButton>(form, "optInd").isChecked());
    EXPECT_EQ(text("txtPrefix1343"), "201");
    EXPECT_EQ(text("txtFleetNum"), "2500");
    EXPECT_EQ(text("txtFleetSize"), "100");
    EXPECT_EQ(text("txtFleetName"), "Units2012500");
    Child<QPushButton>(form, "cmdSave").click();

    ASSERT_TRUE(askUntilAnswered("cmdAskGrpNumbering", "txtBaseIdent")) << testing::PrintToString(Prompt().shown);
    EXPECT_TRUE(Child<QRadioButton>(form, "optGrp").isChecked());
    EXPECT_EQ(text("txtFleetNum"), "2050");
    EXPECT_EQ(text("txtFleetSize"), "");
    Child<QLineEdit>(form, "txtFleetSize").setText("10");
    Child<QPushButton>(form, "cmdSave").click();

    EXPECT_THAT(Rows("select * from fleet order by fleet_name",
                     {"fleet_name", "fleet_type", "digits", "prefix", "base_ident", "max_ident"}),
                ElementsAre("Groups2012050|2|2|1|100|109", "Units2012500|1|3|1|1000|1099"));
    Child<QPushButton>(form, "cmdClose").click();
    EXPECT_THAT(Prompt().shown, ElementsAre("inform: " + LoadResString(2179))) << "the reload found the plan";
    EXPECT_EQ(exec_->CurrentNumbering(), "MPT1343");
}

}  // namespace
}  // namespace travdesk::admin::test
