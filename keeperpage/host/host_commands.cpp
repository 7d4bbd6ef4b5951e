/*
 * Implements the host program's working commands. set-password reads a password and stores its
 * hash. register and unregister load the component library and call its own registration entry
 * points against the chosen store. serve hardens the process and loads the hash, the page files
 * and the library's class factory. It then builds the page table, tokens and HTTP host in an inner
 * scope and waits on signals until told to stop. Errors print with the program's prefix and give
 * exit status 1.
 */
#include "keeperpage/host/host_commands.h"

#include <pthread.h>
#include <signal.h>
#include <sodium.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <mutex>

#include "keeperpage/host/component_library.h"
#include "keeperpage/host/http_host.h"
#include "keeperpage/host/page_table.h"
#include "keeperpage/host/page_tokens.h"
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

// Only register uses this built-in default when --library is empty; serve looks the library up in
// the registration store instead.
std::filesystem::path libraryForRegistration(const HostOptions& options) {
    return options.library.empty() ? std::filesystem::path(KEEPERPAGE_DEFAULT_LIBRARY)
                                   : options.library;
}

}  // namespace

int setPasswordCommand(const HostOptions& options) {
    // A terminal gets the echo-free prompt on standard error; piped input is read as a stream
    // instead.
    PasswordInput input = ::isatty(STDIN_FILENO) != 0
                              ? readPasswordFromTerminal(STDIN_FILENO, stderr)
                              : readPasswordFromStream(stdin);
    if (!input.password) {
        return fail(input.error);
    }
    const std::string error = storePasswordHash(options.passwordFile, *input.password);
    // The password is wiped right after hashing and before any error is reported, so both paths
    // clear it.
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
    // add selects the library's register entry point, otherwise its unregister one; any result
    // that is not a success is reported as a failure to write the store file.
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
    // The process holds the password hash and, for a moment, every typed password: none of it
    // may end up in a core dump or be read through /proc by another process of the same user.
    ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);

    if (options.supportHost.empty()) {
        return fail("not starting: no support site is set; name it in " + options.config.string() +
                    " as support-host = https://<your support site> (or give --support-host)");
    }
    // When CREDENTIALS_DIRECTORY is unset, an empty string is passed to loadPasswordHash.
    const char* credentials = std::getenv("CREDENTIALS_DIRECTORY");
    const auto hash =
        loadPasswordHash(options.passwordFile, credentials != nullptr ? credentials : "");
    if (!hash.hash) {
        return fail("not starting: " + hash.error);
    }
    // From here on the signals are taken by this thread alone (every thread started later
    // inherits the blocked set). Until now they end the program as usual, so nothing above can
    // keep it from stopping.
    sigset_t signals;
    sigemptyset(&signals);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGUSR1, SIGUSR2}) {
        sigaddset(&signals, signal);
    }
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    auto assets = loadPageAssets(options.assets);
    if (!assets.assets) {
        return fail("not starting: " + assets.error);
    }
    std::filesystem::path libraryFile = options.library;
    // Without --library, serve takes the library registered for the document class and refuses to
    // start if none is recorded.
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

    // logLock is captured by reference, so every copy of log must be gone before this function
    // returns; the inner scope ends the host first.
    const AmbientSettings ambient{*hash.hash, options.supportHost};
    std::mutex logLock;
    const auto log = [&logLock](std::string_view line) {
        const std::lock_guard lock(logLock);
        std::cerr << "keeperpage-host: " << line << std::endl;
    };
    const auto now = [] { return std::chrono::steady_clock::now(); };
    {
        PageTable pages(std::move(factory), ambient, {options.idle, options.maxPages}, now);
        // The token key is random for each run and is zeroed in this stack copy once PageTokens
        // has been built from it.
        PageTokens::Key key{};
        PageTokens::randomBytes(key);
        PageTokens tokens(key, options.idle, now, PageTokens::randomBytes);
        sodium_memzero(key.data(), key.size());
        HttpHost host(pages, tokens, std::move(*assets.assets),
                      HttpHost::Settings{.maxChecks = options.maxChecks,
                                         .threads = options.threads,
                                         .connectionsPerAddress = options.connectionsPerAddress,
                                         .failedChecksPerMinute = options.failedChecksPerMinute,
                                         .publicName = options.publicName},
                      log, now);
        std::string error;
        // start returns the bound port, which differs from options.port when 0 asks for any free
        // one; a negative value means failure, with error filled in.
        const int port = host.start(options.address, options.port, &error);
        if (port < 0) {
            return fail(error);
        }
        if (!loopback(options.address)) {
            log("warning: listening on " + options.address +
                " sends passwords over the network in the clear; put a TLS reverse proxy in front "
                "and listen on 127.0.0.1");
        }
        const bool v6 = options.address.find(':') != std::string::npos;
        std::cout << "keeperpage-host: listening on http://" << (v6 ? "[" : "") << options.address
                  << (v6 ? "]" : "") << ":" << port << "/" << std::endl;

        while (true) {
            // sigwaitinfo returns -1 on an error or interruption; that case neither stops the host
            // nor is logged, and the loop waits again.
            const int signal = sigwaitinfo(&signals, nullptr);
            if (signal == SIGINT || signal == SIGTERM) {
                break;
            }
            if (signal == SIGHUP) {
                log("SIGHUP ignored: restart the host to read its configuration and password "
                    "again");
            } else if (signal > 0) {
                log(std::string("signal ") + ::strsignal(signal) + " ignored");
            }
        }
        // The host stops while the pages, tokens and log it uses still exist; their destructors
        // then run in reverse order of construction when the scope closes.
        host.stop();
        log("stopped");
    }
    // Every page is gone: the library may be unloaded.
    return 0;
}

}  // namespace keeper
