#pragma once
// How the standard inspection measures a candidate: a file by its length, a
// folder by one walk below it that sums what its regular files occupy.
#include <cstdint>
#include <string>

namespace dustwane {

class FileServices;

struct SizeAssessment {
    std::int64_t bytes = 0;
    bool complete = false;

    bool operator==(const SizeAssessment&) const = default;
};

// A folder is measured by the space its regular files occupy on disk (their
// length where the system does not say), a file by its length. Incomplete
// when any part could not be read. The walk reads on `diskThreads` threads.
SizeAssessment assessSize(const std::string& path, const FileServices& files, int diskThreads);

}  // namespace dustwane
