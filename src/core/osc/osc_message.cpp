/*
 * Fills an OscMessage for a reply. osc_message_begin must come first, because it sets the peer and
 * address and resets the argument count that each add then advances. osc_args_are checks a
 * received message's type tags against a string.
 */
#include "core/osc/osc_message.h"

#include "core/util/utf8.h"

#include <cstring>

namespace {

// utf8_fit gets cap - 1 bytes, so the terminating NUL always has room.
void copy_cut(char* dst, int cap, const char* text) {
    const int len = utf8_fit(text, static_cast<int>(std::strlen(text)), cap - 1);
    std::memcpy(dst, text, static_cast<std::size_t>(len));
    dst[len] = 0;
}

OscArg* next_arg(OscMessage& m) {
    // argc is only post-incremented when a slot is free, so a full message stays at OSC_ARG_MAX
    // and later adds do nothing.
    return m.argc < OSC_ARG_MAX ? &m.args[m.argc++] : nullptr;
}

} // namespace

void osc_message_begin(OscMessage& m, const OscPeer& to, const char* address) {
    m.peer = to;
    m.decode = OSC_DECODED;
    copy_cut(m.address, OSC_ADDRESS_SIZE, address);
    m.argc = 0;
}

void osc_add_int(OscMessage& m, std::int32_t value) {
    if (OscArg* a = next_arg(m)) {
        a->type = OSC_INT;
        a->i = value;
    }
}

void osc_add_float(OscMessage& m, float value) {
    if (OscArg* a = next_arg(m)) {
        a->type = OSC_FLOAT;
        a->f = value;
    }
}

void osc_add_text(OscMessage& m, const char* text) {
    if (OscArg* a = next_arg(m)) {
        a->type = OSC_TEXT;
        copy_cut(a->s, OSC_TEXT_SIZE, text);
    }
}

bool osc_args_are(const OscMessage& m, const char* types) {
    int k = 0;
    for (; types[k]; ++k)
        if (k >= m.argc || m.args[k].type != types[k]) return false;
    return k == m.argc;
}
