#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <pthread.h>
#include <string>

// The simulated devices shared by every process started with the same R8SIM_SHARED file: the
// file is mapped MAP_SHARED and holds a process-shared robust mutex, the devices' state as an
// encoded image, and the input queue of every file open on a node in any process.
//
// Why a robust mutex in the mapping and not flock around reading and rewriting a state file:
// every hidapi call touches the state (a read polls its queue, a report lands in other
// processes' queues), so the state has to be where all processes see it without copying it
// through the file system, and the kernel hands a robust mutex to the next process with
// EOWNERDEAD when its holder dies, so a killed program never wedges the others. The image is
// written in two halves, the new one made current only once complete, so a holder killed
// half-way leaves the last whole image behind. Waiting (a blocked read, the first open's sleep)
// is a futex on a change counter, not a process-shared condition variable: a waiter killed
// inside pthread_cond_wait can leave glibc's condition variable blocking the next broadcast.

namespace r8sim::detail {

inline constexpr uint32_t sharedMagic = 0x52385348; // "R8SH"
inline constexpr size_t sharedImageCapacity = 128 * 1024;
inline constexpr int sharedFiles = 64;          // files open on all nodes in all processes
inline constexpr size_t sharedQueueDepth = 64;  // as a hidraw file's queue
inline constexpr size_t sharedReportBytes = 64; // the longest input report (the keyboard's)

// One open file of a node in some process, with its input queue.
struct SharedFile {
    int32_t pid = 0; // owner; 0: free
    uint8_t closed = 0;
    uint8_t dev = 0;
    uint8_t iface = 0;
    uint32_t generation = 0;
    uint32_t head = 0; // oldest report
    uint32_t count = 0;
    struct Report {
        uint16_t size;
        uint8_t bytes[sharedReportBytes];
    } reports[sharedQueueDepth];
};

struct SharedHeader {
    uint32_t magic;
    uint32_t layoutSize; // sizeof(SharedHeader) of the library that created the file
    pthread_mutex_t mutex;
    std::atomic<uint32_t> changes; // futex word: bumped whenever a waiter may proceed
    uint32_t initialised;          // the first process configured the devices
    std::atomic<uint32_t> current; // the image half in force
    uint64_t imageVersion;         // bumped with every new image
    uint32_t imageSize[2];
    uint8_t image[2][sharedImageCapacity];
    SharedFile files[sharedFiles];
};

class SharedRegion {
public:
    // Maps `path`, creating and initialising it when it is new or empty. Null (with a message
    // through `warn`) when it cannot be opened, mapped, or was made by another layout.
    static SharedRegion* open(const std::string& path,
                              const std::function<void(const std::string&)>& warn);

    // True when the previous holder died holding the lock (the state is then the last image).
    bool lock();
    void unlock();

    SharedHeader& header() { return *h_; }

private:
    explicit SharedRegion(SharedHeader* h) : h_(h) {}
    SharedHeader* h_;
};

// Futex waits on a word that may live in memory shared between processes.
void futexWait(std::atomic<uint32_t>& word, uint32_t seen,
               std::optional<std::chrono::steady_clock::time_point> until);
void futexWakeAll(std::atomic<uint32_t>& word);

} // namespace r8sim::detail
