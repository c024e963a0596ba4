// A walk that is interrupted while it lists a large folder still meets every
// entry: signals to the walking thread (handled, with SA_RESTART) and the
// whole process stopped and continued, as Ctrl-Z, a debugger or a cgroup
// freezer do. The kernel ends a directory read early when a signal is
// pending, so a walk that took a short read for the end lost entries.
// Checked on tmpfs and on the file system the temporary folder lives on.
#include <poll.h>
#include <time.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/vfs.h>
#include <sys/wait.h>

#include <atomic>
#include <filesystem>
#include <cerrno>
#include <cstring>
#include <thread>

#include "DeepEngineFixture.h"

using namespace dustwane;
using namespace dustwane::test;

namespace {

constexpr int entriesInFolder = 5'000;
// Stops land in a listing more rarely than signals every 50 microseconds.
constexpr int walksUnderSignals = 10;
constexpr int walksWhileStopped = 30;
constexpr int skipStatus = 77;

std::atomic<long> signalsHandled{0};
void countSignal(int) { signalsHandled.fetch_add(1, std::memory_order_relaxed); }

std::string fileSystemName(const std::string& path) {
    struct statfs info {};
    if (::statfs(path.c_str(), &info) != 0) return "unknown";
    switch (static_cast<unsigned long>(info.f_type)) {
        case 0x01021994UL:
            return "tmpfs";
        case 0xEF53UL:
            return "ext2/3/4";
        case 0x58465342UL:
            return "xfs";
        case 0x9123683EUL:
            return "btrfs";
        case 0x794C7630UL:
            return "overlayfs";
        default:
            return "type " + std::to_string(static_cast<unsigned long>(info.f_type));
    }
}

// Puts a fresh tmpfs over `folder` in a private mount namespace, which ends
// with the child. Without the rights for that, a tmpfs /dev/shm serves.
bool mountTmpfs(std::string& folder, std::string& why) {
    if (::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
        ::mount("dustwane-test", folder.c_str(), "tmpfs", 0, "size=64m") == 0)
        return true;
    why = std::string("cannot mount a tmpfs (") + std::strerror(errno) + ")";
    if (fileSystemName("/dev/shm") != "tmpfs") return false;
    char pattern[] = "/dev/shm/dustwane-walk-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) return false;
    folder = pattern;
    return true;
}

void removeTree(const std::string& folder) { std::filesystem::remove_all(folder); }

// area/big with `entriesInFolder` empty files.
void fillFolder(const std::string& area) {
    const std::string big = area + "/big";
    ::mkdir(big.c_str(), 0755);
    for (int i = 0; i < entriesInFolder; ++i) {
        const int fd = ::open((big + "/entry-" + std::to_string(i)).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        if (fd >= 0) ::close(fd);
    }
}

// Counts of each walk, "examined/skipped" separated by spaces.
std::string walkRepeatedly(const Fixture& fixture, const std::string& area, int walks) {
    std::string counts;
    for (int walk = 0; walk < walks; ++walk) {
        const RunRecord run = runDeep(fixture.configuration({area}));
        counts += std::to_string(run.result.examined) + "/" + std::to_string(run.result.skipped) + " ";
    }
    return counts;
}

// In the child: the walks on their own thread, which a timer interrupts with
// SIGUSR1 every 50 microseconds, wherever the scheduler puts either.
std::string walkUnderSignals(const Fixture& fixture, const std::string& area) {
    struct sigaction action {};
    action.sa_handler = countSignal;
    action.sa_flags = SA_RESTART;
    ::sigemptyset(&action.sa_mask);
    ::sigaction(SIGUSR1, &action, nullptr);
    std::string counts;
    std::thread walker([&] {
        sigevent event{};
        event.sigev_notify = SIGEV_THREAD_ID;
        event.sigev_signo = SIGUSR1;
        event._sigev_un._tid = ::gettid();  // sigev_notify_thread_id, not spelled out by every libc
        timer_t timer;
        if (::timer_create(CLOCK_MONOTONIC, &event, &timer) != 0) {
            counts = "no timer";
            return;
        }
        const itimerspec every{{0, 50'000}, {0, 50'000}};
        ::timer_settime(timer, 0, &every, nullptr);
        counts = walkRepeatedly(fixture, area, walksUnderSignals);
        ::timer_delete(timer);
    });
    walker.join();
    return counts + (signalsHandled.load() > walksUnderSignals ? "" : "(too few signals arrived)");
}

struct ChildOutcome {
    int status = -1;
    std::string text;
};

// Runs the walks in a child on the chosen file system; with `stopAndContinue`
// this process stops and continues the child until its walks end.
ChildOutcome runCase(const Fixture& fixture, bool onTmpfs, bool stopAndContinue) {
    int channel[2];
    if (::pipe(channel) != 0) return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        std::string area = fixture.area;
        std::string out;
        int status = 0;
        std::string why;
        if (onTmpfs && !mountTmpfs(area, why)) {
            out = why;
            status = skipStatus;
        } else {
            fillFolder(area);
            out = fileSystemName(area) + ": ";
            // The walks start only once the parent is reading, so that its
            // stops fall inside them.
            (void)!::write(channel[1], "+", 1);
            out += stopAndContinue ? walkRepeatedly(fixture, area, walksWhileStopped) : walkUnderSignals(fixture, area);
            if (onTmpfs && area.starts_with("/dev/shm/")) removeTree(area);
        }
        (void)!::write(channel[1], out.data(), out.size());
        ::_exit(status);
    }
    ::close(channel[1]);
    ChildOutcome outcome;
    char buffer[4096];
    bool started = false;
    for (;;) {
        if (stopAndContinue && started) {
            pollfd ready{channel[0], POLLIN, 0};
            if (::poll(&ready, 1, 0) == 0) {
                ::kill(child, SIGSTOP);
                ::usleep(100);
                ::kill(child, SIGCONT);
                ::usleep(200);
                continue;
            }
        }
        const ssize_t got = ::read(channel[0], buffer, sizeof buffer);
        if (got <= 0) break;
        std::string_view piece(buffer, static_cast<std::size_t>(got));
        if (!started && piece.starts_with("+")) {
            started = true;
            piece.remove_prefix(1);
        }
        outcome.text.append(piece);
    }
    ::kill(child, SIGCONT);
    ::close(channel[0]);
    int raw = 0;
    ::waitpid(child, &raw, 0);
    outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return outcome;
}

}  // namespace

class WalkInterruptionsTest : public QObject {
    Q_OBJECT

private slots:
    void everyEntryIsMet_data() {
        QTest::addColumn<bool>("onTmpfs");
        QTest::addColumn<bool>("stopAndContinue");
        QTest::addRow("tmpfs, signals to the walking thread") << true << false;
        QTest::addRow("tmpfs, process stopped and continued") << true << true;
        QTest::addRow("own file system, signals to the walking thread") << false << false;
        QTest::addRow("own file system, process stopped and continued") << false << true;
    }
    void everyEntryIsMet() {
        QFETCH(bool, onTmpfs);
        QFETCH(bool, stopAndContinue);
        Fixture fixture;
        const ChildOutcome outcome = runCase(fixture, onTmpfs, stopAndContinue);
        if (outcome.status == skipStatus) QSKIP(qPrintable(QString::fromStdString(outcome.text)));
        QCOMPARE(outcome.status, 0);
        // Every walk: the folder and each of its files, nothing skipped.
        const std::string once = std::to_string(entriesInFolder + 1) + "/0 ";
        std::string expected;
        const int walks = stopAndContinue ? walksWhileStopped : walksUnderSignals;
        for (int walk = 0; walk < walks; ++walk) expected += once;
        const std::string fileSystem = outcome.text.substr(0, outcome.text.find(": ") + 2);
        QCOMPARE(QString::fromStdString(outcome.text), QString::fromStdString(fileSystem + expected));
    }
};

DEEP_ENGINE_TEST_MAIN(WalkInterruptionsTest)
#include "tst_walk_interruptions.moc"
