#include "platform/MappedFileGuard.h"

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>

namespace velmoran {

namespace {

// Read by the signal handler, so plain atomics and no allocation.
struct Range {
  std::atomic<std::uintptr_t> start{0};
  std::atomic<std::size_t> length{0};
};
std::array<Range, 64> ranges;
struct sigaction previous {};
std::once_flag installed;
std::mutex registering;

void OnBusError(int signal, siginfo_t* info, void* context) {
  const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
  for (Range& range : ranges) {
    const std::uintptr_t start = range.start.load();
    if (start == 0 || address < start || address - start >= range.length.load()) continue;
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    void* at = reinterpret_cast<void*>(address & ~(page - 1));
    // mmap is a plain system call here; the faulting read is retried on return.
    if (::mmap(at, page, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) == MAP_FAILED) break;
    return;
  }
  // Not ours: whatever was there before deals with it.
  if (previous.sa_flags & SA_SIGINFO) {
    if (previous.sa_sigaction) return previous.sa_sigaction(signal, info, context);
  } else if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN) {
    return previous.sa_handler(signal);
  }
  ::signal(SIGBUS, SIG_DFL);  // the retried read now ends the program as it would have
}

void Install() {
  struct sigaction action {};
  action.sa_sigaction = OnBusError;
  action.sa_flags = SA_SIGINFO;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGBUS, &action, &previous);
}

}  // namespace

bool GuardMappedRange(const void* start, std::size_t length) {
  if (!start || length == 0) return false;
  std::call_once(installed, Install);
  const std::lock_guard lock(registering);
  for (Range& range : ranges) {
    if (range.start.load() != 0) continue;
    range.length.store(length);
    range.start.store(reinterpret_cast<std::uintptr_t>(start));
    return true;
  }
  return false;
}

void UnguardMappedRange(const void* start) {
  if (!start) return;
  const std::lock_guard lock(registering);
  for (Range& range : ranges)
    if (range.start.load() == reinterpret_cast<std::uintptr_t>(start)) {
      range.start.store(0);
      range.length.store(0);
    }
}

}  // namespace velmoran
