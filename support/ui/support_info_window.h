#pragma once

#include <QWidget>

#include "support/ui/movie_area.h"
#include "support/ui/support_services.h"

namespace rp {

// The support information window: the support site and mail addresses, each opened with one
// click, and the logo movie from the program's data folder.
class SupportInfoWindow final : public QWidget {
    Q_OBJECT
  public:
    // Loads the window: hands "<systemFolder>/logo.swf" to the player, then tests that the file
    // can be read; when it cannot (or the folder is unknown), says so once and stops the player.
    // The window deletes itself when closed.
    SupportInfoWindow(SupportServices services, const QString& systemFolder,
                      const MovieAreaFactory& makePlayer, QWidget* parent = nullptr);

  protected:
    void mouseMoveEvent(QMouseEvent* event) override;

  private:
    void loadMovie(const QString& systemFolder);

    SupportServices services_;
    MovieArea* player_;
};

}  // namespace rp
