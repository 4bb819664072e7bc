// The simulated mixer's network side: TCP and UDP on loopback and an
// optional pseudo-terminal, several surfaces at once, fault injection.
#pragma once

#include "sim/sim_options.h"

// Serves until 'quit' on standard input, a signal, or --exit-after. Returns the process exit code.
int sim_run(const SimOptions& o);
