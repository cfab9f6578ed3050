/*
 * Stub implementations of the console's port interfaces that accept every call and change nothing.
 * Prompts, the session and the radio answer with fixed values; the radio's address and callsign
 * come from its constructor. The store hands back the status rows it was built with. DemoDirectory
 * serves cursors over its public vectors and logs each query with its search text, so a caller can
 * check which queries the window ran. Its cursors refer to those vectors, so the directory must
 * outlive every cursor it returns.
 */
#pragma once
// Ports that answer without doing anything, for programs that run the main
// window on its own (the pictures tool, the benchmarks).

#include "console/ports.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace travdesk::console {

// Both confirmations answer true, so any action the window asks about goes ahead with no dialog.
struct IdlePrompt : IPrompt {
    bool Confirm(const std::string&) override { return true; }
    bool CriticalConfirm(const std::string&) override { return true; }
    void ShowError(const std::string&) override {}
    void ShowCriticalError(const std::string&) override {}
    void Inform(const std::string&) override {}
    void SetCaption(const std::string&) override {}
};

struct IdleSession : ISessionPort {
    void LogonGui(bool, bool) override {}
    // Every group name counts as a membership, so nothing gated on a group is withheld.
    bool IsMemberOf(const std::string&) override { return true; }
    void Logout() override {}
};

class IdleRadio : public IRadioPort {
public:
    IdleRadio(std::string address, std::string callsign)
        : address_(std::move(address)), callsign_(std::move(callsign)) {}
    void Connect() override {}
    void Disconnect() override {}
    std::string MyAddress() override { return address_; }
    std::string MyCallsign() override { return callsign_; }
    void UpdateDutyStatus(const std::string&, bool) override {}
    std::string CurrentNumbering() override { return "MPT1343"; }
    std::string CurrentNumberingName() override { return "MPT1343"; }
    void AskNumbering() override {}
    void AskOperatingCondition() override {}
    void AskNetworkInfo() override {}
    void ResetTran() override {}
    void SendStatus(const std::string&, std::int16_t) override {}
    void SendText(const std::string&, const std::string&, bool) override {}
    void StartCall(const std::string&, bool, bool, bool) override {}
    // False for every request, so callers see each regroup as not sent.
    bool SendRegroup(const std::string&, std::int16_t, const std::string&) override { return false; }
    void SendGroupName(const std::string&, std::int16_t, const std::string&) override {}
    std::string LeftOutFleetsMessage() override { return {}; }

private:
    std::string address_;
    std::string callsign_;
};

class IdleStore : public IConsoleStore {
public:
    // The rows are kept as given; each StatusRows call returns a copy of them.
    explicit IdleStore(std::vector<StatusRow> stati) : stati_(std::move(stati)) {}
    void RecordLogon() override {}
    void RecordLogout() override {}
    std::vector<StatusRow> StatusRows() override { return stati_; }
    void ForEachEvent(const EventQuery&, const std::function<void(const EventRow&)>&) override {}

private:
    std::vector<StatusRow> stati_;
};

// A few rows of each directory query, in the queries' order.
class DemoDirectory : public IDirectoryStore {
public:
    std::vector<GroupRow> groupsByCallsign;
    std::vector<GroupRow> groupsByIdent;
    std::vector<MemberRow> members;
    std::vector<IndividualRow> individuals;
    std::vector<std::string> opened;  // each query opened, as "name:search text"

    // The label is "static:" here and "dynamic:" for GroupsByIdent, not the method name, so checks
    // on `opened` must use these labels.
    std::unique_ptr<IRowCursor<GroupRow>> GroupsByCallsign(const std::string& s) override {
        opened.push_back("static:" + s);
        return Rows(groupsByCallsign);
    }
    std::unique_ptr<IRowCursor<GroupRow>> GroupsByIdent(const std::string& s) override {
        opened.push_back("dynamic:" + s);
        return Rows(groupsByIdent);
    }
    // Takes no search text, so its entry is the bare label "members:".
    std::unique_ptr<IRowCursor<MemberRow>> DynamicMembers() override {
        opened.push_back("members:");
        return Rows(members);
    }
    std::unique_ptr<IRowCursor<IndividualRow>> IndividualsByCallsign(const std::string& s) override {
        opened.push_back("individuals:" + s);
        return Rows(individuals);
    }
    // No key is stored, so each lookup yields the caller's fallback.
    std::string RegistryValue(const std::string&, const std::string& fallback) override { return fallback; }

private:
    template <class Row>
    class Cursor : public IRowCursor<Row> {
    public:
        // Holds a reference, not a copy: rows added to the vector after opening still show up, and
        // the vector must outlive the cursor.
        explicit Cursor(const std::vector<Row>& rows) : rows_(rows) {}
        bool AtEnd() override { return next_ >= rows_.size(); }
        // at() throws std::out_of_range when read past the end, rather than reading beyond the
        // vector.
        Row Read() override { return rows_.at(next_); }
        // No bound check; AtEnd uses >= so it stays true once the cursor has passed the last row.
        void MoveNext() override { ++next_; }

    private:
        const std::vector<Row>& rows_;
        std::size_t next_ = 0;
    };
    template <class Row>
    static std::unique_ptr<IRowCursor<Row>> Rows(const std::vector<Row>& rows) {
        return std::make_unique<Cursor<Row>>(rows);
    }
};

}  // namespace travdesk::console
