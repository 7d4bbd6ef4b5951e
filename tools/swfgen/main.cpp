// Writes the logo movie of the support window.
//   swfgen OUTPUT.swf         the logo, compressed
//   swfgen --corpus FOLDER    seed movies for the reader's fuzzer

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <string_view>

#include "tools/swfgen/logo.h"

namespace {

// Opens the file for binary writing, truncating it. Both a failed open and a failed write leave
// the stream false, and either one makes this return false.
bool writeFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),  // NOLINT: bytes for ofstream
              static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace

// Exit codes: 0 on success, 1 when a file cannot be written, 2 on bad arguments.
int main(int argc, char** argv) {
    if (argc == 3 && std::string_view(argv[1]) == "--corpus") {
        const std::filesystem::path folder(argv[2]);
        std::error_code error;
        // The error_code form keeps this call from throwing. A folder that cannot be made shows up
        // as a failed write of the first seed instead.
        std::filesystem::create_directories(folder, error);
        // Stops at the first seed that fails to write, so the seeds before it stay on disk.
        for (const auto& [name, bytes] : rp::swfgen::makeSeedMovies()) {
            if (!writeFile(folder / name, bytes)) {
                std::fprintf(stderr, "swfgen: cannot write %s\n", (folder / name).c_str());
                return 1;
            }
        }
        return 0;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: swfgen OUTPUT.swf | swfgen --corpus FOLDER\n");
        return 2;
    }
    if (!writeFile(argv[1], rp::swfgen::makeLogo(rp::movie::Compression::Zlib))) {
        std::fprintf(stderr, "swfgen: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
