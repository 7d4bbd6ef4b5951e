/*
 * Builds the support information window: a fixed-height movie area above a grid of two red
 * banners, read-only address boxes and buttons that hand the support page or a mailto address to
 * the shell. After layout, the constructor loads the logo movie from the system folder and reports
 * an unknown folder or a failed load with a single message. Moving the mouse over the bare
 * background puts the window's help text into the help sink, while its controls keep their move
 * events from reaching it.
 */
#include "support/ui/support_info_window.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <initializer_list>

#include "platform/qt/qt_text.h"
#include "support/support_texts.h"
#include "support/ui/support_info_window_names.h"
#include "widgets/designed_controls.h"
#include "widgets/help_texts.h"

namespace rp {
namespace {

namespace name = names::support_info_window;
namespace text = texts::support;

}  // namespace

SupportInfoWindow::SupportInfoWindow(SupportServices services, const QString& systemFolder,
                                     const MovieAreaFactory& makePlayer, QWidget* parent)
    : QWidget(parent, Qt::Window), services_(services), player_(makePlayer(this)) {
    designed::named(this, name::kWindow);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(toQString(text::kSupportInfoCaption));
    // Without mouse tracking, mouseMoveEvent would fire only while a button is held.
    setMouseTracking(true);

    const SupportSettings& settings = services_.settings;
    const QFont font = this->font();
    const QColor red(0xc0, 0, 0);
    // player_ was made by the factory in the initializer list with this window as parent, so its
    // widget already exists here and is destroyed with the window.
    QWidget* movie = player_->widget();
    movie->setFixedHeight(150);
    QLabel* siteLabel =
        designed::banner(this, name::kSiteLabel, text::kSiteLabel, {}, font, Qt::white, red);
    QLabel* mailLabel =
        designed::banner(this, name::kMailLabel, text::kSupportMailLabel, {}, font, Qt::white, red);
    QLineEdit* siteBox = designed::lockedBox(this, name::kSiteBox, settings.supportSiteAddress(),
                                             {}, font, Qt::AlignHCenter);
    QLineEdit* mailBox = designed::lockedBox(this, name::kMailBox, settings.supportMailAddress, {},
                                             font, Qt::AlignHCenter);
    QPushButton* showSiteButton =
        designed::button(this, name::kShowSiteButton, text::kShowSiteButton, {}, font);
    QPushButton* sendMailButton =
        designed::button(this, name::kSendMailButton, text::kSendMailButton, {}, font);
    // Both handlers read the address from settings at click time, not when the window is built.
    connect(showSiteButton, &QPushButton::clicked, this,
            [this] { services_.shell.open(services_.settings.supportPageAddress()); });
    connect(sendMailButton, &QPushButton::clicked, this,
            [this] { services_.shell.open("mailto:" + services_.settings.supportMailAddress); });

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(6);
    grid->addWidget(siteLabel, 0, 0, 1, 2);
    grid->addWidget(siteBox, 1, 0);
    grid->addWidget(showSiteButton, 1, 1);
    // The empty row 2 holds a 10-pixel spacer that separates the site block from the mail block.
    grid->addItem(new QSpacerItem(0, 10), 2, 0);
    grid->addWidget(mailLabel, 3, 0, 1, 2);
    grid->addWidget(mailBox, 4, 0);
    grid->addWidget(sendMailButton, 4, 1);
    // Only column 0 stretches, so the boxes take any extra width while the buttons keep their
    // 104-pixel minimum.
    grid->setColumnStretch(0, 1);
    for (QWidget* child : std::initializer_list<QWidget*>{siteLabel, mailLabel, siteBox, mailBox,
                                                          showSiteButton, sendMailButton, movie}) {
        // Only the bare background explains the window; its controls keep the mouse to themselves.
        child->setAttribute(Qt::WA_NoMousePropagation);
    }
    siteLabel->setMinimumHeight(26);
    mailLabel->setMinimumHeight(26);
    showSiteButton->setMinimumWidth(104);
    sendMailButton->setMinimumWidth(104);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 18);
    layout->setSpacing(14);
    layout->addWidget(movie);
    layout->addLayout(grid);
    designed::fitToWidth(this, 480);

    loadMovie(systemFolder);
}

void SupportInfoWindow::loadMovie(const QString& systemFolder) {
    // An empty folder means the folder is unknown; no path is tried and the message is shown.
    if (!systemFolder.isEmpty()) {
        const QString path = systemFolder + QStringLiteral("/logo.swf");
        // A file that is there but holds no playable movie (or is no regular file at all) is
        // reported like a missing one, so the user is not left looking at an empty area without
        // a word. The player reads only regular files and never waits on a named pipe.
        if (player_->setMovie(path)) {
            return;
        }
    }
    // Reached both for an unknown folder and for a load that failed; the message comes first, and
    // the player is stopped after it.
    services_.dialogs.message(text::kNoMovie, {}, Buttons::Ok);
    player_->stop();
}

void SupportInfoWindow::mouseMoveEvent(QMouseEvent* event) {
    // Only moves over the bare background arrive here, because every child set
    // WA_NoMousePropagation above.
    services_.help.setHelpText(helpText(HelpId::SupportInfo));
    QWidget::mouseMoveEvent(event);
}

}  // namespace rp
