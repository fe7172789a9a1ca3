#include "shared_region.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <linux/futex.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace r8sim::detail {

namespace {

// Drops the creation lock and closes the descriptor when the scope ends; the mapping stays. The
// lock is dropped by hand: the mapping keeps the open file alive, and with it a flock.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd()
    {
        if (fd_ >= 0) {
            flock(fd_, LOCK_UN);
            ::close(fd_);
        }
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

} // namespace

SharedRegion* SharedRegion::open(const std::string& path,
                                 const std::function<void(const std::string&)>& warn)
{
    const Fd fd(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    if (fd.get() < 0) {
        warn("cannot open the shared state " + path + ": " + std::strerror(errno));
        return nullptr;
    }
    // Creation under flock: the first process sizes the file and sets up the mutex while the
    // others wait to map it.
    if (flock(fd.get(), LOCK_EX) != 0) {
        warn("cannot lock the shared state " + path + ": " + std::strerror(errno));
        return nullptr;
    }
    struct stat st {};
    if (fstat(fd.get(), &st) != 0) {
        return nullptr;
    }
    if (st.st_size == 0 && ftruncate(fd.get(), sizeof(SharedHeader)) != 0) {
        warn("cannot size the shared state " + path + ": " + std::strerror(errno));
        return nullptr;
    }
    if (st.st_size != 0 && static_cast<size_t>(st.st_size) != sizeof(SharedHeader)) {
        warn("ignoring the shared state " + path + ": made by another build of the simulation");
        return nullptr;
    }
    void* p = mmap(nullptr, sizeof(SharedHeader), PROT_READ | PROT_WRITE, MAP_SHARED, fd.get(), 0);
    if (p == MAP_FAILED) {
        warn("cannot map the shared state " + path + ": " + std::strerror(errno));
        return nullptr;
    }
    auto* h = static_cast<SharedHeader*>(p);
    // A new file is all zeros; so is one whose creator died before it was set up.
    if (h->magic == 0) {
        pthread_mutexattr_t a;
        pthread_mutexattr_init(&a);
        pthread_mutexattr_setpshared(&a, PTHREAD_PROCESS_SHARED);
        pthread_mutexattr_setrobust(&a, PTHREAD_MUTEX_ROBUST);
        pthread_mutex_init(&h->mutex, &a);
        pthread_mutexattr_destroy(&a);
        h->layoutSize = sizeof(SharedHeader);
        h->magic = sharedMagic;
    } else if (h->magic != sharedMagic || h->layoutSize != sizeof(SharedHeader)) {
        munmap(p, sizeof(SharedHeader));
        warn("ignoring the shared state " + path + ": not made by this simulation");
        return nullptr;
    }
    return new SharedRegion(h);
}

bool SharedRegion::lock()
{
    const int r = pthread_mutex_lock(&h_->mutex);
    if (r == EOWNERDEAD) {
        // The holder died; the image in force is whole (see the header), so carry on.
        pthread_mutex_consistent(&h_->mutex);
        return true;
    }
    return false;
}

void SharedRegion::unlock()
{
    pthread_mutex_unlock(&h_->mutex);
}

void futexWait(std::atomic<uint32_t>& word, uint32_t seen,
               std::optional<std::chrono::steady_clock::time_point> until)
{
    static_assert(sizeof(std::atomic<uint32_t>) == sizeof(uint32_t));
    timespec ts{};
    timespec* deadline = nullptr;
    if (until) {
        // steady_clock is CLOCK_MONOTONIC, which FUTEX_WAIT_BITSET takes as an absolute time.
        const auto ns =
            std::chrono::duration_cast<std::chrono::nanoseconds>(until->time_since_epoch()).count();
        if (ns <= 0) {
            return;
        }
        ts.tv_sec = static_cast<time_t>(ns / 1000000000);
        ts.tv_nsec = static_cast<long>(ns % 1000000000);
        deadline = &ts;
    }
    syscall(SYS_futex, reinterpret_cast<uint32_t*>(&word), FUTEX_WAIT_BITSET, seen, deadline,
            nullptr, FUTEX_BITSET_MATCH_ANY);
}

void futexWakeAll(std::atomic<uint32_t>& word)
{
    word.fetch_add(1);
    syscall(SYS_futex, reinterpret_cast<uint32_t*>(&word), FUTEX_WAKE, INT_MAX, nullptr, nullptr,
            0);
}

} // namespace r8sim::detail
