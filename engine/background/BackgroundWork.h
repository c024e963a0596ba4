#pragma once
// Work off the main thread for both stores: a job runs on its own worker
// thread, and what it hands back reaches the store queued on the main
// thread, in the order sent, only while the store is alive (it is held by a
// QPointer and looked at on the main thread only). Whatever a job throws
// ends that job, never the program: the store gets the failure as a code.
//
// When the application closes (QCoreApplication's post routines), the
// running jobs are asked to stop (their cancel flags) and nothing more
// is handed back. Jobs that change files (a Trash move, a put-back) are
// waited for to their end: each moves items already approved, and cutting
// one off could leave a file half-way between its folder and the Trash.
// Read-only jobs (a scan, a dive) are waited for at most a short while;
// they change nothing on disk, so the process may end under them.
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace dustwane::background {

enum class Kind {
    readOnly,     // may be left behind at exit
    changesFiles  // always waited for at exit
};

enum class Priority {
    normal,
    low  // below the screens and other programs, as a utility-class queue
};

struct Options {
    Kind kind = Kind::readOnly;
    Priority priority = Priority::normal;
    // Asks the job to stop when the application closes; may be empty.
    std::function<void()> stop;
};

// How long the close waits for read-only jobs before letting the process end.
inline constexpr int readOnlyGraceMilliseconds = 2000;

// Why a job failed.
struct JobFailure {
    enum class Kind {
        outOfMemory,
        error,     // an exception with its own words in `what`
        unknown,   // anything else thrown
        noThread,  // no worker thread could be started
    };
    Kind kind = Kind::unknown;
    std::string what{};

    bool operator==(const JobFailure&) const = default;
};

inline constexpr JobFailure::Kind allJobFailureKinds[] = {JobFailure::Kind::outOfMemory, JobFailure::Kind::error,
                                                          JobFailure::Kind::unknown, JobFailure::Kind::noThread};

JobFailure failureOf(const std::exception_ptr& failure);

// Queues `apply` for the main thread, behind everything queued before it;
// dropped once the application is closing.
void post(std::function<void()> apply);

// Starts `job` on a new worker thread, counted for the close. False when
// no thread could be had or the application is closing; the job is then
// not run.
bool start(std::function<void()> job, Options options);

// Hands `apply(*store)` to the main thread while the store lives.
template <typename Store, typename Apply>
void deliver(const QPointer<Store>& store, Apply apply) {
    post([store, apply = std::move(apply)]() mutable {
        if (Store* alive = store.data()) apply(*alive);
    });
}

// Runs `work` off the main thread, then `done(store, result)` or
// `failed(store, reason)` on the main thread while the store lives. A job
// that hands over as it goes (the dive) uses start() and deliver() instead
// and catches its own failures.
template <typename Store, typename Work, typename Done, typename Failed>
void run(Store* store, Options options, Work work, Done done, Failed failed) {
    const QPointer<Store> guard(store);
    auto job = [guard, work = std::move(work), done, failed]() mutable {
        std::optional<decltype(work())> result;
        JobFailure failure;
        try {
            result.emplace(work());
        } catch (...) {
            failure = failureOf(std::current_exception());
        }
        deliver(guard, [done = std::move(done), failed = std::move(failed), result = std::move(result),
                        failure = std::move(failure)](Store& alive) mutable {
            if (result)
                done(&alive, std::move(*result));
            else
                failed(&alive, failure);
        });
    };
    if (!start(std::move(job), std::move(options)))
        deliver(guard, [failed](Store& alive) { failed(&alive, JobFailure{JobFailure::Kind::noThread, {}}); });
}

}  // namespace dustwane::background
