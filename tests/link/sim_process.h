// Starts the built vorne32-sim as a child process on loopback ports chosen
// here, waits for it to be ready and stops it at the end. Its standard
// input commands are also here as calls that wait for the answer.
#pragma once

#include "core/params/param_id.h"
#include "free_port.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct SimProcess {
    int pid = -1;
    int stdin_fd = -1;
    int stdout_fd = -1;
    std::string unread; // what the simulator printed that no answer took yet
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
    // Sends one command line to its standard input and returns the line it
    // answered with, or "" when none came within five seconds.
    std::string command(const std::string& line);

    // The commands, true when the simulator took them. set stores a value
    // and reports it to every surface as a change made elsewhere; get reads
    // the value the mixer holds; name sets a channel name (cut to 31 bytes
    // between characters) and reports it; pause stops all reading and
    // sending for up to 600 s, sockets kept open (0 ends a pause).
    bool set(ParamId id, std::uint16_t value);
    std::optional<std::uint16_t> get(ParamId id);
    bool name(int code, const std::string& text);
    bool pause(int seconds);
    // "status tcp=N udp=N serial=N surfaces=N paused=S writes=N requests=N
    // changed=N", or "" when no answer came.
    std::string status();

    void stop();
    ~SimProcess() { stop(); }
};

// The number after "key=" in a status line, or -1.
long status_field(const std::string& status, const std::string& key);

// Processor time (user and system) the process has used, in seconds.
double process_cpu_seconds(int pid);
