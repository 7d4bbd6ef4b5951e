// recallpad: the flash-memory trainer. Started without arguments it runs the trainer, and Qt gets
// only the program name. With arguments it is a command without a window: --help, --version,
// --export-journal FILE.

#include <QApplication>
#include <QCommandLineParser>
#include <QTextStream>
#include <QtGlobal>

#include "app/recallpad_program.h"
#include "journal/journal_export.h"
#include "journal/journal_paths.h"
#include "platform/program_identity.h"
#include "platform/qt/early_font_configuration.h"
#include "widgets/application_look.h"

namespace {

int runCommand(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("recallpad"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(
        rp::kVersionNumber.data(), static_cast<qsizetype>(rp::kVersionNumber.size())));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Flash-memory trainer."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption exportJournal(
        QStringLiteral("export-journal"),
        QStringLiteral("Write every answer of the training journal to FILE as CSV (- for "
                       "standard output), then end."),
        QStringLiteral("FILE"));
    parser.addOption(exportJournal);
    parser.process(app);  // answers --help and --version, and ends on a wrong option
    QTextStream errors(stderr);
    if (!parser.positionalArguments().isEmpty() || !parser.isSet(exportJournal)) {
        errors << "recallpad: nothing to do with these arguments; see recallpad --help" << Qt::endl;
        return 1;
    }
    return rp::journal::exportJournalCommand(rp::journal::defaultJournalPath(),
                                             parser.value(exportJournal), errors);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) {
        return runCommand(argc, argv);
    }
    const rp::EarlyFontConfiguration fonts;
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    // On X11 the window's changed pixels go through the connection, not shared memory: with
    // shared memory Qt waits for the server (a round trip) before it paints again over an area it
    // flushed, which every tick of the counting time and every hide of the string would pay. A
    // user who sets the variable keeps their choice.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) {
        qputenv("QT_XCB_NO_MITSHM", "1");
    }
    QApplication app(qtArgc, qtArgv);
    rp::prepareApplication(app);
    rp::RecallpadProgram program;
    program.start();
    return QApplication::exec();
}
