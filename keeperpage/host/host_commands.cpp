#include "keeperpage/host/host_commands.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <thread>

#include "keeperpage/host/component_library.h"
#include "keeperpage/host/http_host.h"
#include "keeperpage/host/page_table.h"
#include "keeperpage/host/password_file.h"
#include "keeperpage/store/registration_store.h"

namespace keeper {
namespace {

int fail(const std::string& message) {
    std::cerr << "keeperpage-host: " << message << '\n';
    return 1;
}

bool loopback(const std::string& address) {
    return address.starts_with("127.") || address == "::1" || address == "localhost";
}

std::filesystem::path libraryForRegistration(const HostOptions& options) {
    return options.library.empty() ? std::filesystem::path(KEEPERPAGE_DEFAULT_LIBRARY)
                                   : options.library;
}

}  // namespace

int setPasswordCommand(const HostOptions& options) {
    PasswordInput input = ::isatty(STDIN_FILENO) != 0
                              ? readPasswordFromTerminal(STDIN_FILENO, stderr)
                              : readPasswordFromStream(stdin);
    if (!input.password) {
        return fail(input.error);
    }
    const std::string error = storePasswordHash(options.passwordFile, *input.password);
    wipe(*input.password);
    if (!error.empty()) {
        return fail(error);
    }
    std::cout << "keeperpage-host: the password hash is stored in " << options.passwordFile.string()
              << "; restart the host to use it\n";
    return 0;
}

int registerCommand(const HostOptions& options, bool add) {
    // The library reads the store's location from the environment, as a component reads the
    // platform's registry; nothing else runs yet, so changing the environment is safe here.
    ::setenv(com::kRegistryEnvironmentVariable, options.registry.c_str(), 1);
    const auto file = libraryForRegistration(options);
    auto loaded = ComponentLibrary::load(file);
    if (!loaded.library) {
        return fail(loaded.error);
    }
    const com::Result result =
        add ? loaded.library->registerServer() : loaded.library->unregisterServer();
    if (!com::succeeded(result)) {
        return fail(std::string(add ? "registering" : "unregistering") + " failed: cannot write " +
                    options.registry.string());
    }
    std::cout << "keeperpage-host: " << (add ? "registered " : "unregistered ") << file.string()
              << " in " << options.registry.string() << '\n';
    return 0;
}

int serveCommand(const HostOptions& options) {
    // SIGINT and SIGTERM are taken by one waiting thread, so every other thread keeps them
    // blocked; this must happen before any thread starts.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGUSR1);  // from this program itself: serving has ended
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    const char* credentials = std::getenv("CREDENTIALS_DIRECTORY");
    const auto hash =
        loadPasswordHash(options.passwordFile, credentials != nullptr ? credentials : "");
    if (!hash.hash) {
        return fail("not starting: " + hash.error);
    }
    auto assets = loadPageAssets(options.assets);
    if (!assets.assets) {
        return fail("not starting: " + assets.error);
    }
    std::filesystem::path libraryFile = options.library;
    if (libraryFile.empty()) {
        const auto entry = findClass(options.registry, guidText(com::kClsidUserDocument1));
        if (!entry) {
            return fail("not starting: " + std::string(com::kProgId) + " is not registered in " +
                        options.registry.string() + "; run: keeperpage-host register");
        }
        libraryFile = entry->libraryPath;
    }
    auto loaded = ComponentLibrary::load(libraryFile);
    if (!loaded.library) {
        return fail("not starting: " + loaded.error);
    }
    com::Result result = com::kOk;
    auto factory = loaded.library->classFactory(com::kClsidUserDocument1, &result);
    if (!factory) {
        return fail("not starting: the library has no class " + std::string(com::kProgId));
    }

    const AmbientSettings ambient{*hash.hash, options.supportHost};
    std::mutex logLock;
    const auto log = [&logLock](std::string_view line) {
        const std::lock_guard lock(logLock);
        std::cerr << "keeperpage-host: " << line << std::endl;
    };
    int status = 0;
    {
        PageTable pages(
            std::move(factory), ambient, {options.idle, options.maxPages},
            [] { return std::chrono::steady_clock::now(); }, randomToken);
        HttpHost host(pages, std::move(*assets.assets), {options.maxChecks, options.threads}, log);
        const int port = host.bind(options.address, options.port);
        if (port < 0) {
            return fail("cannot listen on " + options.address + " port " +
                        std::to_string(options.port));
        }
        if (!loopback(options.address)) {
            log("warning: listening on " + options.address +
                " sends passwords over the network in the clear; put a TLS reverse proxy in front "
                "and listen on 127.0.0.1");
        }
        const bool v6 = options.address.find(':') != std::string::npos;
        std::cout << "keeperpage-host: listening on http://" << (v6 ? "[" : "") << options.address
                  << (v6 ? "]" : "") << ":" << port << "/" << std::endl;

        std::thread waiter([&host, stopSignals] {
            int signal = 0;
            sigwait(&stopSignals, &signal);
            host.stop();
        });
        if (!host.serve()) {
            status = fail("serving stopped with an error");
        }
        // Wakes the waiter when serving ended on its own.
        pthread_kill(waiter.native_handle(), SIGUSR1);
        waiter.join();
        log("stopped");
    }
    // Every page is gone: the library may be unloaded.
    return status;
}

}  // namespace keeper
