#pragma once
// Ctrl-C (SIGINT) and SIGTERM during a command: the first asks the running
// inspection to stop, so that its partial report is still written; a second
// ends the program at once.
#include <thread>

#include "DeepModel.h"

namespace dustwane {

class Interruption {
public:
    // Blocks the signals in this thread and every thread started after it;
    // make it before the inspection starts its threads.
    explicit Interruption(CancellationFlag& flag);
    ~Interruption();
    Interruption(const Interruption&) = delete;
    Interruption& operator=(const Interruption&) = delete;

    bool interrupted() const;

private:
    CancellationFlag& flag_;
    std::thread waiter_;
};

}  // namespace dustwane
