// Undo, redo and the link's health through the control port.
//   /vorne32/undo [force], /vorne32/redo [force]
//                      answered on the address with "done" and the entry in
//                      words; refused with "nothing to undo" ("redo"), "no
//                      mixer: nothing queued", or "changed elsewhere since"
//                      and the entry when another surface or the device
//                      moved one of its values since (force writes anyway)
//   /vorne32/link/health
//                      writes waiting and writes given up, then the given-up
//                      values on /vorne32/link/lost: (identifier, words)
//                      pairs, the words naming the setting, the value the
//                      surface wanted and the one the mixer holds ("?" until
//                      it reported one)
//   /vorne32/link/send-again all|ID
//                      writes given-up values again; answered with how many
// Lists go out OSC_LIST_PAIRS pairs to a message.
#pragma once

#include "core/osc/osc_address.h"
#include "core/osc/osc_message.h"

#include <cstddef>

struct OscServer;

inline constexpr int OSC_LIST_PAIRS = 16;

void osc_undo(OscServer& server, const OscMessage& m, bool redo);
void osc_link(OscServer& server, const OscMessage& m, OscLinkAction action);

// (identifier, words) pairs to peer on address, OSC_LIST_PAIRS to a message.
using OscIdWords = void (*)(const void* user, ParamId id, char* out, std::size_t cap);
using OscSendMessage = void (*)(void* user, const OscMessage& m);
void osc_send_id_list(OscMessage& scratch, const OscPeer& peer, const char* address,
                      const ParamId* ids, int n, OscIdWords words, const void* words_user,
                      OscSendMessage send, void* send_user);
