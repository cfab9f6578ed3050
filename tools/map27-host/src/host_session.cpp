/*
 * Runs one typed command line against a radio control and reports events as text lines. execute
 * splits the line into words and looks up the first word, lowercased, in a table built once. Each
 * table entry reads its arguments in order through an arguments reader and calls the control.
 * Every line prints exactly one "ok", "ok VALUE" or "error N TEXT" line through the sink. The
 * session registers itself as the control's listener for its whole lifetime, so each event the
 * control raises prints one "event Name ..." line through the same sink.
 */
#include "map27host/host_session.h"

#include "automation/error.h"
#include "map27sim/command_line.h"
#include "text/ascii_case.h"
#include "text/utf8.h"

#include <charconv>
#include <map>
#include <stdexcept>
#include <vector>

namespace trv::map27host {
namespace {

using map27sim::command_word;
using radiolink::CMap27Ctrl;

// A host error: bad command or arguments; printed with number 0.
struct usage_error : std::invalid_argument {
    using std::invalid_argument::invalid_argument;
};

std::string truth(bool v) { return v ? "true" : "false"; }

// What was typed, as an error line quotes it: at most its first 80
// characters, so one runaway line cannot flood the output.
std::string typed(std::string_view s) {
    // Counts characters, not bytes: decode_utf8 gives each step's byte length, so a multi-byte
    // character is never cut. A 100-character line prints its first 80 characters plus "...", and
    // a line of 80 or fewer prints whole.
    constexpr std::size_t limit = 80;
    std::size_t end = 0;
    for (std::size_t n = 0; end < s.size() && n < limit; ++n) end += text::decode_utf8(s, end).size;
    return end < s.size() ? std::string(s.substr(0, end)) + "..." : std::string(s);
}

// Arguments of one command, read in their declared order.
class arguments {
public:
    // first is the index of the first argument; execute passes 1 so the command word itself is
    // skipped.
    arguments(std::vector<command_word> words, std::size_t first) : words_(std::move(words)), next_(first) {}

    bool empty() const { return next_ >= words_.size(); }

    std::int32_t i4() { return static_cast<std::int32_t>(whole_number(INT32_MIN, INT32_MAX, "32-bit")); }
    // 16-bit: 32768 to 65535 arrive negative, as an I2 holds them.
    std::int16_t i2() {
        // Both signed and unsigned spellings are accepted. "65535" becomes 0xFFFF, then -1,
        // exactly as "-1" does, while "65536" and "-32769" are range errors.
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(whole_number(-32768, 65535, "16-bit")));
    }
    bool truth_value() {
        const auto& w = word("0 or 1");
        // Only a bare 0 or 1 counts. A quoted "1", "true" or "01" is rejected.
        if (w.quoted || (w.text != "0" && w.text != "1")) throw usage_error("not 0 or 1: " + typed(w.text));
        return w.text == "1";
    }
    // Unlike numbers and truth values, a text may be quoted, which is how it can hold spaces or be
    // empty.
    std::string text() { return word("a text").text; }
    void done() const {
        // Each command calls this after reading its last argument and before touching the control,
        // so a line with surplus words changes nothing.
        if (!empty()) throw usage_error("too many arguments");
    }

private:
    std::int64_t whole_number(std::int64_t lo, std::int64_t hi, const char* range) {
        const auto& w = word("a number");
        std::int64_t v = 0;
        const auto* end = w.text.data() + w.text.size();
        // from_chars takes no leading '+' or spaces, so "+5" and an empty quoted word fail here.
        const auto [p, ec] = std::from_chars(w.text.data(), end, v);
        const bool too_big = ec == std::errc::result_out_of_range;
        // The whole word must be digits: "12x" leaves p short of end. A quoted word is refused
        // even if it is all digits.
        if (w.quoted || p != end || (ec != std::errc{} && !too_big)) throw usage_error("not a number: " + typed(w.text));
        // A number too big even for 64 bits is still reported as out of range, not as "not a
        // number". For example, "99999999999999999999" with an i2 read gives "out of the 16-bit
        // range".
        if (too_big || v < lo || v > hi) throw usage_error(std::string("out of the ") + range + " range: " + typed(w.text));
        return v;
    }

    const command_word& word(const char* what) {
        if (empty()) throw usage_error(std::string("missing argument: ") + what);
        // Consumes the word, so arguments are read strictly left to right, in the order each
        // command asks for them.
        return words_[next_++];
    }

    std::vector<command_word> words_;
    std::size_t next_;
};

// What one command does; returns the value to print after "ok", if any.
using command = std::function<std::string(CMap27Ctrl&, arguments&)>;

// A property: read when given no value, set when given one.
template <class Get, class Set, class Read, class Show>
command property(Get get, Set set, Read read, Show show) {
    return [=](CMap27Ctrl& c, arguments& a) -> std::string {
        // With no arguments the getter's value is shown. Otherwise one value is read and checked
        // with done before the setter runs, so "baudrate 9600 x" leaves the baud rate unchanged.
        if (a.empty()) return show((c.*get)());
        auto v = read(a);
        a.done();
        (c.*set)(v);
        return {};
    };
}

// These adapters let property pair any getter and setter with a reader and a printer. show_number
// is generic, so it formats both 16-bit and 32-bit values.
auto as_i2 = [](arguments& a) { return a.i2(); };
auto as_i4 = [](arguments& a) { return a.i4(); };
auto as_bool = [](arguments& a) { return a.truth_value(); };
auto as_text = [](arguments& a) { return a.text(); };
auto show_number = [](auto v) { return std::to_string(v); };
auto show_bool = [](bool v) { return truth(v); };
auto show_text = [](const std::string& v) { return v; };

// Runs a method with no result.
template <class F>
command method(F f) {
    // Discards nothing of the arguments itself; the wrapped lambda must read them and call done.
    // The empty result makes execute print a bare "ok".
    return [=](CMap27Ctrl& c, arguments& a) -> std::string {
        f(c, a);
        return {};
    };
}

const std::map<std::string, command>& commands() {
    // Built once on first use as a function-local static. Keys are all lowercase because execute
    // lowercases the typed name before looking it up.
    static const std::map<std::string, command> table = {
        {"port", property(&CMap27Ctrl::GetPort, &CMap27Ctrl::SetPort, as_text, show_text)},
        {"baudrate", property(&CMap27Ctrl::GetBaudrate, &CMap27Ctrl::SetBaudrate, as_i4, show_number)},
        {"timeout", property(&CMap27Ctrl::GetTimeout, &CMap27Ctrl::SetTimeout, as_i4, show_number)},
        {"numberingisvalid",
         property(&CMap27Ctrl::GetNumberingIsValid, &CMap27Ctrl::SetNumberingIsValid, as_bool, show_bool)},
        {"myprefix", property(&CMap27Ctrl::GetMyPrefix, &CMap27Ctrl::SetMyPrefix, as_i2, show_number)},
        {"myident", property(&CMap27Ctrl::GetMyIdent, &CMap27Ctrl::SetMyIdent, as_i2, show_number)},
        {"baseident", property(&CMap27Ctrl::GetBaseIdent, &CMap27Ctrl::SetBaseIdent, as_i2, show_number)},
        {"groupbaseident",
         property(&CMap27Ctrl::GetGroupBaseIdent, &CMap27Ctrl::SetGroupBaseIdent, as_i2, show_number)},
        {"topident", property(&CMap27Ctrl::GetTopIdent, &CMap27Ctrl::SetTopIdent, as_i2, show_number)},
        {"topgroupident", property(&CMap27Ctrl::GetTopGroupIdent, &CMap27Ctrl::SetTopGroupIdent, as_i2, show_number)},
        {"shortind", property(&CMap27Ctrl::GetShortInd, &CMap27Ctrl::SetShortInd, as_bool, show_bool)},
        {"shortgrp", property(&CMap27Ctrl::GetShortGrp, &CMap27Ctrl::SetShortGrp, as_bool, show_bool)},
        {"connect", method([](CMap27Ctrl& c, arguments& a) { a.done(); c.Connect(); })},
        {"disconnect", method([](CMap27Ctrl& c, arguments& a) { a.done(); c.Disconnect(); })},
        {"regroup", method([](CMap27Ctrl& c, arguments& a) {
             // Five 16-bit arguments, read in this fixed order and passed on in the same order.
             const auto p = a.i2(), i = a.i2(), pos = a.i2(), gp = a.i2(), gi = a.i2();
             a.done();
             c.Regroup(p, i, pos, gp, gi);
         })},
        {"setgroupname", method([](CMap27Ctrl& c, arguments& a) {
             const auto p = a.i2(), i = a.i2(), pos = a.i2();
             const auto name = a.text();
             a.done();
             c.SetGroupName(p, i, pos, name);
         })},
        {"querygroup", method([](CMap27Ctrl& c, arguments& a) {
             const auto p = a.i2(), i = a.i2(), pos = a.i2();
             a.done();
             c.QueryGroup(p, i, pos);
         })},
        {"askradio", [](CMap27Ctrl& c, arguments& a) {
             const auto reason = a.i2();
             a.done();
             // Not wrapped in method because it has a result: the answer line becomes "ok true" or
             // "ok false".
             return truth(c.AskRadio(reason));
         }},
        {"sleep", method([](CMap27Ctrl& c, arguments& a) {
             const auto delay = a.i4();
             a.done();
             c.Sleep(delay);
         })},
        {"sendstatus", method([](CMap27Ctrl& c, arguments& a) {
             const auto p = a.i2(), i = a.i2(), s = a.i2();
             a.done();
             c.SendStatus(p, i, s);
         })},
        {"sendtext", method([](CMap27Ctrl& c, arguments& a) {
             const auto p = a.i2(), i = a.i2();
             const auto text = a.text();
             // The 8-bit flag comes last, after the text, so a text containing spaces must be
             // quoted to stay one word.
             const bool eight = a.truth_value();
             a.done();
             c.SendText(p, i, text, eight);
         })},
        {"sendcancel", method([](CMap27Ctrl& c, arguments& a) { a.done(); c.SendCancel(); })},
        {"call", method([](CMap27Ctrl& c, arguments& a) {
             const auto p = a.i2(), i = a.i2();
             const bool e = a.truth_value(), pr = a.truth_value(), r = a.truth_value();
             a.done();
             c.Call(p, i, e, pr, r);
         })},
        {"offhook", method([](CMap27Ctrl& c, arguments& a) {
             const bool on = a.truth_value();
             a.done();
             c.OffHook(on);
         })},
        {"transmit", method([](CMap27Ctrl& c, arguments& a) {
             const bool on = a.truth_value();
             a.done();
             c.Transmit(on);
         })},
        {"senddisconnect", method([](CMap27Ctrl& c, arguments& a) { a.done(); c.SendDisconnect(); })},
        {"callx", method([](CMap27Ctrl& c, arguments& a) {
             // The number is taken as text, not read as an integer, so its format is left to
             // CallX.
             const auto type = a.i4();
             const auto number = a.text();
             const bool e = a.truth_value(), pr = a.truth_value(), r = a.truth_value();
             a.done();
             c.CallX(type, number, e, pr, r);
         })},
    };
    return table;
}

// Leading space included, so event lines can chain fields without separators.
std::string n(int v) { return " " + std::to_string(v); }

}  // namespace

host_session::host_session(post_function post_to_host, line_sink out)
    : out_(std::move(out)), control_(std::move(post_to_host)) {
    control_.AddListener(this);
}

// Runs before the members are destroyed, so the control stops calling this listener while out_ is
// still alive.
host_session::~host_session() { control_.RemoveListener(this); }

void host_session::execute(std::string_view line) {
    try {
        auto words = map27sim::split_command(line);
        // An empty or blank line prints nothing, not even "ok".
        if (words.empty()) return;
        const auto it = commands().find(text::ascii_lower(words[0].text));
        // A quoted first word is never taken as a command, even if its text matches a table key.
        if (words[0].quoted || it == commands().end()) throw usage_error("unknown command: " + typed(words[0].text));
        arguments args(std::move(words), 1);
        const std::string value = it->second(control_, args);
        out_(value.empty() ? "ok" : "ok " + value);
    } catch (const automation_error& e) {
        out_("error " + std::to_string(e.number()) + " " + e.description());
    } catch (const std::exception& e) {
        out_(std::string("error 0 ") + e.what());
    }
}

void host_session::IncomingStatus(std::int16_t p, std::int16_t i, std::int16_t s) {
    out_("event IncomingStatus" + n(p) + n(i) + n(s));
}
void host_session::OperatingCondition(bool c, bool a, bool t, std::int16_t f, std::int16_t m) {
    // Flags print as true or false and numbers in decimal, in the order the control passed them.
    out_("event OperatingCondition " + truth(c) + " " + truth(a) + " " + truth(t) + n(f) + n(m));
}
void host_session::IncomingText(const std::string& text, std::int16_t p, std::int16_t i) {
    // The text goes through quote_text rather than being printed raw, then the prefix and ident
    // follow.
    out_("event IncomingText " + map27sim::quote_text(text) + n(p) + n(i));
}
void host_session::Numbering() { out_("event Numbering"); }
void host_session::Cleared(std::int16_t t, std::int16_t c) { out_("event Cleared" + n(t) + n(c)); }
void host_session::ProtocolError(std::int16_t r) { out_("event ProtocolError" + n(r)); }
void host_session::SetupProgress(std::int16_t t, std::int16_t c) { out_("event SetupProgress" + n(t) + n(c)); }
void host_session::ReceiveProgress(std::int16_t t, std::int16_t c) { out_("event ReceiveProgress" + n(t) + n(c)); }
void host_session::IncomingCall(std::int16_t t, std::int16_t d, std::int16_t p, std::int16_t i) {
    out_("event IncomingCall" + n(t) + n(d) + n(p) + n(i));
}
void host_session::MessageAck(std::int16_t t, std::int16_t c, std::int16_t p, std::int16_t i) {
    out_("event MessageAck" + n(t) + n(c) + n(p) + n(i));
}
void host_session::NetworkInfo(std::int16_t ch, std::int16_t sys) { out_("event NetworkInfo" + n(ch) + n(sys)); }

}  // namespace trv::map27host
