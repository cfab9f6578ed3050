#pragma once
// Help Topics of the main window: the help file's HTML guide in the desktop's
// browser, or a clear error when there is no guide to show.

#include "core/objects.h"

#include <filesystem>
#include <functional>

namespace travdesk::console {

using GuideOpener = std::function<bool(const std::filesystem::path& guide)>;

void ShowHelpTopics(const std::filesystem::path& helpFile, IPrompt& prompt, const GuideOpener& open);

}  // namespace travdesk::console
