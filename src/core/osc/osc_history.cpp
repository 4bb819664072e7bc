/*
 * Answers the undo, redo and link requests of the control port. Each handler checks the message's
 * arguments and acts on the server's parameter store and history. It then replies on the request's
 * address through the server's send hook, or refuses with a reason. Long identifier lists go out
 * through osc_send_id_list, which reuses one scratch message for every chunk.
 */
#include "core/osc/osc_history.h"

#include "core/history/change_words.h"
#include "core/history/undo_apply.h"
#include "core/osc/osc_server.h"

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

void send(OscServer& server) {
    // Without a send hook the reply is built but dropped.
    if (server.hooks.send) server.hooks.send(server.hooks.user, server.out);
}

// An adapter matching OscIdWords: user is the server, whose store and channel names describe each
// given-up value.
void lost_words(const void* user, ParamId id, char* out, std::size_t cap) {
    const OscServer& server = *static_cast<const OscServer*>(user);
    change_words_lost(*server.store, id, out, cap, &server.engine->channel_names);
}

void health(OscServer& server, const OscMessage& m) {
    if (!osc_args_are(m, "")) return osc_refuse(server, m, "wants no argument");
    const ParamStore& s = *server.store;
    osc_message_begin(server.out, m.peer, m.address);
    osc_add_int(server.out, param_pending_count(s));
    osc_add_int(server.out, param_given_up_count(s));
    // The counts go out first, then the given-up list on its own address, so a peer gets the
    // counts even when no list message follows.
    send(server);
    // Every identifier could be given up, so the buffer holds PARAM_COUNT entries; it lives on the
    // heap rather than the stack.
    auto ids = std::make_unique<ParamId[]>(PARAM_COUNT);
    int n = 0;
    for (unsigned id = 0; id < PARAM_COUNT; ++id)
        if (param_given_up(s, id)) ids[n++] = static_cast<ParamId>(id);
    osc_send_id_list(
        server.out, m.peer, "/vorne32/link/lost", ids.get(), n, lost_words, &server,
        [](void* u, const OscMessage&) { send(*static_cast<OscServer*>(u)); }, &server);
}

void send_again(OscServer& server, const OscMessage& m) {
    ParamStore& s = *server.store;
    const bool all = osc_args_are(m, "s") && std::strcmp(m.args[0].s, "all") == 0;
    if (!all && !osc_args_are(m, "i"))
        return osc_refuse(server, m, "wants \"all\" or an identifier");
    if (!server.engine->link_online) return osc_refuse(server, m, "no mixer: nothing queued");
    int n = 0;
    if (all) {
        for (unsigned id = 0; id < PARAM_COUNT; ++id)
            n += param_send_again(s, id) ? 1 : 0;
    } else if (m.args[0].i < 0 || !param_send_again(s, static_cast<unsigned>(m.args[0].i))) {
        return osc_refuse(server, m, "not a given-up identifier");
    } else {
        n = 1;
    }
    osc_message_begin(server.out, m.peer, m.address);
    osc_add_int(server.out, n);
    send(server);
}

} // namespace

void osc_undo(OscServer& server, const OscMessage& m, bool redo) {
    const bool force = osc_args_are(m, "s") && std::strcmp(m.args[0].s, "force") == 0;
    if (!force && !osc_args_are(m, "")) return osc_refuse(server, m, "wants nothing, or \"force\"");
    ParamStore& s = *server.store;
    if (!s.history) return osc_refuse(server, m, "no history kept");
    UndoHistory& h = *s.history;
    if (redo ? !history_can_redo(h) : !history_can_undo(h))
        return osc_refuse(server, m, redo ? "nothing to redo" : "nothing to undo");
    // The entry's words are taken before the undo or redo runs, so the reply and the
    // changed-elsewhere reason name the entry this call acts on.
    char words[192];
    history_entry_text(h, s, redo ? history_redo_target(h) : history_undo_target(h), words,
                       sizeof words, &server.engine->channel_names);
    const bool online = server.engine->link_online;
    switch (redo ? history_redo(h, s, online, force) : history_undo(h, s, online, force)) {
    case UNDO_DONE:
        osc_message_begin(server.out, m.peer, m.address);
        osc_add_text(server.out, "done");
        osc_add_text(server.out, words);
        return send(server);
    case UNDO_OFFLINE:
        return osc_refuse(server, m, "no mixer: nothing queued");
    case UNDO_CHANGED_ELSEWHERE: {
        char why[OSC_TEXT_SIZE];
        std::snprintf(why, sizeof why, "changed elsewhere since: %s (\"force\" %s anyway)", words,
                      redo ? "redoes" : "undoes");
        return osc_refuse(server, m, why);
    }
    case UNDO_NOTHING:
        return osc_refuse(server, m, redo ? "nothing to redo" : "nothing to undo");
    }
}

void osc_link(OscServer& server, const OscMessage& m, OscLinkAction action) {
    if (action == OSC_LINK_HEALTH)
        health(server, m);
    else
        send_again(server, m);
}

void osc_send_id_list(OscMessage& scratch, const OscPeer& peer, const char* address,
                      const ParamId* ids, int n, OscIdWords words, const void* words_user,
                      OscSendMessage send_message, void* send_user) {
    char text[OSC_TEXT_SIZE];
    // The list goes out in chunks of OSC_LIST_PAIRS: 40 identifiers go out as 16, 16 and 8 pairs
    // in three messages. No message goes out when n is 0.
    for (int first = 0; first < n; first += OSC_LIST_PAIRS) {
        osc_message_begin(scratch, peer, address);
        for (int k = first; k < n && k < first + OSC_LIST_PAIRS; ++k) {
            words(words_user, ids[k], text, sizeof text);
            osc_add_int(scratch, ids[k]);
            osc_add_text(scratch, text);
        }
        // scratch is begun again for the next chunk, so send_message must be done with it before
        // it returns.
        send_message(send_user, scratch);
    }
}
