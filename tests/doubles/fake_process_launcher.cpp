/*
 * Records each program it is asked to start, in order, and returns the preset success flag.
 */
#include "tests/doubles/fake_process_launcher.h"

namespace rp::test {

bool FakeProcessLauncher::startDetached(const std::string& program) {
    started_.push_back(program);
    return startSucceeds_;
}

}  // namespace rp::test
