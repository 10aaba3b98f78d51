// What a menu screen costs the save file: the title screen and the level
// selection ask for all 50 records and a few bytes each time they open. The
// file is read once, so a screen costs memory reads alone, whatever the
// file's size (a plain save file, and one as large as a save file may be).
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>

#include "save/save_file.h"

namespace tumbrix {
namespace {

struct Folder {
    Folder() {
        path = std::filesystem::temp_directory_path() /
               ("tumbrix-bench-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(path);
    }
    ~Folder() { std::filesystem::remove_all(path); }
    std::filesystem::path path;
};

void MenuScreenReads(benchmark::State& state) {
    Folder folder;
    Random random;
    {
        SaveFile made(folder.path.string(), random);
        made.validateSave();
    }
    std::vector<uint8_t> bytes(size_t(state.range(0)), 0);
    {
        std::ifstream in(folder.path / "levels.dat", std::ios::binary);
        in.read(reinterpret_cast<char*>(bytes.data()), SaveFile::kNewFileSize);
    }
    const int32_t c = saveChecksum(bytes);
    std::memcpy(bytes.data(), &c, 4);
    std::ofstream(folder.path / "levels.dat", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));

    SaveFile save(folder.path.string(), random);
    for (auto _ : state) {
        save.validateSave();
        int total = 0;
        for (int level = 1; level <= 50; ++level) total += save.readRecord(level).chicks;
        benchmark::DoNotOptimize(total + save.readByte(SaveFile::kSfxByte));
    }
}
BENCHMARK(MenuScreenReads)->Arg(SaveFile::kNewFileSize)->Arg(int(SaveFile::kMaxFileSize));

}  // namespace
}  // namespace tumbrix
