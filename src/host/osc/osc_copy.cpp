/*
 * Keeps one pending copy request in g: osc_start_copy records the peer and reply, registers
 * outcome_known and starts the copy. The answer goes out at once when the copy does not run, else
 * when the outcome callback reports.
 */
#include "host/osc/osc_copy.h"

#include "core/params/channel_code.h"
#include "ui/editors/quick_copy.h"

namespace {

struct Pending {
    bool waiting = false;
    ChannelType type = CH_INPUT;
    OscPeer peer{};
    OscCopyReply reply = nullptr;
    void* user = nullptr;
} g;

const char* outcome_word(CopyOutcome o) {
    switch (o) {
    case COPY_FINISHED:
        return "done";
    case COPY_UNFINISHED:
        return "unfinished";
    case COPY_BUSY:
        return "busy";
    case COPY_OFFLINE:
        return "offline";
    default:
        return "nothing";
    }
}

void answer(CopyOutcome o) {
    OscMessage m;
    osc_message_begin(m, g.peer, OSC_COPY_ADDRESS);
    osc_add_text(m, outcome_word(o));
    if (o == COPY_UNFINISHED) {
        const CopyFailures& f = last_copy_failures();
        for (unsigned index : f.targets)
            osc_add_int(m, static_cast<std::int32_t>(channel_code(g.type, index)));
        if (f.groups) osc_add_text(m, "groups");
    }
    // Cleared before the reply, so a later outcome for the same copy sends nothing more.
    g.waiting = false;
    if (g.reply) g.reply(g.user, m);
}

void outcome_known(CopyOutcome o, void*) {
    if (g.waiting) answer(o);
}

} // namespace

const char* osc_start_copy(ChannelType type, unsigned source, const unsigned* targets, int count,
                           const OscPeer& peer, OscCopyReply reply, void* user) {
    if (type != CH_INPUT && type != CH_EFFECT && type != CH_BUS) return "this family has no copy";
    // A finished copy that is still marked waiting does not block a new one; g is then
    // overwritten.
    if (g.waiting && last_copy_outcome() == COPY_RUNNING) return "a copy is running";
    g = {true, type, peer, reply, user};
    set_copy_outcome_cb(outcome_known, nullptr);
    const CopyOutcome o = copy_channels_watched(type, source, targets, count);
    // g.waiting is checked because the callback may already have answered during the call.
    if (o != COPY_RUNNING && g.waiting) answer(o);
    return nullptr;
}
