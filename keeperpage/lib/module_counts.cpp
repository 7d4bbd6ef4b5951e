#include "keeperpage/lib/module_counts.h"

namespace keeper {

bool ModuleCounts::unlock() {
    long held = locks_.load();
    while (held > 0) {
        if (locks_.compare_exchange_weak(held, held - 1)) {
            return true;
        }
    }
    return false;
}

ModuleCounts& moduleCounts() {
    // The entry points are plain C functions of the library, so the counts live with it.
    static ModuleCounts counts;
    return counts;
}

}  // namespace keeper
