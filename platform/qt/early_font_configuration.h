#pragma once

#include <thread>

namespace rp {

// Reads the font configuration (fontconfig's set-up: its XML files and the font caches) on a
// thread of its own while the application object connects to the display, so that Qt's font
// database finds it ready instead of reading it on the main thread before the first text is
// measured. Made before the application object; the thread ends with this object at the latest.
class EarlyFontConfiguration {
  public:
    EarlyFontConfiguration();
    ~EarlyFontConfiguration();
    EarlyFontConfiguration(const EarlyFontConfiguration&) = delete;
    EarlyFontConfiguration& operator=(const EarlyFontConfiguration&) = delete;

  private:
    std::thread thread_;
};

}  // namespace rp
