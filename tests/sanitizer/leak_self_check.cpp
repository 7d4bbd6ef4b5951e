// Leaks one block on purpose, so the sanitizer suite can prove its leak checker still reports.
//   leak_self_check plain   leaks from a program without Qt
//   leak_self_check gui     leaks after a QApplication on the test platform was created and torn
//                           down, as every widget test does
// The block is only reachable through a pointer that is wiped, so nothing can keep it alive.
#include <QApplication>
#include <QWidget>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

constexpr std::size_t kLeakSize = 4242;

void leakOneBlock() {
    auto block = std::make_unique<char[]>(kLeakSize);
    std::memset(block.get(), 0x5a, kLeakSize);
    char* volatile lost = block.release();
    lost = nullptr;
    static_cast<void>(lost);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "gui") == 0) {
        QApplication app(argc, argv);
        QWidget window;
        window.show();
        QApplication::processEvents();
    } else if (argc != 2 || std::strcmp(argv[1], "plain") != 0) {
        std::fputs("usage: leak_self_check plain|gui\n", stderr);
        return 2;
    }
    leakOneBlock();
    return 0;
}
