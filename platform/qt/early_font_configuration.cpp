#include "platform/qt/early_font_configuration.h"

#include <fontconfig/fontconfig.h>

namespace rp {

// fontconfig sets itself up once per process and safely from any thread: should Qt ask before
// this thread is done, it reads the configuration too and one copy is dropped.
EarlyFontConfiguration::EarlyFontConfiguration() : thread_([] { FcInit(); }) {}

EarlyFontConfiguration::~EarlyFontConfiguration() { thread_.join(); }

}  // namespace rp
