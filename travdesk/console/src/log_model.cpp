/*
 * Builds the console's message log as a list of one-line entries, each holding display text, an
 * icon key and a party tag. Live events pass through LogShowNewLine, which may drop the oldest
 * line and returns a LogChange so a view can copy the same edit. Reload instead refills the whole
 * list from stored rows. Both paths first call AddDayLineIfNeeded, so a line naming the date comes
 * before the first entry of each new local day. The LogCalendar passed in decides how times and
 * dates are written and how a day is numbered.
 */
#include "console/log_model.h"

#include "core/format.h"
#include "core/texts.h"

#include <ctime>
#include <exception>
#include <string_view>

namespace travdesk::console {

namespace {

// localtime_r is the reentrant form: it fills a local tm rather than returning a shared static
// one.
std::tm LocalTm(EventTime t) {
    const std::time_t tt = std::chrono::system_clock::to_time_t(t);
    std::tm tm{};
    localtime_r(&tt, &tm);
    return tm;
}

std::string Formatted(EventTime t, const char* format) {
    const std::tm tm = LocalTm(t);
    char buf[64];
    // strftime returns the number of characters written, or 0 when the result does not fit in 64
    // bytes, in which case the string is empty.
    return std::string(buf, std::strftime(buf, sizeof buf, format, &tm));
}

// A row shows one line of text, so a text's line breaks (CR LF, CR, LF, and
// the line separator, at which the view would also break) show as a mark.
std::string OnOneLine(std::string_view text) {
    constexpr std::string_view mark = " \u21B5 ";
    constexpr std::string_view lineSeparator = "\u2028";
    std::string line;
    line.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::string_view rest = text.substr(i);
        if (rest.starts_with(lineSeparator)) {
            line += mark;
            // The separator is several bytes in UTF-8; skip all but the last here, because the
            // loop's ++i skips that one.
            i += lineSeparator.size() - 1;
        } else if (text[i] == '\r' || text[i] == '\n') {
            line += mark;
            // CR LF is one break, so it gives one mark rather than two.
            if (rest.starts_with("\r\n")) ++i;
        } else {
            line += text[i];
        }
    }
    return line;
}

}  // namespace

LogCalendar LocalCalendar() {
    return {
        [](EventTime t) { return Formatted(t, "%H:%M:%S"); },
        [](EventTime t) { return Formatted(t, "%A, %d %B %Y"); },
        [](EventTime t) {
            const std::tm tm = LocalTm(t);
            // Rebuilds the local calendar date as a sys_days value, so two times on the same local
            // date give the same number whatever their time of day.
            const auto days = std::chrono::sys_days(std::chrono::year(tm.tm_year + 1900) /
                                                    std::chrono::month(static_cast<unsigned>(tm.tm_mon + 1)) /
                                                    std::chrono::day(static_cast<unsigned>(tm.tm_mday)));
            return static_cast<std::int64_t>(days.time_since_epoch().count());
        },
    };
}

// An unknown type gives an empty key, so the icon key is only the direction ("in", "out" or
// empty).
std::string TypeKey(std::int32_t eventType) {
    switch (eventType) {
    case 1: return "status";
    case 2: return "text";
    case 3: return "call";
    default: return {};
    }
}

LogModel::LogModel(const StartupState& state, LogCalendar calendar)
    : state_(state), calendar_(std::move(calendar)) {}

void LogModel::AddDayLineIfNeeded(EventTime d, LogChange& change) {
    // The first line ever, and the first line after Clear, always gets a day line because
    // currentLogDate_ is empty.
    if (currentLogDate_ && calendar_.dayNumber(d) == calendar_.dayNumber(*currentLogDate_)) return;
    currentLogDate_ = d;
    // Fields are text, icon key and tag; the empty tag keeps a day line from counting as a party
    // line in the view.
    lines_.push_back({calendar_.longDate(d), "newday", ""});
    change.added.push_back(lines_.back());
}

LogChange LogModel::CheckDayChange(EventTime d) {
    LogChange change;
    AddDayLineIfNeeded(d, change);
    return change;
}

std::string LogModel::EventText(EventTime t, const std::string& party, const std::string& text) const {
    return OnOneLine(" " + calendar_.longTime(t) + " [" + party + "] " + text);
}

LogChange LogModel::LogShowNewLine(EventTime vTS, std::int32_t nEventType, const std::string& strLogText,
                                   const std::string& strFrom, const std::string& strTo, const OwnRadio& own,
                                   const std::string& view, std::int32_t maxLogSize) {
    LogChange change;
    AddDayLineIfNeeded(vTS, change);
    // A negative maxLogSize means no limit. At most one line is dropped per call, so the day line
    // added just above also counts toward the size. For example, with a limit of 3 and 3 lines
    // held, the oldest goes and the new entry brings the count back to 3.
    if (maxLogSize >= 0 && lines_.size() >= static_cast<std::size_t>(maxLogSize) && !lines_.empty()) {
        lines_.pop_front();
        change.removedFirst = true;
    }
    const std::string text = nEventType == 2 ? LogTextView(strLogText, view) : strLogText;
    // The sender is tested first: a message to oneself shows as sent.
    std::string direction;
    std::string party;
    // When neither address is our own, direction and party both stay empty.
    if (own.Is(strFrom)) {
        direction = "out";
        party = strTo;
    } else if (own.Is(strTo)) {
        direction = "in";
        party = strFrom;
    }
    // The icon key joins type and direction, for example "text" and "in" give "textin".
    lines_.push_back({EventText(vTS, party, text), TypeKey(nEventType) + direction, party});
    change.added.push_back(lines_.back());
    return change;
}

void LogModel::Clear() {
    lines_.clear();
    currentLogDate_.reset();
}

std::optional<LogLine> LogModel::RowLine(const EventRow& row, const OwnRadio& own, const std::string& view) const {
    // Direction here is "in" only when the recipient is us; any other row, even one with no
    // recipient, shows as "out".
    const bool in = row.to_address && own.Is(*row.to_address);
    const std::string party = in ? row.from_address : row.to_address.value_or("");
    if (!row.desc) return std::nullopt;
    std::string text;
    try {
        switch (row.event_type) {
        case 1: {
            // std::stoi throws when the text is not a number or is out of int range, and the catch
            // below turns that into a skipped row.
            const auto code = static_cast<std::int16_t>(std::stoi(*row.desc));
            text = in ? StatusInText(state_, code) : StatusOutText(state_, code);
            break;
        }
        case 2: text = LogTextView(*row.desc, view); break;
        default: text = *row.desc; break;
        }
    } catch (const std::exception&) {
        return std::nullopt;  // a status code that is not one
    }
    return LogLine{EventText(row.time_stamp, party, text), row.icon_key + (in ? "in" : "out"), party};
}

void LogModel::Reload(IConsoleStore& store, const EventQuery& query, const OwnRadio& own, const std::string& view,
                      std::int32_t maxLogSize) {
    Clear();
    // The newest rows matter most on a busy period: keep the last ones read.
    std::deque<EventRow> newest;
    // A negative maxLogSize reads as 0 here, so nothing is kept.
    const auto limit = static_cast<std::size_t>(std::max(maxLogSize, 0));
    try {
        store.ForEachEvent(query, [&](const EventRow& row) {
            if (limit == 0) return;
            // Keeps only the last limit rows in read order. For example, with a limit of 2 and
            // rows A, B and C read, A is dropped and B and C remain.
            if (newest.size() == limit) newest.pop_front();
            newest.push_back(row);
        });
    } catch (const std::exception&) {
        // A query that can't be read leaves what was read so far.
    }
    for (const auto& row : newest) {
        auto line = RowLine(row, own, view);
        if (!line) continue;
        LogChange ignored;
        // The change is discarded because the caller redraws the view from Lines(). Day lines are
        // not counted against the limit here.
        AddDayLineIfNeeded(row.time_stamp, ignored);
        lines_.push_back(std::move(*line));
    }
}

}  // namespace travdesk::console
