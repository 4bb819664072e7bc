// How the store and the protocol engine reach the interface, written once
// for the program and for the tests that build the interface:
//   interface_wire_store(store)    what the store shows goes to the page on
//                                  screen and to the global bar; the
//                                  store's changes are kept for undo
//   interface_wire_engine(engine)  what the engine tells (names, link state,
//                                  messages, a foreign device) reaches the
//                                  pages; the host adds its own hooks (the
//                                  main loop's wake-up) afterwards
// Both also make the object the one every page reads (ui_context).
#pragma once

struct Engine;
struct ParamStore;

void interface_wire_store(ParamStore& store);
void interface_wire_engine(Engine& engine);
