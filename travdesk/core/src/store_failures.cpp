#include "core/store_failures.h"

#include "core/format.h"
#include "core/objects.h"
#include "core/texts.h"

#include <utility>

namespace travdesk {

struct StoreFailures::Reports : std::enable_shared_from_this<Reports> {
    enum class Stage { none, queued, shown };

    std::function<IPrompt*()> prompt;
    trv::post_function later;
    Stage stage = Stage::none;
    std::string shown;  // what the queued prompt says
    std::int64_t further = 0;
    std::string lastFurther;

    void Report(const std::string& description) {
        if (stage != Stage::none) {
            ++further;
            lastFurther = description;
            return;
        }
        stage = Stage::queued;
        shown = description;
        if (!later || !Queue()) Prompt();
    }

    // False when the host's loop would not take the prompt.
    bool Queue() {
        // Held here too, so that a post that throws does not drop it while unwinding.
        const QueuedPrompt task(weak_from_this());
        try {
            later(task);
            return true;
        } catch (...) {
            task.Disarm();
            return false;
        }
    }

    // The prompt runs its own loop, in which further failures are counted.
    // Only the queued prompt shows: a copy of its task run late, or dropped
    // after it ran, shows nothing.
    void Prompt() noexcept {
        if (stage != Stage::queued) return;
        stage = Stage::shown;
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
        stage = Stage::none;
        further = 0;
    }

    // The task queued on the host's loop. A loop that ends drops its tasks
    // unrun: the prompt is then shown at once, as without a loop, rather
    // than leaving every later failure counted and never shown.
    class QueuedPrompt {
    public:
        explicit QueuedPrompt(std::weak_ptr<Reports> reports) : run_(std::make_shared<Run>(std::move(reports))) {}
        void operator()() const { run_->Now(); }
        void Disarm() const { run_->reports.reset(); }

    private:
        struct Run {
            explicit Run(std::weak_ptr<Reports> r) : reports(std::move(r)) {}
            Run(const Run&) = delete;
            Run& operator=(const Run&) = delete;
            ~Run() { Now(); }
            void Now() {
                if (const auto r = std::exchange(reports, {}).lock()) r->Prompt();
            }
            std::weak_ptr<Reports> reports;
        };
        std::shared_ptr<Run> run_;  // shared by the task's copies
    };
};

StoreFailures::StoreFailures(std::function<IPrompt*()> prompt) : reports_(std::make_shared<Reports>()) {
    reports_->prompt = std::move(prompt);
}

StoreFailures::~StoreFailures() = default;

void StoreFailures::ShowLaterThrough(trv::post_function later) { reports_->later = std::move(later); }

void StoreFailures::Report(const std::string& description) const { reports_->Report(description); }

}  // namespace travdesk
