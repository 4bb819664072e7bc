/*
 * Carries out a parsed standard-input media command on the mixer. It sets a fault switch, plugs or
 * pulls the disk, toggles Bluetooth pairing or sets silence, and prints one confirming line.
 */
#include "sim/sim_media_command.h"

#include "sim/sim_media.h"

#include <cstdio>

void sim_media_command(SimMixer& m, const SimCommand& c, std::uint32_t now, SimSendFn everyone,
                       void* user) {
    // Without a fitted module nothing is changed, including the fault switches.
    if (!m.media.fitted) {
        std::printf("error: no media module (start with --media, --usb or --usb-files)\n");
        return;
    }
    if (c.kind == SIM_CMD_MEDIA_FAULT) {
        // The fault switch index and level come from the parsed command as they are.
        m.media.faults.values[c.index] = static_cast<int>(c.level);
        std::printf("media-fault %s %ld\n", SIM_MEDIA_FAULTS[c.index].name, c.level);
        return;
    }
    switch (c.media) {
    case SIM_MEDIA_PLUG:
    case SIM_MEDIA_PULL:
        sim_media_plug(m, c.media == SIM_MEDIA_PLUG, now, everyone, user);
        std::printf("media %s\n", c.media == SIM_MEDIA_PLUG ? "plug" : "pull");
        break;
    case SIM_MEDIA_BT_PAIR:
        // The printed state is the new one that the toggle returns.
        std::printf("media bt-pair %s\n", sim_media_bt_pair(m, now, everyone, user) ? "on" : "off");
        break;
    case SIM_MEDIA_SILENT:
        sim_media_silence(m, c.seconds, now);
        std::printf("media silent %d\n", c.seconds);
        break;
    }
}
