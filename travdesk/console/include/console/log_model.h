#pragma once
// The message log's lines without the widget: event lines, day lines, the
// length bound and the reload of a period.

#include "console/ports.h"
#include "core/main_window.h"
#include "core/modmain.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace travdesk::console {

struct LogLine {
    std::string text;
    std::string icon;  // "newday", or type key + "in"/"out"
    std::string tag;   // the party; empty on a day line
    bool operator==(const LogLine&) const = default;
};

// How moments are shown and which calendar day they fall on (local time
// in the console; tests give their own).
struct LogCalendar {
    std::function<std::string(EventTime)> longTime;
    std::function<std::string(EventTime)> longDate;
    std::function<std::int64_t(EventTime)> dayNumber;
};

LogCalendar LocalCalendar();  // the C library's local time, fixed texts (the window uses its locale's)

// What one appended line changed, for the widget to mirror.
struct LogChange {
    bool removedFirst = false;
    std::vector<LogLine> added;
};

// The own radio as the log compares parties with it.
struct OwnRadio {
    std::string address;
    std::string callsign;
    bool Is(const std::string& party) const { return party == address || party == callsign; }
};

class LogModel {
public:
    // Status codes show through the state's status tables.
    LogModel(const StartupState& state, LogCalendar calendar);

    const std::deque<LogLine>& Lines() const noexcept { return lines_; }
    const std::optional<EventTime>& CurrentLogDate() const noexcept { return currentLogDate_; }

    // Adds a day line when d falls on another calendar day than the last one.
    LogChange CheckDayChange(EventTime d);

    LogChange LogShowNewLine(EventTime vTS, std::int32_t nEventType, const std::string& strLogText,
                             const std::string& strFrom, const std::string& strTo, const OwnRadio& own,
                             const std::string& view, std::int32_t maxLogSize);

    void Clear();

    // Refills the lines with the newest maxLogSize rows of the period, oldest first.
    void Reload(IConsoleStore& store, const EventQuery& query, const OwnRadio& own, const std::string& view,
                std::int32_t maxLogSize);

private:
    void AddDayLineIfNeeded(EventTime d, LogChange& change);
    std::optional<LogLine> RowLine(const EventRow& row, const OwnRadio& own, const std::string& view) const;
    std::string EventText(EventTime t, const std::string& party, const std::string& text) const;

    const StartupState& state_;

    LogCalendar calendar_;
    std::deque<LogLine> lines_;
    std::optional<EventTime> currentLogDate_;
};

// Type key of an event type: "status", "text", "call"; empty for others.
std::string TypeKey(std::int32_t eventType);

}  // namespace travdesk::console
