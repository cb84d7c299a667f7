// A child for the process tests: holds the number of mebibytes its argument names, touched so
// they count as resident, then waits to be ended (and ends itself after two minutes regardless,
// so a failed test leaves nothing behind for long).
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

int main(int argc, char** argv) {
    const std::size_t mebibytes = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 0;
    const std::size_t size = mebibytes * 1024 * 1024;
    const auto held = std::make_unique<char[]>(size + 1);
    std::memset(held.get(), 1, size + 1);
    std::this_thread::sleep_for(std::chrono::minutes(2));
    return held[size] == 1 ? 0 : 1;
}
