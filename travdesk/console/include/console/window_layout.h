#pragma once
// Where the main window puts its panes: the tab pane on the left, the
// splitter and the log pane on the right, the send panel across the bottom,
// and the insides of the panes. Pixels throughout; no widgets.

#include <optional>

namespace travdesk::console {

struct Box {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int Right() const { return left + width; }
    int Bottom() const { return top + height; }
    friend bool operator==(const Box&, const Box&) = default;
};

// The sizes of the controls whose size the window keeps as designed.
struct PaneSizes {
    int sendPanelHeight = 89;
    int addressHeight = 21;  // cmbAddress
    int sendButtonWidth = 81;
    int sendButtonHeight = 22;
    int selectorWidth = 121;  // tbMessageSelector
    int selectorHeight = 42;
    int searchWidth = 47;
    int searchHeight = 21;
    int callOptionsWidth = 75;  // tbCallOptions
    int callOptionsHeight = 26;
    int sdmOptionsWidth = 52;  // tbSdmOptions
    int sdmOptionsHeight = 26;
    int scadaLabelWidth = 73;
    int scadaLabelHeight = 17;
    int scadaUnitWidth = 129;
    int scadaUnitHeight = 21;
    int scadaQueryWidth = 90;
    int scadaQueryHeight = 21;
    int scadaPanelHeight = 25;
    int scadaButtonWidth = 89;
};

inline constexpr int kSplitterWidth = 8;
inline constexpr int kDefaultLogWidth = 190;
inline constexpr int kMinSendPanelWidth = 400;
inline constexpr int kLogBottomRow = 25;

struct Arrangement {
    Box log, splitter, pane, send;
    // picSend
    Box selector, search, address, message, callOptions, sendButton, sdmOptions;
    // picLog
    Box logList, seeLast, period, unit, refreshBar;
    // picScada
    Box scadaLabel, scadaUnit, querySensors, queryControls, sensors, controls, controlPanel, allOn, allOff;
};

// The narrowest tab pane: the telemetry pane's list column.
int MinPaneWidth(const PaneSizes& sizes);

// The arrangement inside the tab strip's client area, or none when a piece
// would get an invalid size (the window is then too small).
std::optional<Arrangement> Arrange(const Box& tabClient, int logWidth, const PaneSizes& sizes = {});

// The stored log width as the arrangement uses it: one that can't be
// arranged in a client area that wide reads as the default.
int UsableLogWidth(double stored, int tabClientWidth, const PaneSizes& sizes = {});

// A splitter dragged to `left` stays there only strictly inside the tab
// strip's client area, 5 pixels from either end, and where the tab pane it
// leaves is wide enough.
bool SplitterLeftAccepted(int left, const Box& tabClient, const PaneSizes& sizes = {});

// The log width once the splitter is released at `splitterLeft`.
int LogWidthAfterRelease(const Box& logPane, int splitterLeft);

// A window's frame moved, and made smaller where it is larger than the
// screen, so that all of it lies on the screen.
Box FittedOnScreen(const Box& frame, const Box& screen);

}  // namespace travdesk::console
