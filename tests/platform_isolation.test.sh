#!/usr/bin/env bash
# Game code reaches the machine only through src/platform: outside it (and
# the thin app layer) every <...> include must be a C++ standard header.
set -euo pipefail
std='algorithm|any|array|atomic|bit|bitset|cassert|cctype|cerrno|cfloat|charconv|chrono|climits|cmath|compare|concepts|cstddef|cstdint|cstdio|cstdlib|cstring|deque|exception|filesystem|format|fstream|functional|initializer_list|iomanip|ios|iosfwd|iostream|istream|iterator|limits|list|map|memory|mutex|numbers|numeric|optional|ostream|queue|random|ranges|ratio|set|source_location|span|sstream|stack|stdexcept|string|string_view|system_error|thread|tuple|type_traits|typeinfo|unordered_map|unordered_set|utility|variant|vector'
bad=$(grep -rnE '^\s*#\s*include\s*<' src/base src/shell src/menus src/save src/level src/world src/render src/audio src/input \
      | grep -vE "#\s*include\s*<($std)>" || true)
if [ -n "$bad" ]; then
    echo "game code includes headers outside the C++ standard library:"
    echo "$bad"
    exit 1
fi
echo "game code includes only standard headers"
