#include "BackgroundWork.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <new>
#include <stdexcept>
#include <sys/resource.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vector>

namespace dustwane::background {

namespace {

// The jobs still working, so that the close can stop them and wait as the
// header says. Never destroyed: a straggler may still sign off after main().
class Jobs {
public:
    static Jobs& instance() {
        static Jobs* jobs = new Jobs;
        return *jobs;
    }

    // False when there is no application or it is closing.
    bool enter(const void* job, const Options& options) {
        std::lock_guard guard(lock_);
        if (QCoreApplication::instance() == nullptr || QCoreApplication::closingDown()) return false;
        closing_ = false;  // a live application again (tests may make several)
        if (!postRoutineInstalled_) {
            qAddPostRoutine(&Jobs::closeAll);
            postRoutineInstalled_ = true;
        }
        active_.push_back({job, options.kind, options.stop});
        return true;
    }

    void leave(const void* job) {
        std::lock_guard guard(lock_);
        active_.erase(
            std::remove_if(active_.begin(), active_.end(), [job](const Entry& entry) { return entry.job == job; }),
            active_.end());
        idle_.notify_all();
    }

    void post(std::function<void()> apply) {
        // Held while posting, so that the close cannot pass between the
        // check and the call.
        std::lock_guard guard(lock_);
        QCoreApplication* application = QCoreApplication::instance();
        if (closing_ || application == nullptr) return;
        QMetaObject::invokeMethod(application, std::move(apply), Qt::QueuedConnection);
    }

private:
    struct Entry {
        const void* job;
        Kind kind;
        std::function<void()> stop;
    };

    static void closeAll() { instance().close(); }

    void close() {
        std::unique_lock guard(lock_);
        closing_ = true;
        postRoutineInstalled_ = false;
        for (const Entry& entry : active_)
            if (entry.stop) entry.stop();
        const auto changingFiles = [this] {
            return std::any_of(active_.begin(), active_.end(),
                               [](const Entry& entry) { return entry.kind == Kind::changesFiles; });
        };
        // A stopped dive only assembles what it has and ends within moments;
        // a scan has no flag and may be left behind.
        idle_.wait_for(guard, std::chrono::milliseconds(readOnlyGraceMilliseconds), [this] { return active_.empty(); });
        idle_.wait(guard, [&] { return !changingFiles(); });
    }

    std::mutex lock_;
    std::condition_variable idle_;
    std::vector<Entry> active_;
    bool closing_ = false;
    bool postRoutineInstalled_ = false;
};

void lowerThisThreadsPriority() {
    // Linux applies a nice value per thread; 10 leaves the screens and other
    // programs ahead of the job. A thread of its own, since an unprivileged
    // thread cannot take the priority back.
    ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), 10);
}

}  // namespace

JobFailure failureOf(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::bad_alloc&) {
        return {JobFailure::Kind::outOfMemory, {}};
    } catch (const std::exception& error) {
        return {JobFailure::Kind::error, error.what()};
    } catch (...) {}
    return {JobFailure::Kind::unknown, {}};
}

void post(std::function<void()> apply) { Jobs::instance().post(std::move(apply)); }

bool start(std::function<void()> job, Options options) {
    auto owned = std::make_shared<std::function<void()>>(std::move(job));
    const void* identity = owned.get();
    Jobs& jobs = Jobs::instance();
    if (!jobs.enter(identity, options)) return false;
    try {
        std::thread([owned = std::move(owned), identity, low = options.priority == Priority::low]() mutable {
            if (low) lowerThisThreadsPriority();
            try {
                (*owned)();
            } catch (...) {
                // The stores' jobs catch their own failures; nothing else may end the program.
            }
            owned.reset();  // release what the job holds (the store's weak reference) before signing off
            Jobs::instance().leave(identity);
        }).detach();
    } catch (const std::system_error&) {
        jobs.leave(identity);
        return false;
    }
    return true;
}

}  // namespace dustwane::background
