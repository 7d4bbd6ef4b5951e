/*
 * Turns a target into a URL and hands it to the desktop's default handler, ignoring whether
 * opening succeeded.
 */
#include "platform/qt/qt_shell.h"

#include <QDesktopServices>

#include "platform/qt/qt_text.h"

namespace rp {

QUrl shellTargetUrl(std::string_view target) {
    const QString text = toQString(target);
    QUrl url(text, QUrl::StrictMode);
    // The scheme is compared lowercased, so "HTTPS:" addresses stay URLs. Text with no scheme,
    // such as "notes.txt", is treated as a local file.
    const QString scheme = url.scheme().toLower();
    if (url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
                          scheme == QLatin1String("mailto") || scheme == QLatin1String("file"))) {
        return url;
    }
    return QUrl::fromLocalFile(text);
}

void QtShell::open(std::string_view target) { QDesktopServices::openUrl(shellTargetUrl(target)); }

}  // namespace rp
