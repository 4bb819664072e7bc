#include "sim_process.h"

#include <arpa/inet.h>
#include <csignal>
#include <cstdio>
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

std::uint16_t free_port(int type) {
    const int fd = socket(AF_INET, type, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    close(fd);
    return ntohs(a.sin_port);
}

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
        _exit(127);
    }
    if (err >= 0) close(err);
    close(in[0]);
    close(out[1]);
    stdin_fd = in[1];
    if (!first_input.empty() && write(stdin_fd, first_input.data(), first_input.size()) < 0)
        std::perror("sim input");
    std::string text;
    for (int waited = 0; waited < 5000 && text.find("ready\n") == std::string::npos;) {
        pollfd p{out[0], POLLIN, 0};
        if (poll(&p, 1, 100) <= 0) {
            waited += 100;
            continue;
        }
        char buf[256];
        const ssize_t n = read(out[0], buf, sizeof buf);
        if (n <= 0) break;
        text.append(buf, static_cast<std::size_t>(n));
    }
    close(out[0]);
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
    return text.find("ready\n") != std::string::npos;
}

void SimProcess::command(const std::string& line) {
    const std::string l = line + "\n";
    if (write(stdin_fd, l.data(), l.size()) < 0) std::perror("sim command");
}

void SimProcess::stop() {
    if (pid > 0) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        pid = -1;
    }
    if (stdin_fd >= 0) close(stdin_fd);
    stdin_fd = -1;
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
    for (int k = 3; k <= 15 && rest >> field; ++k) {
        if (k == 14) utime = std::stoull(field);
        if (k == 15) stime = std::stoull(field);
    }
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}
