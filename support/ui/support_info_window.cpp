#include "support/ui/support_info_window.h"

#include <QFile>
#include <QGridLayout>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "support/support_texts.h"
#include "support/ui/controls.h"
#include "widgets/help_texts.h"

namespace rp {

namespace txt = support_text;
using controls::qtext;

SupportInfoWindow::SupportInfoWindow(SupportServices services, const QString& systemFolder,
                                     const MovieAreaFactory& makePlayer, QWidget* parent)
    : QWidget(parent, Qt::Window), services_(services), player_(makePlayer(this)) {
    setObjectName(QStringLiteral("Form9"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(qtext(txt::kSupportInfoCaption));
    setMouseTracking(true);

    const SupportSettings& settings = services_.settings;
    QWidget* movie = player_->widget();
    movie->setFixedHeight(150);
    QLabel* label1 =
        controls::banner(this, "Label1", txt::kSiteLabel, Qt::white, QColor(0xc0, 0, 0));
    QLabel* label2 =
        controls::banner(this, "Label2", txt::kSupportMailLabel, Qt::white, QColor(0xc0, 0, 0));
    QLineEdit* text1 = controls::lockedBox(
        this, "Text1", QString::fromStdString(settings.supportSiteAddress()), true);
    QLineEdit* text2 = controls::lockedBox(
        this, "Text2", QString::fromStdString(settings.supportMailAddress), true);
    QPushButton* command1 = controls::button(this, "Command1", txt::kShowSiteButton);
    QPushButton* command2 = controls::button(this, "Command2", txt::kSendMailButton);
    connect(command1, &QPushButton::clicked, this,
            [this] { services_.shell.open(services_.settings.supportPageAddress()); });
    connect(command2, &QPushButton::clicked, this,
            [this] { services_.shell.open("mailto:" + services_.settings.supportMailAddress); });

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(6);
    grid->addWidget(label1, 0, 0, 1, 2);
    grid->addWidget(text1, 1, 0);
    grid->addWidget(command1, 1, 1);
    grid->addItem(new QSpacerItem(0, 10), 2, 0);
    grid->addWidget(label2, 3, 0, 1, 2);
    grid->addWidget(text2, 4, 0);
    grid->addWidget(command2, 4, 1);
    grid->setColumnStretch(0, 1);
    for (QWidget* child :
         {static_cast<QWidget*>(label1), static_cast<QWidget*>(label2),
          static_cast<QWidget*>(text1), static_cast<QWidget*>(text2),
          static_cast<QWidget*>(command1), static_cast<QWidget*>(command2), movie}) {
        // Only the bare background explains the window; its controls keep the mouse to themselves.
        child->setAttribute(Qt::WA_NoMousePropagation);
    }
    label1->setMinimumHeight(26);
    label2->setMinimumHeight(26);
    command1->setMinimumWidth(104);
    command2->setMinimumWidth(104);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 18);
    layout->setSpacing(14);
    layout->addWidget(movie);
    layout->addLayout(grid);
    controls::fitToWidth(this, 480);

    loadMovie(systemFolder);
}

void SupportInfoWindow::loadMovie(const QString& systemFolder) {
    if (!systemFolder.isEmpty()) {
        const QString path = systemFolder + QStringLiteral("/logo.swf");
        // The player gets the path before the file is tested, as the load order requires.
        const bool loaded = player_->setMovie(path);
        QFile file(path);
        // A file that is there but holds no playable movie is reported like a missing one, so
        // the user is not left looking at an empty area without a word.
        if (file.open(QIODevice::ReadOnly) && loaded) {
            return;
        }
    }
    services_.dialogs.message(txt::kNoMovie, {}, Buttons::Ok);
    player_->stop();
}

void SupportInfoWindow::mouseMoveEvent(QMouseEvent* event) {
    services_.help.setHelpText(helpText(HelpId::SupportInfo));
    QWidget::mouseMoveEvent(event);
}

}  // namespace rp
