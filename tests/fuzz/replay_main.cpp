// Runs a fuzz target over its kept inputs without libFuzzer: every seed and every regression input
// runs in each ordinary test run, under gcc and in the sanitizer build.
//   <target>_replay DIR_OR_FILE...
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

std::vector<std::filesystem::path> inputsOf(const std::filesystem::path& place) {
    std::vector<std::filesystem::path> files;
    if (std::filesystem::is_regular_file(place)) {
        files.push_back(place);
    } else if (std::filesystem::is_directory(place)) {
        for (const auto& entry : std::filesystem::directory_iterator(place)) {
            // Dot files (.gitkeep) keep empty folders in the repository; they are no inputs.
            if (entry.is_regular_file() && !entry.path().filename().string().starts_with(".")) {
                files.push_back(entry.path());
            }
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

int main(int argc, char** argv) {
    std::size_t runs = 0;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path place(argv[i]);
        if (!std::filesystem::exists(place)) {
            std::fprintf(stderr, "missing: %s\n", argv[i]);
            return 2;
        }
        for (const auto& file : inputsOf(place)) {
            std::ifstream in(file, std::ios::binary);
            const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
            std::printf("%s\n", file.string().c_str());
            std::fflush(stdout);
            (void)LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                         bytes.size());
            ++runs;
        }
    }
    std::printf("replayed %zu inputs\n", runs);
    // A target without a single seed has lost its corpus.
    return runs > 0 ? 0 : 1;
}
