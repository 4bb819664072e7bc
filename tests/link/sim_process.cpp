/*
 * Runs the simulator as a child process with its standard input and output on pipes, reads its
 * start-up lines until "ready" to learn its ports and serial path, then turns each command into
 * one written line and the next answer line. Output read but not yet consumed stays in unread
 * across calls, so a line split over two reads is kept whole; read_line is the only reader. stop
 * kills and reaps the child and closes both pipes, and the destructor calls it. status_field and
 * process_cpu_seconds parse a status answer and a process's /proc stat.
 */
#include "sim_process.h"

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <netinet/in.h>
#include <poll.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The next line the simulator printed within ms, without its line feed;
// false when none came (or it closed its output).
bool read_line(int fd, std::string& unread, std::string& line, int ms) {
    // One deadline for the whole call, so repeated polls share the ms budget instead of each
    // getting it afresh.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        // A line already buffered is returned without polling, so a call with 0 ms still hands
        // back every complete line held.
        const auto at = unread.find('\n');
        if (at != std::string::npos) {
            line = unread.substr(0, at);
            unread.erase(0, at + 1);
            return true;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            end - std::chrono::steady_clock::now());
        pollfd p{fd, POLLIN, 0};
        // Clamped at 0 because a negative poll timeout would wait with no limit.
        const int wait = static_cast<int>(std::max<long>(0, left.count()));
        if (fd < 0 || poll(&p, 1, wait) <= 0) return false;
        char buf[256];
        const ssize_t n = read(fd, buf, sizeof buf);
        // Zero means the simulator closed its output.
        if (n <= 0) return false;
        unread.append(buf, static_cast<std::size_t>(n));
    }
}

// The last number of an answer that starts with prefix and a space.
std::optional<long> last_number(const std::string& answer, const std::string& prefix) {
    // For "value 100 42" with prefix "value 100", the number after the last space is 42; trailing
    // text that is not digits gives nullopt.
    if (answer.rfind(prefix + " ", 0) != 0) return std::nullopt;
    const auto at = answer.rfind(' ');
    char* end = nullptr;
    const long n = std::strtol(answer.c_str() + at + 1, &end, 10);
    if (*end != '\0') return std::nullopt;
    return n;
}

} // namespace

bool SimProcess::start(const std::vector<std::string>& extra) {
    // The simulator picks free ports itself and prints them.
    std::vector<std::string> args = {VORNE32_SIM_PATH, "--tcp-port", "0", "--udp-port", "0",
                                     "--exit-after",   "120"};
    args.insert(args.end(), extra.begin(), extra.end());
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return false;
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    // O_CLOEXEC keeps this descriptor out of the program; the copy that dup2 makes on descriptor 2
    // does not keep that flag, so it survives execv.
    const int err = stderr_path.empty()
                        ? -1
                        : open(stderr_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    pid = fork();
    if (pid == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        if (err >= 0) dup2(err, 2);
        close(in[1]);
        close(out[0]);
        for (auto& e : environment)
            putenv(e.data());
        const rlimit files{static_cast<rlim_t>(max_files), static_cast<rlim_t>(max_files)};
        if (max_files > 0) setrlimit(RLIMIT_NOFILE, &files);
        execv(argv[0], argv.data());
        // If execv fails, the child exits and its pipe end closes, so the parent's wait for
        // "ready" ends at once with false.
        _exit(127);
    }
    // The parent drops the child's pipe ends so that a read sees end of file once the child exits.
    if (err >= 0) close(err);
    close(in[0]);
    close(out[1]);
    stdin_fd = in[1];
    if (!first_input.empty() && write(stdin_fd, first_input.data(), first_input.size()) < 0)
        std::perror("sim input");
    stdout_fd = out[0];
    std::string text, line;
    bool ready = false;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    const auto ms_left = [&] {
        return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                    end - std::chrono::steady_clock::now())
                                    .count());
    };
    // All start-up output shares one five-second deadline; a negative remainder is clamped inside
    // read_line.
    while (!ready && read_line(stdout_fd, unread, line, ms_left())) {
        text += line + "\n";
        ready = line == "ready";
    }
    const auto field = [&](const std::string& prefix) {
        const auto at = text.find(prefix);
        if (at == std::string::npos) return std::string();
        return text.substr(at + prefix.size(), text.find('\n', at) - at - prefix.size());
    };
    serial_path = field("serial: ");
    if (!field("tcp: 127.0.0.1:").empty())
        tcp_port = static_cast<std::uint16_t>(std::stoi(field("tcp: 127.0.0.1:")));
    if (!field("udp: 127.0.0.1:").empty())
        udp_port = static_cast<std::uint16_t>(std::stoi(field("udp: 127.0.0.1:")));
    return ready;
}

std::string SimProcess::command(const std::string& line) {
    // An answer that came after its command gave up is not this one's.
    std::string answer;
    // Zero-timeout reads discard stale lines, so the answer read below belongs to this command.
    while (read_line(stdout_fd, unread, answer, 0)) {
    }
    const std::string l = line + "\n";
    if (write(stdin_fd, l.data(), l.size()) < 0) {
        std::perror("sim command");
        return "";
    }
    return read_line(stdout_fd, unread, answer, 5000) ? answer : "";
}

bool SimProcess::set(ParamId id, std::uint16_t value) {
    const std::string line = "set " + std::to_string(id) + " " + std::to_string(value);
    // The simulator echoes an accepted set line unchanged.
    return command(line) == line;
}

std::optional<std::uint16_t> SimProcess::get(ParamId id) {
    const auto value =
        last_number(command("get " + std::to_string(id)), "value " + std::to_string(id));
    if (!value) return std::nullopt;
    // The cast keeps only the low 16 bits of the parsed number.
    return static_cast<std::uint16_t>(*value);
}

bool SimProcess::name(int code, const std::string& text) {
    return command("name " + std::to_string(code) + " " + text)
               .rfind("name " + std::to_string(code), 0) == 0;
}

bool SimProcess::pause(int seconds) {
    // A missing answer gives nullopt, which never equals seconds.
    return last_number(command("pause " + std::to_string(seconds)), "pause") == seconds;
}

std::string SimProcess::status() {
    const std::string answer = command("status");
    return answer.rfind("status ", 0) == 0 ? answer : "";
}

void SimProcess::stop() {
    if (pid > 0) {
        kill(pid, SIGTERM);
        // waitpid blocks until the child exits and reaps it.
        waitpid(pid, nullptr, 0);
        pid = -1;
    }
    for (int* fd : {&stdin_fd, &stdout_fd}) {
        if (*fd >= 0) close(*fd);
        *fd = -1;
    }
    unread.clear();
}

long status_field(const std::string& status, const std::string& key) {
    // The leading space means only a whole key matches; the +2 below skips that space and "=", so
    // " udp=3" gives 3.
    const auto at = status.find(" " + key + "=");
    if (at == std::string::npos) return -1;
    return std::strtol(status.c_str() + at + key.size() + 2, nullptr, 10);
}

double process_cpu_seconds(int pid) {
    std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // Fields after the command name's closing bracket: state is field 3,
    // user and system time are fields 14 and 15.
    const auto close_paren = stat.rfind(')');
    if (close_paren == std::string::npos) return 0;
    std::istringstream rest(stat.substr(close_paren + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    // The first token after ") " is field 3, the state.
    for (int k = 3; k <= 15 && rest >> field; ++k) {
        if (k == 14) utime = std::stoull(field);
        if (k == 15) stime = std::stoull(field);
    }
    // Clock ticks over ticks per second, e.g. 250 ticks at 100 per second gives 2.5 s.
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}
