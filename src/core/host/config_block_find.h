// Finding the configuration block in an executable file, for the tool that
// patches it. Kept apart from the block so that the program itself does not
// carry a second copy of the marker.
#pragma once

#include <cstddef>
#include <cstdint>

// The offset of the block in an image: found by the marker, or by the
// marker's tail behind the factory word. -1 when missing or not unique.
long config_block_find(const std::uint8_t* image, std::size_t size);
