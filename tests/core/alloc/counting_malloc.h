// Counts heap allocations made by this process while counting is on.
#pragma once

void alloc_count_start();
// Stops counting and returns the number of allocations since the start.
long alloc_count_stop();
