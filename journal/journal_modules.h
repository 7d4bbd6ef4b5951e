#pragma once

// The journal's modules (Qt plugins): the SQLite store and the window's charts. They lie in
// <prefix>/<libdir>/recallpad for a program in <prefix>/bin, and the build tree mirrors that.
// A module is loaded once and never unloaded.

#include <QString>

class QObject;

namespace rp::journal {

class JournalBackend;

inline constexpr char kSqliteModule[] = "librecallpad_journal_sqlite.so";
inline constexpr char kChartsModule[] = "librecallpad_journal_charts.so";

// The path of `module` for a program in `programFolder`.
[[nodiscard]] QString modulePathFor(const QString& programFolder, const char* module);
// The same for this program.
[[nodiscard]] QString defaultModulePath(const char* module);

// Loads the plugin at `path` and returns its root object, or null with the reason in `error`.
[[nodiscard]] QObject* loadModule(const QString& path, QString* error);

struct LoadedBackend {
    JournalBackend* backend = nullptr;  // null when the module could not be loaded
    QString error;
};
// Loads the SQLite store module at `path` (the same path gives the same backend).
[[nodiscard]] LoadedBackend loadJournalBackend(const QString& path);

}  // namespace rp::journal
