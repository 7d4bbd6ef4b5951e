// recallpad: the flash-memory trainer. The program reads no command line: Qt gets only the
// program name.

#include <QApplication>

#include "app/recallpad_program.h"
#include "widgets/application_look.h"

int main(int /*argc*/, char** argv) {
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QApplication app(qtArgc, qtArgv);
    rp::prepareApplication(app);
    rp::RecallpadProgram program;
    program.start();
    return QApplication::exec();
}
