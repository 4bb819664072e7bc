// What the engine's own source files share and nobody else uses.
#pragma once

#include "core/protocol/engine.h"

void engine_store_scene_name(Engine& e, int scene, const char* text, int n);
void engine_store_channel_name(Engine& e, int index, const char* text, int n);

// Text replies (types 57 and 58, NUL-terminated), the Wi-Fi list (type 56
// payload) and the handshake answer.
void on_text_query_reply(Engine& e, const char* text);
void on_text_set_reply(Engine& e, const char* text);
void on_wlan_list(Engine& e, const std::uint8_t* payload, int n);
void on_handshake_reply(Engine& e, std::uint16_t code, std::uint8_t type);
