// Starts the built vorne32-sim as a child process on loopback ports chosen
// here, waits for it to be ready and stops it at the end.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SimProcess {
    int pid = -1;
    int stdin_fd = -1;
    std::uint16_t tcp_port = 0;
    std::uint16_t udp_port = 0;
    std::string serial_path;

    // Set before start: extra environment ("NAME=value"), text written to
    // standard input at once, a descriptor limit (0: inherited), and a file
    // for standard error (empty: inherited).
    std::vector<std::string> environment;
    std::string first_input;
    int max_files = 0;
    std::string stderr_path;

    // Starts the simulator with extra arguments; false when it did not get
    // ready within five seconds.
    bool start(const std::vector<std::string>& extra = {});
    // Sends one command line to its standard input.
    void command(const std::string& line);
    void stop();
    ~SimProcess() { stop(); }
};

// Processor time (user and system) the process has used, in seconds.
double process_cpu_seconds(int pid);

// A loopback port that was free a moment ago.
std::uint16_t free_port(int type);
