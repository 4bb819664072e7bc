// Scenes through the control port: the same calls, saves, renames and files
// as the scene page, each answered to its sender on its own address with the
// scene and the text the surface showed ("CALL SUCCESS!", "WRONG SCENE
// FILE!", ...) once it has finished; a rename with the name as stored. One
// call or save and one file transfer at a time.
//   undo-call          the mix as it was before the last call, written back:
//                      answered with how many values were written and the
//                      text ("SCENE CALL UNDONE!", "UNDO SCENE CALL FAIL!")
//   compare N          answered with N and how many settings a call of N
//                      would change, then the list on
//                      /vorne32/scene/compare/list as (identifier, words)
//                      pairs ("CH3 fader -10.0dB -> -4.5dB"); nothing is
//                      sent to the mixer. A failed read is refused.
#pragma once

#include "core/osc/osc_address.h"
#include "core/osc/osc_message.h"

using OscSceneReply = void (*)(void* user, const OscMessage& reply);

// Null when it started (or was answered at once), else why not.
const char* osc_start_scene(OscSceneAction action, int scene, const char* text, const OscPeer& peer,
                            OscSceneReply reply, void* user);
