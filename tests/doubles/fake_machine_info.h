#pragma once

#include <functional>
#include <optional>

#include "platform/machine_info.h"

namespace rp::test {

// Machine facts set by the test; an empty field makes that query fail.
class FakeMachineInfo final : public MachineInfo {
  public:
    std::optional<ProcessorInfo> processor =
        ProcessorInfo{"GenuineIntel", "Intel(R) Core(TM) i5-8250U CPU @ 1.60GHz", 1800};
    std::optional<MemoryStatus> memory = MemoryStatus{37, 8'348'520'448, 5'259'567'104};
    std::optional<PlatformVersion> version =
        PlatformVersion{PlatformFamily::WithAutoMail, "Linux", 6, 1, 0};
    int processorQueries = 0;
    std::function<void()> onProcessorQuery;  // runs inside each processor query

    [[nodiscard]] std::optional<ProcessorInfo> lastProcessor() override {
        ++processorQueries;
        if (onProcessorQuery) {
            onProcessorQuery();
        }
        return processor;
    }
    [[nodiscard]] std::optional<MemoryStatus> memoryStatus() override { return memory; }
    [[nodiscard]] std::optional<PlatformVersion> platformVersion() override { return version; }
};

}  // namespace rp::test
