#pragma once
// What keeps the library loaded: every live object it handed out and every server lock.
// DllCanUnloadNow answers from these counts, so they belong to the loaded library as a whole.
#include <atomic>

namespace keeper {

class ModuleCounts {
  public:
    void objectCreated() { objects_.fetch_add(1); }
    void objectDestroyed() { objects_.fetch_sub(1); }
    void lock() { locks_.fetch_add(1); }
    // Returns false (and changes nothing) when no lock is held.
    [[nodiscard]] bool unlock();
    [[nodiscard]] bool idle() const { return objects_.load() == 0 && locks_.load() == 0; }

  private:
    std::atomic<long> objects_{0};
    std::atomic<long> locks_{0};
};

// The counts of this loaded library.
[[nodiscard]] ModuleCounts& moduleCounts();

}  // namespace keeper
