/*
 * Runs a VirtualTime over the bank's own copy of the followed timers and passes each delivered
 * tick to the set handler, if any.
 */
#include "tests/doubles/virtual_timer_bank.h"

namespace rp::test {

VirtualTimerBank::VirtualTimerBank(int startSecond)
    : time_(
          timers_,
          [this](TimerId id) {
              if (handler_) {
                  handler_(id);
              }
          },
          startSecond) {}

bool VirtualTimerBank::isRunning(TimerId id) const {
    return isPolledTimer(id) && timers_.at(static_cast<std::size_t>(id)).running();
}

}  // namespace rp::test
