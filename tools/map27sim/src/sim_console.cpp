/*
 * Turns one typed console line into an action on the simulated radio: injecting a message toward
 * the control, changing how a kind of request is answered, setting the radio's numbering, or
 * arming a fault on the link. execute splits the line into words and takes the first as the
 * command name. A words_reader then parses the remaining words in order and throws command_error
 * on anything missing, malformed, out of range or left over. Any exception becomes an "error ..."
 * reply, so a bad line never ends the console. A finished command other than help replies "ok",
 * and only a valid quit returns false.
 */
#include "map27sim/sim_console.h"

#include "map27sim/command_line.h"
#include "text/code_page.h"

#include <charconv>
#include <map>
#include <stdexcept>

namespace trv::map27sim {
namespace {

// Derives from std::invalid_argument, so execute's catch of std::exception turns it into an
// "error" reply like any other failure.
struct command_error : std::invalid_argument {
    using std::invalid_argument::invalid_argument;
};

// A cursor over the words after the command name: each reading call consumes exactly one word, or
// all the rest in hex_bytes, and advances i_.
class words_reader {
public:
    explicit words_reader(std::vector<command_word> w) : w_(std::move(w)) {}
    bool empty() const { return i_ >= w_.size(); }
    // Throws with the name of the expected argument, e.g. "missing ident", when the words run out.
    const command_word& next(const char* what) {
        if (empty()) throw command_error(std::string("missing ") + what);
        return w_[i_++];
    }
    // The whole word must be digits in `base`. A quoted word, an empty word, trailing characters
    // ("12x" leaves p short of end), overflow (ec set) or a value above max are all refused. For
    // example, "256" as a byte fails because 256 > 255. Base 16 takes "c0" or "C0" but no "0x"
    // prefix.
    unsigned long number(const char* what, unsigned long max, int base = 10) {
        const auto& w = next(what);
        unsigned long v = 0;
        const char* end = w.text.data() + w.text.size();
        auto [p, ec] = std::from_chars(w.text.data(), end, v, base);
        if (w.quoted || w.text.empty() || ec != std::errc{} || p != end || v > max)
            throw command_error(std::string("bad ") + what + ": " + w.text);
        return v;
    }
    std::uint8_t byte(const char* what) { return static_cast<std::uint8_t>(number(what, 255)); }
    std::uint8_t hex_byte(const char* what) { return static_cast<std::uint8_t>(number(what, 255, 16)); }
    // Capped at 8191, so the value fits in 13 bits and its high byte is at most 0x1F.
    std::uint16_t ident(const char* what) { return static_cast<std::uint16_t>(number(what, 8191)); }
    std::uint16_t word16(const char* what) { return static_cast<std::uint16_t>(number(what, 65535)); }
    // Only the exact lowercase words are accepted; "ON" is an error.
    bool on_off() {
        const auto& w = next("on or off");
        if (w.text != "on" && w.text != "off") throw command_error("expected on or off: " + w.text);
        return w.text == "on";
    }
    // Consumes every remaining word, so callers need no done() afterwards; at least one byte is
    // required.
    bytes hex_bytes() {
        bytes out;
        while (!empty()) out.push_back(hex_byte("hex byte"));
        if (out.empty()) throw command_error("missing hex bytes");
        return out;
    }
    // Called after the last expected argument so extra words give an error instead of being
    // ignored.
    void done() const {
        if (!empty()) throw command_error("too many arguments");
    }

private:
    std::vector<command_word> w_;
    std::size_t i_ = 0;
};

// Names must match exactly; the table is built once on first use.
answer_mode mode_named(const std::string& name) {
    static const std::map<std::string, answer_mode> modes = {
        {"normal", answer_mode::normal}, {"none", answer_mode::none}, {"fail", answer_mode::fail},
        {"delay", answer_mode::delay},   {"repeat", answer_mode::repeat},
    };
    const auto it = modes.find(name);
    if (it == modes.end()) throw command_error("unknown answer mode: " + name);
    return it->second;
}

// request_kind_named returns an empty optional for an unknown name, which is turned into an error
// here.
request_kind kind(words_reader& r) {
    const auto& w = r.next("request kind");
    const auto k = request_kind_named(w.text);
    if (!k) throw command_error("unknown request kind: " + w.text);
    return *k;
}

}  // namespace

// Holds references to the link and the message layer, which must outlive the console.
sim_console::sim_console(radio_link& link, radio_messages& messages, line_sink out)
    : link_(link), messages_(messages), out_(std::move(out)) {}

// The listing is plain text and must be kept in step with the branches of execute by hand.
const char* sim_console::help() {
    return "commands:\n"
           "  status PREFIX IDENT CODE          incoming status\n"
           "  text PREFIX IDENT \"TEXT\"          incoming text, 7-bit (text8: 8-bit, in the code page)\n"
           "  call PREFIX IDENT DETAILS         incoming call, details in hex (emergency: the same)\n"
           "  cleared 86|A6 CAUSE               call cleared\n"
           "  protocol-error REASON\n"
           "  condition BITS FIELD MCDT         operating condition\n"
           "  network CHANNEL SYSCODE           network information\n"
           "  ack C0|D0|E0 PREFIX IDENT CAUSE   acknowledgement\n"
           "  progress TYPE CAUSE               setup or receive progress, type in hex (C4..E5)\n"
           "  message HEX...                    any message; frame HEX...: any frame payload\n"
           "  answer KIND normal|none|fail|repeat|delay [MS]\n"
           "  in-progress KIND on|off           D0 / D4 before the answer\n"
           "  cause KIND CAUSE                  cause byte of the answer\n"
           "  numbering PREFIX IDENT BASE TOP GBASE GTOP SHORTIND SHORTGRP (0/1)\n"
           "  fault crc|drop-in|drop-out|duplicate|lr|silent|talk\n"
           "  quit\n"
           "request kinds: numbering condition network status short-data call answer-call cancel disconnect\n";
}

// Returns true to keep reading. A blank line gives no words and no reply, and "quit" with extra
// words gives an error and still returns true.
bool sim_console::execute(std::string_view line) {
    try {
        auto words = split_command(line);
        if (words.empty()) return true;
        const std::string name = words[0].text;
        // The reader gets a copy of the words after the name.
        words_reader r({words.begin() + 1, words.end()});
        if (name == "quit") {
            r.done();
            out_("ok");
            return false;
        }
        // Help ignores any arguments and sends no "ok" after the text.
        if (name == "help") {
            out_(help());
            return true;
        }
        if (name == "status") {
            const auto p = r.byte("prefix");
            const auto i = r.ident("ident");
            const auto s = r.byte("status");
            r.done();
            messages_.inject_status(p, i, s);
        } else if (name == "text" || name == "text8") {
            const auto p = r.byte("prefix");
            const auto i = r.ident("ident");
            // Exactly one word; quoting keeps spaces inside the text.
            const auto t = r.next("text").text;
            r.done();
            // An 8-bit text is single bytes of the radio's code page.
            const bool eight_bit = name == "text8";
            // For text8 the typed UTF-8 is converted to single bytes of the code page, while 7-bit
            // text is passed as typed.
            messages_.inject_text(p, i, eight_bit ? text::ansi_code_page().from_utf8(t) : t, eight_bit);
        } else if (name == "call" || name == "emergency") {
            const auto p = r.byte("prefix");
            const auto i = r.ident("ident");
            const auto d = r.hex_byte("details");
            r.done();
            messages_.inject_call(p, i, d, name == "emergency");
        } else if (name == "cleared") {
            const auto t = r.hex_byte("type");
            const auto c = r.byte("cause");
            r.done();
            // The type is checked after done(), so a wrong argument count is reported before a
            // wrong type.
            if (t != 0x86 && t != 0xA6) throw command_error("cleared takes 86 or A6");
            messages_.inject_cleared(t, c);
        } else if (name == "protocol-error") {
            const auto reason = r.byte("reason");
            r.done();
            messages_.inject_protocol_error(reason);
        } else if (name == "condition") {
            const auto b = r.byte("condition bits");
            const auto f = r.byte("field strength");
            const auto m = r.byte("MCDT");
            r.done();
            messages_.inject_operating_condition(b, f, m);
        } else if (name == "network") {
            const auto ch = r.word16("channel");
            const auto sys = r.word16("system code");
            r.done();
            messages_.inject_network_info(ch, sys);
        } else if (name == "ack") {
            const auto t = r.hex_byte("type");
            const auto p = r.byte("prefix");
            const auto i = r.ident("ident");
            const auto c = r.byte("cause");
            r.done();
            // Six bytes: type, prefix, ident high byte, ident low byte, zero, cause. For example,
            // "ack C0 1 1234 0" gives C0 01 04 D2 00 00, since 1234 is 0x04D2.
            messages_.inject({t, p, static_cast<std::uint8_t>(i >> 8), static_cast<std::uint8_t>(i & 0xFF), 0x00, c});
        } else if (name == "progress") {
            const auto t = r.hex_byte("type");
            const auto c = r.byte("cause");
            r.done();
            // Progress messages carry no address, so the prefix and ident bytes are zero.
            messages_.inject({t, 0, 0, 0, 0x00, c});
        } else if (name == "message") {
            // Raw message bytes are injected as typed, with no check of type or length.
            messages_.inject(r.hex_bytes());
        } else if (name == "frame") {
            // A frame goes straight to the link, bypassing the message layer.
            link_.send_frame(r.hex_bytes());
        } else if (name == "answer") {
            const auto k = kind(r);
            // Read, modify and write back, so the rule's other fields stay as they were.
            auto rule = messages_.rule(k);
            rule.mode = mode_named(r.next("answer mode").text);
            // A delay is read only for the delay mode (at most 600000 ms, ten minutes); a number
            // after any other mode is left over and done() refuses it.
            if (rule.mode == answer_mode::delay) rule.delay = std::chrono::milliseconds(r.number("delay", 600000));
            r.done();
            messages_.set_rule(k, rule);
        } else if (name == "in-progress") {
            const auto k = kind(r);
            auto rule = messages_.rule(k);
            rule.in_progress = r.on_off();
            r.done();
            messages_.set_rule(k, rule);
        } else if (name == "cause") {
            const auto k = kind(r);
            auto rule = messages_.rule(k);
            rule.cause = r.byte("cause");
            r.done();
            messages_.set_rule(k, rule);
        } else if (name == "numbering") {
            radio_numbering n;
            n.prefix = r.byte("prefix");
            // Unlike the other commands, this ident is read up to 65535, not 8191.
            n.ident = r.word16("ident");
            n.base = static_cast<std::uint16_t>(r.number("base", 0x7FFF));
            n.top = r.word16("top");
            n.group_base = static_cast<std::uint16_t>(r.number("group base", 0x7FFF));
            n.top_group = r.word16("top group");
            // The maximum of 1 restricts the flags to 0 or 1, and 1 means true.
            n.short_units = r.number("short units", 1) == 1;
            n.short_groups = r.number("short groups", 1) == 1;
            r.done();
            messages_.set_numbering(n);
        } else if (name == "fault") {
            // silent and talk switch a lasting state, lr acts at once, and the other faults each
            // affect one coming frame.
            const auto f = r.next("fault").text;
            r.done();
            if (f == "crc") link_.corrupt_next_sent_crc();
            else if (f == "drop-in") link_.drop_next_received();
            else if (f == "drop-out") link_.drop_next_sent();
            else if (f == "duplicate") link_.duplicate_next_lt();
            else if (f == "lr") link_.send_lr_now();
            else if (f == "silent") link_.set_silent(true);
            else if (f == "talk") link_.set_silent(false);
            else throw command_error("unknown fault: " + f);
        } else {
            throw command_error("unknown command: " + name + " (try help)");
        }
        // Reached only when a branch finished without throwing.
        out_("ok");
    } catch (const std::exception& e) {
        // Every failure, including unknown commands, becomes a reply, and the console keeps
        // running.
        out_(std::string("error ") + e.what());
    }
    return true;
}

}  // namespace trv::map27sim
