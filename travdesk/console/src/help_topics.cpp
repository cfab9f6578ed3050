/*
 * Opens the help file's guide with the given opener, or with the desktop when none is given. An
 * error naming the guide is shown when the guide is empty, is not a regular file, or fails to
 * open.
 */
#include "help_topics.h"

#include "console_texts.h"
#include "core/format.h"
#include "core/texts.h"
#include "forms/help.h"

#include <system_error>

namespace travdesk::console {

namespace txt = console_text;

void ShowHelpTopics(const std::filesystem::path& helpFile, IPrompt& prompt, const GuideOpener& open) {
    const auto guide = trv::forms::help_guide(helpFile);
    // Passing the error code keeps is_regular_file from throwing; a failed check counts as a
    // missing guide.
    std::error_code error;
    if (guide.empty() || !std::filesystem::is_regular_file(guide, error)) {
        prompt.ShowError(FormatMsg(LoadResString(txt::help_missing), {guide.string()}));
        return;
    }
    const bool opened = open ? open(guide) : trv::forms::open_with_desktop(guide);
    if (!opened) prompt.ShowError(FormatMsg(LoadResString(txt::help_not_opened), {guide.string()}));
}

}  // namespace travdesk::console
