#include "platform/qt/qt_dialogs.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include "platform/qt/qt_text.h"

namespace rp {
namespace {

// Captions of the standard buttons, as a Japanese desktop shows them.
constexpr std::string_view kOk = "OK";
constexpr std::string_view kCancel = "キャンセル";
constexpr std::string_view kYes = "はい(&Y)";
constexpr std::string_view kNo = "いいえ(&N)";

}  // namespace

QString QtDialogs::titleOrDefault(std::string_view title) const {
    return toQString(title.empty() ? std::string_view(defaultTitle_) : title);
}

Answer QtDialogs::message(std::string_view text, std::string_view title, Buttons buttons) {
    // On the heap and watched: the window it is centred over may be deleted while the box waits
    // (a window that was fading out when the box opened), and takes the box with it. A box gone
    // that way counts as closed.
    const QPointer<QMessageBox> box = new QMessageBox(QApplication::activeWindow());
    box->setObjectName(QStringLiteral("messageBox"));
    box->setWindowTitle(titleOrDefault(title));
    box->setText(toQString(text));
    switch (buttons) {
        case Buttons::Ok:
            box->addButton(toQString(kOk), QMessageBox::AcceptRole);
            break;
        case Buttons::YesNo:
            box->setIcon(QMessageBox::Question);
            box->addButton(toQString(kYes), QMessageBox::YesRole);
            box->setEscapeButton(box->addButton(toQString(kNo), QMessageBox::NoRole));
            break;
        case Buttons::OkCancel:
            box->setIcon(QMessageBox::Question);
            box->addButton(toQString(kOk), QMessageBox::AcceptRole);
            box->setEscapeButton(box->addButton(toQString(kCancel), QMessageBox::RejectRole));
            break;
    }
    box->exec();
    const QMessageBox::ButtonRole role =
        box ? box->buttonRole(box->clickedButton()) : QMessageBox::RejectRole;
    delete box;
    switch (buttons) {
        case Buttons::Ok:
            return Answer::Ok;
        case Buttons::YesNo:
            return role == QMessageBox::YesRole ? Answer::Yes : Answer::No;
        case Buttons::OkCancel:
            return role == QMessageBox::AcceptRole ? Answer::Ok : Answer::Cancel;
    }
    return Answer::Cancel;
}

std::string QtDialogs::input(std::string_view prompt, std::string_view title,
                             std::string_view defaultText) {
    // Watched like the message box: gone with its window counts as cancelled.
    const QPointer<QInputDialog> dialog = new QInputDialog(QApplication::activeWindow());
    dialog->setObjectName(QStringLiteral("inputBox"));
    dialog->setWindowTitle(titleOrDefault(title));
    dialog->setLabelText(toQString(prompt));
    dialog->setTextValue(toQString(defaultText));
    dialog->setOkButtonText(toQString(kOk));
    dialog->setCancelButtonText(toQString(kCancel));
    const bool accepted = dialog->exec() == QDialog::Accepted && dialog;
    std::string typed = accepted ? dialog->textValue().toStdString() : std::string();
    delete dialog;
    return typed;
}

}  // namespace rp
