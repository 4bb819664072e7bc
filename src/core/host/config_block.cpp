#include "core/host/config_block.h"

#include <cstring>

// Constant-initialised, never constant: the file holds the block, and the
// program reads whatever a deployment tool wrote there.
__attribute__((used)) constinit ConfigBlock config_block = config_block_defaults();

bool config_block_is_factory(const ConfigBlock& b) {
    return std::memcmp(b.marker, CONFIG_FACTORY_WORD, sizeof CONFIG_FACTORY_WORD) == 0;
}
