#pragma once

class QApplication;

namespace rp {

// Sets up the application object the way the program needs it: the look and fonts, the icon, and
// no quit when the last window closes (only closing the main window ends the program; the splash
// may close while nothing else is shown yet).
void prepareApplication(QApplication& app);

}  // namespace rp
