/*
 * Test doubles and a fixture for the MAP27 agent. FakeControl records each command as a text line
 * and can be told to throw or to refuse AskRadio. RecordingMainWindow records log lines and
 * display calls. TableTranslator maps a fixed four-entry table and two gateway prefixes. AgentTest
 * wires these to a Map27Executive or to a caller-supplied maker, hooks a main window and a fleet
 * data source into startup, and offers helpers that insert address and registry rows and read back
 * event rows.
 */
#include "agent_fixture.h"

#include "automation/error.h"
#include "core/modmain.h"

#include <sstream>

namespace travdesk::test {

namespace {

// Space-joined, so {"a","b"} gives "a b" and an empty list gives "".
std::string Joined(const std::vector<std::string>& parts) {
    std::string s;
    for (const auto& p : parts) s += (s.empty() ? "" : " ") + p;
    return s;
}

// Comma-joined, with bools promoted to 0 or 1, so Args({1,100,true}) gives "1,100,1".
std::string Args(std::initializer_list<std::int64_t> values) {
    std::string s;
    for (auto v : values) s += (s.empty() ? "" : ",") + std::to_string(v);
    return s;
}

struct Entry {
    const char* text;
    std::int16_t prefix;
    std::int16_t ident;
};
// The same table serves both translation directions.
constexpr Entry kNumbers[] = {{"2001", 1, 100}, {"2002", 1, 101}, {"2003", 1, 102}, {"5001", 1, 500}};

}  // namespace

void FakeControl::Record(const std::string& call) {
    calls.push_back(call);
    // The call is recorded before throwing, so tests still see the attempt when failing is set.
    if (failing) throw trv::automation_error(trv::vb_object_error + 1001, kFailure);
}

void FakeControl::Regroup(std::int16_t p, std::int16_t i, std::int16_t pos, std::int16_t gp, std::int16_t gi) {
    Record("Regroup(" + Args({p, i, pos, gp, gi}) + ")");
}
void FakeControl::SetGroupName(std::int16_t p, std::int16_t i, std::int16_t pos, const std::string& n) {
    Record("SetGroupName(" + Args({p, i, pos}) + "," + n + ")");
}
bool FakeControl::AskRadio(std::int16_t r) {
    Record("AskRadio(" + std::to_string(r) + ")");
    // askAccepted lets a test drive the executive's message_failed path.
    return askAccepted;
}
void FakeControl::SendStatus(std::int16_t p, std::int16_t i, std::int16_t s) {
    Record("SendStatus(" + Args({p, i, s}) + ")");
}
void FakeControl::SendText(std::int16_t p, std::int16_t i, const std::string& t, bool f8bit) {
    Record("SendText(" + Args({p, i}) + "," + t + "," + (f8bit ? "1" : "0") + ")");
}
void FakeControl::Call(std::int16_t p, std::int16_t i, bool e, bool pr, bool a) {
    Record("Call(" + Args({p, i, e, pr, a}) + ")");
}
void FakeControl::CallX(std::int32_t t, const std::string& x, bool e, bool pr, bool a) {
    Record("CallX(" + std::to_string(t) + "," + x + "," + Args({e, pr, a}) + ")");
}
std::string FakeControl::Calls() const { return Joined(calls); }

void RecordingMainWindow::LogShowNewLine(EventTime, std::int32_t type, const std::string& text,
                                         const std::string& from, const std::string& to) {
    calls.push_back("LogShowNewLine");
    logLines.push_back(std::to_string(type) + "|" + text + "|" + from + "|" + to);
}
void RecordingMainWindow::ShowOperatingConditions(bool present, std::int16_t fs) {
    calls.push_back("ShowOperatingConditions(" + Args({present, fs}) + ")");
}
void RecordingMainWindow::DisplayDiags(const travnum::TOwnFleetNumbers& own) {
    calls.push_back("DisplayDiags(" + Args({own.PFIX, own.IDENT, own.IND_BI, own.IND_MI, own.GRP_BI, own.GRP_MI,
                                            own.IND_DIGITS, own.GRP_DIGITS}) +
                    ")");
}
std::string RecordingMainWindow::Calls() const { return Joined(calls); }

void TableTranslator::Configure(trv::automation_object&) {
    // A nonzero configureFails raises that error number, and configured counts only successful
    // calls.
    if (configureFails) trv::raise_object_error(configureFails, "numbering error " + std::to_string(configureFails));
    ++configured;
}

void TableTranslator::TranslateIntoMap27(std::string_view text, travnum::TMap27Address& result) {
    // Text longer than one character that starts with '0' maps to the PSTN gateway and text
    // starting with '8' maps to the PABX gateway, with the rest as EXTDATA; "81234" gives PABX
    // with "1234". A lone "0" falls through to the table lookup.
    if (text.size() > 1 && (text[0] == '0' || text[0] == '8')) {
        result.PFIX = 0;
        result.IDENT = text[0] == '0' ? travnum::pstn_gateway_ident : travnum::pabx_gateway_ident;
        result.ADESC = 1;
        result.EXTDATA = std::string(text.substr(1));
        return;
    }
    for (const auto& e : kNumbers) {
        if (text == e.text) {
            result.PFIX = e.prefix;
            result.IDENT = e.ident;
            result.ADESC = 0;
            return;
        }
    }
    // Text that is not in the table raises error 110.
    trv::raise_object_error(110, kInvalid);
}

void TableTranslator::TranslateFromMap27(const travnum::TMap27Address& address, std::string& result) {
    for (const auto& e : kNumbers) {
        if (address.PFIX == e.prefix && address.IDENT == e.ident) {
            result = e.text;
            return;
        }
    }
    // A pair that is not in the table raises error 111.
    trv::raise_object_error(111, kInvalid);
}

AgentTest::AgentTest(ExecutiveMaker make) {
    auto control = std::make_unique<FakeControl>();
    control_ = control.get();
    // Only "MPT1343" yields a translator. Any other registry choice gives null, which makes
    // Connect raise no_address_conversion.
    TranslatorFactory translators = [](std::string_view format) -> std::unique_ptr<travnum::IAddressTranslator> {
        if (format == "MPT1343") return std::make_unique<TableTranslator>();
        return nullptr;
    };
    if (make) {
        exec_ = make(startup, std::move(control), std::move(translators));
    } else {
        auto window = std::make_unique<FakeWindow>();
        window_ = window.get();
        exec_ = std::make_unique<Map27Executive>(startup, std::move(control), std::move(window), std::move(translators));
    }
    // The main window and fleet source are attached after construction but before any Connect,
    // which is where LoadFleetData needs the source.
    startup.winMain = &main_;
    startup.TheFleetDataSource = std::make_unique<trv::automation_object>();
}

AgentTest::~AgentTest() {
    // The executive is destroyed first, while the main window and fleet source it may refer to
    // still exist.
    exec_.reset();
    startup.winMain = nullptr;
    startup.TheFleetDataSource.reset();
}

TableTranslator& AgentTest::Translator() {
    // Valid only after Connect has installed a translator; the dynamic_cast throws bad_cast if
    // that translator is not a TableTranslator.
    return dynamic_cast<TableTranslator&>(*Agent().AddressTranslator);
}

void AgentTest::AddRadio(const std::string& callsign, const std::string& ident) {
    // Inserts a row under both the callsign and IDENT columns, which is what LookupIdent and
    // LookupCallsign search.
    Insert("address", {{"callsign", callsign}, {"IDENT", ident}, {"Type", 1}, {"Name", callsign},
                       {"dynamic", false}, {"on_duty", false}});
}

void AgentTest::SetRegistry(const std::string& key, const std::string& value) {
    Insert("tvd_registry", {{"Key", key}, {"Value", value}});
}

std::size_t AgentTest::EventRows() { return Events().size(); }

std::vector<std::string> AgentTest::Events() {
    std::vector<std::string> rows;
    // Rows come back in insertion order, each as type, desc, from and to joined by '|'.
    for (const auto& r : Rows("select * from event order by rowid", {"event_type", "desc", "from_address", "to_address"}))
        rows.push_back(r[0].as_text() + "|" + r[1].as_text() + "|" + r[2].as_text() + "|" + r[3].as_text());
    return rows;
}

void AgentTest::ConnectAndForget() {
    Exec().Connect();
    // Clearing the recorded calls means assertions see only the calls made after connecting.
    Control().calls.clear();
}

}  // namespace travdesk::test
