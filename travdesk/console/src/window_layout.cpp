/*
 * Computes the window geometry without touching any widget. `Arrange` takes the client box, the
 * log width and the designed sizes and places the log pane, splitter, list pane and send panel. It
 * also places the controls inside each of them, relative to that pane's own origin. When any box
 * would get a negative size, it returns nullopt instead. The other functions check a stored log
 * width, accept or refuse a splitter position, turn a released splitter into a log width and fit a
 * frame on a screen.
 */
#include "console/window_layout.h"

#include <algorithm>
#include <cmath>

namespace travdesk::console {

namespace {

// A zero width or height counts as valid; only negative sizes are refused.
bool Valid(const Box& b) { return b.width >= 0 && b.height >= 0; }

}  // namespace

// The list pane must hold the query buttons plus a 4-unit gap before the lists.
int MinPaneWidth(const PaneSizes& sizes) { return sizes.scadaQueryWidth + 4; }

std::optional<Arrangement> Arrange(const Box& c, int logWidth, const PaneSizes& s) {
    Arrangement a;
    // This leaves 2 units above the panes and 4 between them and the send panel. For example, a
    // height of 600 with a send panel of 100 gives 494.
    const int paneHeight = c.height - 6 - s.sendPanelHeight;
    // The log is right-aligned, the splitter sits just left of it, and the list pane takes the
    // remaining width.
    a.log = {c.Right() - logWidth, c.top + 2, logWidth, paneHeight};
    a.splitter = {c.Right() - logWidth - kSplitterWidth, c.top + 2, kSplitterWidth, paneHeight};
    a.pane = {c.left, c.top + 2, c.width - logWidth - kSplitterWidth, paneHeight};
    a.send = {c.left, a.pane.Bottom() + 4, c.width, s.sendPanelHeight};
    if (!Valid(a.log) || !Valid(a.splitter) || !Valid(a.pane)) return std::nullopt;

    // The log pane: its list over a bottom row of designed controls.
    a.logList = {0, 0, a.log.width, a.log.height - kLogBottomRow};
    if (!Valid(a.logList)) return std::nullopt;
    const int row = a.logList.Bottom() + 2;
    a.seeLast = {8, row, 65, 17};
    a.period = {76, row, 33, 21};
    a.unit = {108, row, 73, 21};
    a.refreshBar = {182, a.logList.Bottom(), 79, 26};

    // The send panel: designed controls, the address line stretched.
    if (a.send.width < kMinSendPanelWidth) return std::nullopt;
    a.selector = {8, 8, s.selectorWidth, s.selectorHeight};
    a.search = {138, 9, s.searchWidth, s.searchHeight};
    // The address line stretches from 186 to 9 short of the right edge. A send width of 800 gives
    // 605.
    a.address = {186, 9, a.send.width - 195, s.addressHeight};
    a.message = {a.address.left, a.address.Bottom() + 2, a.address.width, s.addressHeight};
    a.callOptions = {a.address.left, a.address.Bottom(), s.callOptionsWidth, s.callOptionsHeight};
    // Placed two rows below the address top, one row each for the address and message lines, each
    // row `addressHeight` + 2.
    a.sendButton = {a.address.Right() - s.sendButtonWidth, a.address.top + 2 * (s.addressHeight + 2),
                    s.sendButtonWidth, s.sendButtonHeight};
    a.sdmOptions = {a.message.left, a.message.Bottom(), s.sdmOptionsWidth, s.sdmOptionsHeight};

    // The telemetry pane: label and unit box, then two lists with their query buttons.
    const int col = s.scadaQueryWidth + 4;
    const int top = s.scadaLabelHeight + 6;
    a.scadaLabel = {0, 0, s.scadaLabelWidth, s.scadaLabelHeight};
    a.scadaUnit = {col, 0, s.scadaUnitWidth, s.scadaUnitHeight};
    // The two lists share what is left. A pane height of 494 with a unit height of 21 and a panel
    // height of 30 gives (494-21-30-20)/2 = 211.
    const int listHeight = (a.pane.height - s.scadaUnitHeight - s.scadaPanelHeight - 20) / 2;
    a.sensors = {col, top, a.pane.width - col, listHeight};
    // The remainder is checked before halving, because -1/2 truncates to 0 and would pass `Valid`.
    if (!Valid(a.sensors) || a.pane.height - s.scadaUnitHeight - s.scadaPanelHeight - 20 < 0) return std::nullopt;
    a.querySensors = {0, top, s.scadaQueryWidth, s.scadaQueryHeight};
    const int second = top + listHeight + 2;
    a.queryControls = {0, second, s.scadaQueryWidth, s.scadaQueryHeight};
    a.controls = {col, second, a.pane.width - col, listHeight};
    a.controlPanel = {col, a.controls.Bottom() + 2, a.pane.width - col, s.scadaPanelHeight};
    a.allOn = {0, 0, s.scadaButtonWidth, s.scadaPanelHeight};
    a.allOff = {88, 0, s.scadaButtonWidth, s.scadaPanelHeight};
    return a;
}

int UsableLogWidth(double stored, int tabClientWidth, const PaneSizes& sizes) {
    // NaN, infinity, a negative width or one wider than the tab falls back to the default.
    if (!std::isfinite(stored) || stored < 0 || stored > tabClientWidth) return kDefaultLogWidth;
    const int width = static_cast<int>(std::lround(stored));
    // After rounding, the list pane must still keep `MinPaneWidth` beside the splitter; otherwise
    // the default is used.
    if (tabClientWidth - width - kSplitterWidth < MinPaneWidth(sizes)) return kDefaultLogWidth;
    return width;
}

bool SplitterLeftAccepted(int left, const Box& c, const PaneSizes& sizes) {
    // The splitter must be more than 5 units inside each edge, and the list pane left of it must
    // keep `MinPaneWidth`.
    return left > c.left + 5 && left < c.Right() - kSplitterWidth - 5 && left - c.left >= MinPaneWidth(sizes);
}

int LogWidthAfterRelease(const Box& logPane, int splitterLeft) {
    // The new log width runs from the splitter's right edge to the log pane's right edge.
    return logPane.Right() - (splitterLeft + kSplitterWidth);
}

Box FittedOnScreen(const Box& frame, const Box& screen) {
    // The frame first shrinks to the screen, then its corner is clamped inside. A 400-wide frame
    // at left 1900 on a screen from 0 to 1920 moves to left 1520.
    const int width = std::min(frame.width, screen.width);
    const int height = std::min(frame.height, screen.height);
    return {std::clamp(frame.left, screen.left, screen.Right() - width),
            std::clamp(frame.top, screen.top, screen.Bottom() - height), width, height};
}

}  // namespace travdesk::console
