// The save file's reader and validator: any file is read without running
// past it, and the validator keeps it exactly when its checksum matches,
// else replaces it by a fresh file of the new size.
#include "save/save_file.h"

#include "base/random.h"
#include "fuzz_input.h"
#include "temp_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tumbrix;
    static testing::TempFolder folder;
    const std::vector<uint8_t> bytes(data, data + size);
    testing::writeBytes(folder.file("levels.dat"), bytes);
    Random random(1);
    SaveFile save(folder.str(), random);
    for (int position : {1, 5, 6, 7, 8, 9, 10, 11, 1003, 5000}) save.readByte(position);
    for (int level : {1, 7, 50, 99}) save.readRecord(level);
    const bool matches =
        size >= 4 &&
        saveChecksum(bytes) == int32_t(uint32_t(data[0]) | uint32_t(data[1]) << 8 |
                                       uint32_t(data[2]) << 16 | uint32_t(data[3]) << 24);
    save.validateSave();
    const std::vector<uint8_t> after = testing::readBytes(folder.file("levels.dat"));
    if (matches && after != bytes) fuzz::broken("a file whose checksum matches is kept");
    if (!matches && after.size() != size_t(SaveFile::kNewFileSize))
        fuzz::broken("a damaged file is replaced by a new one");
    convertTime(save.readRecord(1).time);
    return 0;
}
