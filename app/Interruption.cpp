/*
 * Turns SIGINT and SIGTERM into a stop request on a cancellation flag. The signals are blocked and
 * waited for with sigwait on a dedicated thread. The constructor blocks them and starts the
 * waiter. The destructor wakes the waiter with SIGUSR1 sent to that thread, joins it and unblocks
 * the signals.
 */
#include "Interruption.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>

namespace dustwane {

namespace {

// Once set it stays true, for every later Interruption as well.
std::atomic<bool> received{false};

// SIGUSR1 is how the command's end wakes the waiter.
sigset_t awaitedSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGUSR1);
    return set;
}

}  // namespace

Interruption::Interruption(CancellationFlag& flag) : flag_(flag) {
    const sigset_t set = awaitedSignals();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    waiter_ = std::thread([this, set] {
        for (;;) {
            int signal = 0;
            if (sigwait(&set, &signal) != 0 || signal == SIGUSR1) return;
            // A second signal of either kind exits at once with 128 plus its number, such as 130
            // for SIGINT.
            if (received.exchange(true)) ::_exit(128 + signal);
            flag_.requestStop();
        }
    });
}

Interruption::~Interruption() {
    pthread_kill(waiter_.native_handle(), SIGUSR1);
    waiter_.join();
    const sigset_t set = awaitedSignals();
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

bool Interruption::interrupted() const { return received.load(); }

}  // namespace dustwane
