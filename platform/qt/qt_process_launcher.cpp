/*
 * Starts a program with no arguments, detached from this process; an empty name fails without
 * trying.
 */
#include "platform/qt/qt_process_launcher.h"

#include <QProcess>
#include <QString>

namespace rp {

bool QtProcessLauncher::startDetached(const std::string& program) {
    if (program.empty()) {
        return false;
    }
    return QProcess::startDetached(QString::fromStdString(program), {});
}

}  // namespace rp
