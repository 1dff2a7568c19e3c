// settings_set: one durable write of the store, against writing and syncing 4 KiB to a file in
// the same folder. settings_get: one read, against a lookup in an in-memory map.
#include "platform/SettingsStore.h"

#include "BenchTimer.h"
#include <array>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <unordered_map>

namespace {

std::string keyFor(int i) {
    return "bench_key_" + std::to_string(i % 64);
}

void writeAndSync(const std::filesystem::path& file, const std::array<char, 4096>& block) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) std::abort();
    if (::write(fd, block.data(), block.size()) != static_cast<ssize_t>(block.size())) std::abort();
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path dir =
        argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::temp_directory_path();
    std::filesystem::create_directories(dir);
    std::filesystem::remove(dir / platform::SettingsStore::kFileName);
    auto store = platform::SettingsStore::open(dir);
    if (!store) return 1;
    const std::array<char, 4096> block{};
    const std::filesystem::path plain = dir / "plain-write.bin";

    // Each write stores a value its key does not hold yet: the store leaves out a write of the
    // value a key already holds, which would measure nothing.
    std::int32_t written = 0;
    const auto [set, sync] = bench::sideBySide(
        15, 40, [&](int i) { store->setInt(keyFor(i), ++written); },
        [&](int) { writeAndSync(plain, block); });
    bench::report("settings_set", set, sync, "us");

    std::unordered_map<std::string, std::int32_t> memory;
    for (int i = 0; i < 64; ++i) memory[keyFor(i)] = i;
    volatile std::int64_t sink = 0;
    const auto [get, lookup] = bench::sideBySide(
        15, 20000, [&](int i) { sink = sink + store->getInt(keyFor(i)); },
        [&](int i) { sink = sink + memory.find(keyFor(i))->second; });
    bench::report("settings_get", get, lookup, "us");
    std::filesystem::remove(plain);
    return 0;
}
