// The addresses of the control port and what each one names:
//   /vorne32/param/id/N          identifier N (0 to 5862)
//   /vorne32/ch/FAMILY/N/ROLE    a channel's setting by meaning: FAMILY is
//                                in (1-34), fx (1-4), bus (1-14), main
//                                (1 left, 2 right) or dca (1-8); ROLE a word
//                                of slot_role_name.h
//   /vorne32/position/N          identifier N by its control's position
//   /vorne32/page, /vorne32/subscribe, /vorne32/status
//   /vorne32/copy                every setting of one channel onto another
//   /vorne32/scene/ACTION        call, save, rename, export, import, current,
//                                undo-call, compare
//   /vorne32/undo, /vorne32/redo this surface's changes taken back, again
//   /vorne32/link/ACTION         health, send-again
//   /vorne32/media/ACTION        source, play, pause, stop, next, previous,
//                                file, record, status
#pragma once

#include "core/params/channel_code.h"
#include "core/params/param_id.h"

enum OscRouteKind {
    OSC_ROUTE_NONE, // refused: see the reason
    OSC_ROUTE_VALUE,
    OSC_ROUTE_POSITION,
    OSC_ROUTE_PAGE,
    OSC_ROUTE_SUBSCRIBE,
    OSC_ROUTE_STATUS,
    OSC_ROUTE_COPY,
    OSC_ROUTE_SCENE,
    OSC_ROUTE_MEDIA,
    OSC_ROUTE_UNDO,
    OSC_ROUTE_REDO,
    OSC_ROUTE_LINK,
};

enum OscSceneAction {
    OSC_SCENE_CALL,
    OSC_SCENE_SAVE,
    OSC_SCENE_RENAME,
    OSC_SCENE_EXPORT,
    OSC_SCENE_IMPORT,
    OSC_SCENE_CURRENT,
    OSC_SCENE_UNDO_CALL,
    OSC_SCENE_COMPARE,
};

enum OscLinkAction {
    OSC_LINK_HEALTH,
    OSC_LINK_SEND_AGAIN,
};

enum OscMediaAction {
    OSC_MEDIA_SOURCE,
    OSC_MEDIA_PLAY,
    OSC_MEDIA_PAUSE,
    OSC_MEDIA_STOP,
    OSC_MEDIA_NEXT,
    OSC_MEDIA_PREVIOUS,
    OSC_MEDIA_FILE,
    OSC_MEDIA_RECORD,
    OSC_MEDIA_STATUS,
};

struct OscRoute {
    OscRouteKind kind = OSC_ROUTE_NONE;
    ParamId id = 0;                           // value and position routes
    OscSceneAction scene = OSC_SCENE_CURRENT; // scene route
    OscMediaAction media = OSC_MEDIA_STATUS;  // media route
    OscLinkAction link = OSC_LINK_HEALTH;     // link route
    const char* refusal = "";                 // why an address names nothing
};

OscRoute osc_route(const char* address);

// Channel number n (1-based) of a family word (in, fx, bus, main, dca);
// false for an unknown word or a number out of range.
bool osc_channel(const char* family, std::int32_t n, ChannelRef* out);
