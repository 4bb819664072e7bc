// vorne32-cfg: shows or patches the configuration block inside a built
// vorne32 executable, so that a deployment can change the link, the serial
// port and the switches without rebuilding.
#include "core/host/config_block.h"
#include "core/host/config_block_find.h"
#include "core/host/host_settings.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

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
               "With no option the block is printed.\n",
               out);
}

void print_block(const ConfigBlock& b) {
    std::printf("factory=%d link=%d serial=%s rate=%u heartbeat=%u analyser=%u post-fader=%u\n",
                config_block_is_factory(b) ? 1 : 0, b.link_mode, b.serial_name, b.serial_rate,
                b.heartbeat_enabled, b.analyser_enabled, b.post_fader_meters);
}

bool flag_value(const char* text, std::uint8_t* out) {
    if (std::strcmp(text, "0") != 0 && std::strcmp(text, "1") != 0) return false;
    *out = text[0] == '1';
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0) {
        usage(argc < 2 ? stderr : stdout);
        return argc < 2 ? 2 : 0;
    }
    const char* path = argv[1];
    std::vector<std::uint8_t> image;
    {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "cannot read %s\n", path);
            return 1;
        }
        image.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const long at = config_block_find(image.data(), image.size());
    if (at < 0) {
        std::fprintf(stderr, "no unique configuration block in %s\n", path);
        return 1;
    }
    ConfigBlock b;
    std::memcpy(&b, image.data() + at, sizeof b);
    if (argc == 2) {
        print_block(b);
        return 0;
    }
    for (int i = 2; i < argc; i += 2) {
        const std::string opt = argv[i];
        if (i + 1 >= argc) {
            std::fprintf(stderr, "missing value for %s\n", opt.c_str());
            return 2;
        }
        const char* v = argv[i + 1];
        bool ok = true;
        if (opt == "--link") {
            const long mode = option_number(v);
            ok = mode >= 1 && mode <= 4;
            b.link_mode = static_cast<std::int32_t>(mode);
        } else if (opt == "--serial") {
            ok = std::strlen(v) < CONFIG_SERIAL_NAME_SIZE;
            if (ok) {
                std::memset(b.serial_name, 0, sizeof b.serial_name);
                std::memcpy(b.serial_name, v, std::strlen(v));
            }
        } else if (opt == "--rate") {
            const long rate = option_number(v);
            ok = rate > 0 && rate <= 0x7FFFFFFF;
            b.serial_rate = static_cast<std::uint32_t>(rate);
        } else if (opt == "--heartbeat") {
            ok = flag_value(v, &b.heartbeat_enabled);
        } else if (opt == "--analyser") {
            ok = flag_value(v, &b.analyser_enabled);
        } else if (opt == "--post-fader") {
            ok = flag_value(v, &b.post_fader_meters);
        } else if (opt == "--factory") {
            std::uint8_t on = 0;
            ok = flag_value(v, &on);
            if (ok)
                std::memcpy(b.marker, on ? CONFIG_FACTORY_WORD : CONFIG_MARKER,
                            sizeof CONFIG_FACTORY_WORD);
        } else {
            std::fprintf(stderr, "unknown option %s\n", opt.c_str());
            usage(stderr);
            return 2;
        }
        if (!ok) {
            std::fprintf(stderr, "bad value for %s: %s\n", opt.c_str(), v);
            return 2;
        }
    }
    std::memcpy(image.data() + at, &b, sizeof b);
    std::fstream out(path, std::ios::in | std::ios::out | std::ios::binary);
    out.seekp(at);
    out.write(reinterpret_cast<const char*>(&b), sizeof b);
    if (!out.flush()) {
        std::fprintf(stderr, "cannot write %s\n", path);
        return 1;
    }
    print_block(b);
    return 0;
}
