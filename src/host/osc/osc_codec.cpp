/*
 * Converts between OscMessage and datagrams through liblo; decoding fills fixed-size fields and
 * marks what did not fit, and encoding measures the message before serialising it.
 */
#include "host/osc/osc_codec.h"

#include <lo/lo_lowlevel.h>

#include <cstdio>
#include <cstring>

void osc_decode(const void* data, std::size_t n, OscMessage& m) {
    // Reset first, so every early return leaves a message marked not OSC with no address or
    // arguments.
    m.decode = OSC_NOT_OSC;
    m.address[0] = 0;
    m.argc = 0;
    if (n == 0 || n > OSC_DATAGRAM_MAX) return;
    // liblo reads without writing, through pointers that are not const.
    void* bytes = const_cast<void*>(data);
    const char* path = lo_get_path(bytes, static_cast<ssize_t>(n));
    if (!path || path[0] != '/') return; // a bundle ("#bundle") or no address
    lo_message msg = lo_message_deserialise(bytes, n, nullptr);
    if (!msg) return;
    m.decode = OSC_DECODED;
    std::snprintf(m.address, sizeof m.address, "%s", path);
    const int argc = lo_message_get_argc(msg);
    const char* types = lo_message_get_types(msg);
    lo_arg** argv = lo_message_get_argv(msg);
    // An oversized address or argument list is still kept, truncated to the fixed sizes, but
    // marked too large.
    if (std::strlen(path) >= sizeof m.address || argc > OSC_ARG_MAX) m.decode = OSC_TOO_LARGE;
    for (int k = 0; k < argc && k < OSC_ARG_MAX; ++k) {
        OscArg& a = m.args[m.argc++];
        // Types other than int, float and text keep only their type letter.
        a.type = types[k];
        if (a.type == OSC_INT) a.i = argv[k]->i;
        if (a.type == OSC_FLOAT) a.f = argv[k]->f;
        if (a.type == OSC_TEXT) {
            const char* text = &argv[k]->s;
            if (std::strlen(text) >= sizeof a.s) m.decode = OSC_TOO_LARGE;
            std::snprintf(a.s, sizeof a.s, "%s", text);
        }
    }
    lo_message_free(msg);
}

std::size_t osc_encode(const OscMessage& m, void* buf, std::size_t cap) {
    lo_message msg = lo_message_new();
    if (!msg) return 0;
    for (int k = 0; k < m.argc && k < OSC_ARG_MAX; ++k) {
        const OscArg& a = m.args[k];
        if (a.type == OSC_INT) lo_message_add_int32(msg, a.i);
        if (a.type == OSC_FLOAT) lo_message_add_float(msg, a.f);
        if (a.type == OSC_TEXT) lo_message_add_string(msg, a.s);
    }
    std::size_t n = lo_message_length(msg, m.address);
    // The measured length is checked against cap before serialising, so a message that does not
    // fit writes nothing and yields 0.
    if (n > cap || !lo_message_serialise(msg, m.address, buf, &n)) n = 0;
    lo_message_free(msg);
    return n;
}
