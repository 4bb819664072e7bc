// vorne32-sim: a simulated VORNE32 mixer for demos and tests, on loopback.
#include "sim/sim_options.h"
#include "sim/sim_server.h"

int main(int argc, char** argv) {
    SimOptions o;
    const int parsed = sim_parse_options(argc, argv, o);
    if (parsed != 0) return parsed > 0 ? 0 : 1;
    return sim_run(o);
}
