#include "sim_process.h"

#include <arpa/inet.h>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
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
    pid = fork();
    if (pid == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        close(in[1]);
        close(out[0]);
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    stdin_fd = in[1];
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
