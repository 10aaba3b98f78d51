// The level limit check: any bytes are passed or refused with a message,
// and the text and the byte views of one input agree.
#include "level/level_check.h"

#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tumbrix;
    const auto error = checkLevelText(fuzz::bytes(data, size));
    const auto again = checkLevelText(fuzz::text(data, size));
    if (error.has_value() != again.has_value()) fuzz::broken("both views give one verdict");
    if (error && describe(*error).empty()) fuzz::broken("a refusal says why");
    return 0;
}
