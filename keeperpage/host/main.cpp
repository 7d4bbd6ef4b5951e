// keeperpage-host: serves the administrator's password page from the keeperpage component.
#include <sodium.h>

#include <iostream>
#include <string>
#include <vector>

#include "keeperpage/host/host_commands.h"
#include "keeperpage/host/host_options.h"

// Options are parsed before libsodium is initialised, so a bad command line exits with 2 and the
// usage hint. A failed sodium_init exits with 1 before any command runs, help included.
int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const auto parsed = keeper::parseHostOptions(arguments);
    if (!parsed.options) {
        std::cerr << "keeperpage-host: " << parsed.error
                  << "\nTry \"keeperpage-host --help\" for the options.\n";
        return 2;
    }
    const auto& options = *parsed.options;
    if (sodium_init() < 0) {
        std::cerr << "keeperpage-host: libsodium could not be initialised\n";
        return 1;
    }
    // Each command's own exit code becomes the process's.
    switch (options.command) {
        case keeper::HostCommand::Help:
            std::cout << keeper::usageText();
            return 0;
        case keeper::HostCommand::SetPassword:
            return keeper::setPasswordCommand(options);
        case keeper::HostCommand::Register:
            return keeper::registerCommand(options, true);
        case keeper::HostCommand::Unregister:
            return keeper::registerCommand(options, false);
        case keeper::HostCommand::Serve:
            return keeper::serveCommand(options);
    }
    // Reached only if command holds a value that none of the cases name.
    return 1;
}
