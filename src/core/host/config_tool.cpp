/*
 * Shows or patches the configuration block of the executable named by the first argument.
 * config_tool_run opens the path as a regular file. run_on maps it read-only, finds the block,
 * copies it out and unmaps it. It then either prints the copy, or applies the option pairs to it
 * and writes those 80 bytes back at the same offset through a second descriptor opened for
 * writing. A refused option stops before anything is written, so the file changes only when every
 * option is accepted.
 */
#include "core/host/config_tool.h"

#include "core/host/config_block.h"
#include "core/host/config_block_find.h"
#include "core/host/host_settings.h"
#include "core/link/serial_rate.h"
#include "core/util/regular_file.h"
#include "core/version.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void usage(std::FILE* out) {
    std::fputs("usage: vorne32-cfg FILE [options]\n"
               "  --link N        link mode: 1 serial, 2 UDP, 3 TCP, 4 none\n"
               "  --serial PATH   serial device path, at most 11 characters\n"
               "  --rate N        serial rate in bit/s\n"
               "  --heartbeat 0|1 supervision sends heartbeat and status requests\n"
               "  --analyser 0|1  analyser buttons and feed in the channel editors\n"
               "  --post-fader 0|1 bus meters combined with the bus level\n"
               "  --factory 0|1   start in factory mode\n"
               "With no option the block is printed. vorne32-cfg --help shows this,\n"
               "vorne32-cfg --version the version.\n",
               out);
}

// The serial name field of a file may lack its NUL: it is printed only up
// to the field's end.
void print_block(std::FILE* out, const ConfigBlock& b) {
    const int name_len = static_cast<int>(strnlen(b.serial_name, sizeof b.serial_name));
    // The factory column is 1 when the first eight bytes hold the factory word, whatever the rest
    // of the marker holds.
    std::fprintf(out,
                 "factory=%d link=%d serial=%.*s rate=%u heartbeat=%u analyser=%u "
                 "post-fader=%u\n",
                 config_block_is_factory(b) ? 1 : 0, b.link_mode, name_len, b.serial_name,
                 b.serial_rate, b.heartbeat_enabled, b.analyser_enabled, b.post_fader_meters);
}

// Only the exact strings "0" and "1" pass, so "01" or "true" are refused, and a refused value
// leaves out untouched.
bool flag_value(const char* text, std::uint8_t* out) {
    if (std::strcmp(text, "0") != 0 && std::strcmp(text, "1") != 0) return false;
    *out = text[0] == '1';
    return true;
}

// Applies one option to the block; false when its value is refused.
bool apply(ConfigBlock& b, const char* opt, const char* v, bool* known) {
    *known = true;
    if (std::strcmp(opt, "--link") == 0) {
        // The mode is stored before its check, but a refused value never reaches the file:
        // apply_all then stops, and run_on writes nothing.
        const long mode = option_number(v);
        b.link_mode = static_cast<std::int32_t>(mode);
        return mode >= 1 && mode <= 4;
    }
    if (std::strcmp(opt, "--serial") == 0) {
        const std::size_t n = std::strlen(v);
        // The field must keep its NUL, so at most 11 characters fit; "/dev/ttyUSB0" has 12 and is
        // refused.
        if (n >= CONFIG_SERIAL_NAME_SIZE) return false;
        // Clearing first drops the tail of a longer earlier name, so no stray bytes follow the
        // NUL.
        std::memset(b.serial_name, 0, sizeof b.serial_name);
        std::memcpy(b.serial_name, v, n);
        return true;
    }
    if (std::strcmp(opt, "--rate") == 0) {
        const long rate = option_number(v);
        b.serial_rate = static_cast<std::uint32_t>(rate);
        // The same serial_rate_supported check decides the program's own -rate option.
        return serial_rate_supported(rate);
    }
    if (std::strcmp(opt, "--heartbeat") == 0) return flag_value(v, &b.heartbeat_enabled);
    if (std::strcmp(opt, "--analyser") == 0) return flag_value(v, &b.analyser_enabled);
    if (std::strcmp(opt, "--post-fader") == 0) return flag_value(v, &b.post_fader_meters);
    if (std::strcmp(opt, "--factory") == 0) {
        std::uint8_t on = 0;
        if (!flag_value(v, &on)) return false;
        // Only the first eight bytes change and the marker's tail stays, so config_block_find
        // still finds the block in either mode. Turning factory mode off puts back the marker's
        // own head.
        std::memcpy(b.marker, on ? CONFIG_FACTORY_WORD : CONFIG_MARKER, sizeof CONFIG_FACTORY_WORD);
        return true;
    }
    *known = false;
    return false;
}

// Reads the options into the block; 0, or the exit status of a refusal.
int apply_all(ConfigBlock& b, int argc, const char* const* argv, std::FILE* err) {
    // Options come as pairs from argv[2] on and are applied in order, so a repeated option keeps
    // its last accepted value.
    for (int i = 2; i < argc; i += 2) {
        const char* opt = argv[i];
        if (i + 1 >= argc) {
            std::fprintf(err, "missing value for %s\n", opt);
            return 2;
        }
        const char* v = argv[i + 1];
        bool known = false;
        if (apply(b, opt, v, &known)) continue;
        // known tells an unknown option, which also shows the usage, from a known option with a
        // refused value.
        if (!known) {
            std::fprintf(err, "unknown option %s\n", opt);
            usage(err);
        } else {
            std::fprintf(err, "bad value for %s: %s\n", opt, v);
            if (std::strcmp(opt, "--rate") == 0) {
                std::fputs("supported rates: ", err);
                serial_rates_print(err);
                std::fputc('\n', err);
            }
        }
        return 2;
    }
    return 0;
}

// Patches the block in place; errno tells why when it fails.
bool write_block(const char* path, long at, const ConfigBlock& b) {
    int fd;
    // The file is opened again by path for writing, following links as the read did.
    if (file_open_regular(path, O_WRONLY, FILE_FOLLOW_LINKS, &fd) != FILE_OK) return false;
    // A short write counts as a failure, and fsync makes the 80 bytes reach the disk before
    // success is reported.
    const bool ok =
        pwrite(fd, &b, sizeof b, at) == static_cast<ssize_t>(sizeof b) && fsync(fd) == 0;
    close(fd);
    return ok;
}

// Finds the block in the open file, then prints or patches it.
int run_on(int fd, const char* path, int argc, const char* const* argv, std::FILE* out,
           std::FILE* err) {
    struct stat st;
    if (fstat(fd, &st) != 0) {
        std::fprintf(err, "cannot read %s: %s\n", path, std::strerror(errno));
        return 2;
    }
    const std::size_t size = static_cast<std::size_t>(st.st_size);
    // mmap refuses a zero length, so an empty file is not mapped: image stays null, and the file
    // is reported as having no unique block, status 1.
    void* image = size > 0 ? mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0) : nullptr;
    if (image == MAP_FAILED) {
        std::fprintf(err, "cannot read %s: %s\n", path, std::strerror(errno));
        return 2;
    }
    const auto* bytes = static_cast<const std::uint8_t*>(image);
    const long at = image ? config_block_find(bytes, size) : -1;
    ConfigBlock b;
    // The block is copied out before munmap so that b stays valid after the mapping is gone.
    if (at >= 0) std::memcpy(&b, bytes + at, sizeof b);
    if (image) munmap(image, size);
    if (at < 0) {
        std::fprintf(err, "no unique configuration block in %s\n", path);
        return 1;
    }
    // Any argument after the path means options; with the path alone the block is only printed.
    if (argc > 2) {
        if (const int refused = apply_all(b, argc, argv, err)) return refused;
        if (!write_block(path, at, b)) {
            std::fprintf(err, "cannot write %s: %s\n", path, std::strerror(errno));
            return 1;
        }
    }
    // After a patch this prints the values just written.
    print_block(out, b);
    return 0;
}

} // namespace

int config_tool_run(int argc, const char* const* argv, std::FILE* out, std::FILE* err) {
    // --version and --help count only as the first argument; after a path they are unknown
    // options.
    if (argc >= 2 && std::strcmp(argv[1], "--version") == 0) {
        std::fprintf(out, "vorne32-cfg %s\n", VORNE32_VERSION);
        return 0;
    }
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0) {
        // With no arguments the usage goes to err with status 2; --help prints it on out with
        // status 0.
        usage(argc < 2 ? err : out);
        return argc < 2 ? 2 : 0;
    }
    const char* path = argv[1];
    int fd;
    // A link to the program is followed: that is how programs are installed.
    const FileStatus st = file_open_regular(path, O_RDONLY, FILE_FOLLOW_LINKS, &fd);
    if (st == FILE_NOT_REGULAR) {
        std::fprintf(err, "%s is not a regular file\n", path);
        return 2;
    }
    if (st != FILE_OK) {
        std::fprintf(err, "cannot read %s: %s\n", path, std::strerror(errno));
        return 2;
    }
    // The read descriptor stays open through run_on, including while the write descriptor is in
    // use, and is closed whatever the result.
    const int code = run_on(fd, path, argc, argv, out, err);
    close(fd);
    return code;
}
