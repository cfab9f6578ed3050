#include "core/store_failures.h"

#include "core/format.h"
#include "core/objects.h"
#include "core/texts.h"

#include <utility>

namespace travdesk {

struct StoreFailures::Reports : std::enable_shared_from_this<Reports> {
    std::function<IPrompt*()> prompt;
    trv::post_function later;
    bool prompting = false;  // a prompt is queued or shown
    std::string shown;       // what the queued prompt says
    std::int64_t further = 0;
    std::string lastFurther;

    void Report(const std::string& description) {
        if (prompting) {
            ++further;
            lastFurther = description;
            return;
        }
        prompting = true;
        shown = description;
        if (!later) return Prompt();
        later([reports = weak_from_this()] {
            if (const auto r = reports.lock()) r->Prompt();
        });
    }

    // The prompt runs its own loop, in which further failures are counted.
    void Prompt() {
        try {
            for (;;) {
                if (auto* p = prompt()) p->ShowError(shown);
                if (further == 0) break;
                shown = FormatMsg(LoadResString(further_store_failures), {further, lastFurther});
                further = 0;
            }
        } catch (...) {
            // A prompt that could not be shown leaves the next failure to try again.
        }
        prompting = false;
        further = 0;
    }
};

StoreFailures::StoreFailures(std::function<IPrompt*()> prompt) : reports_(std::make_shared<Reports>()) {
    reports_->prompt = std::move(prompt);
}

StoreFailures::~StoreFailures() = default;

void StoreFailures::ShowLaterThrough(trv::post_function later) { reports_->later = std::move(later); }

void StoreFailures::Report(const std::string& description) const { reports_->Report(description); }

}  // namespace travdesk
