// The mix as it was before a scene call, and putting it back; and what a
// scene's stored values would change. Both cover the settings undo covers
// (history_covers): meters, the analyser and commands are left out.
//
//   mix_snapshot_keep(m, store, scene)   just before the call is sent
//   mix_snapshot_restore(m, store)       "undo scene call": writes back only
//                                        the identifiers that differ now
//   mix_snapshot_waiting / _given_up     its progress, until both are 0 or
//                                        the waiting ones are
#pragma once

#include "core/params/param_store.h"

struct MixSnapshot {
    std::uint16_t values[PARAM_COUNT];
    std::uint32_t restored[(PARAM_COUNT + 31) / 32]; // written by the last restore
    int scene;                                       // the call kept for; 0: none
    int restored_count;
};

void mix_snapshot_init(MixSnapshot& m);
void mix_snapshot_keep(MixSnapshot& m, const ParamStore& s, int scene);
// Writes back every covered value that differs from the kept one, as
// changes of this surface that make no undo entry; the snapshot is used up.
// Returns how many were written (0 also when nothing was kept).
int mix_snapshot_restore(MixSnapshot& m, ParamStore& s);
// Of the last restore's writes: still waiting to be acknowledged; given up.
int mix_snapshot_waiting(const MixSnapshot& m, const ParamStore& s);
int mix_snapshot_given_up(const MixSnapshot& m, const ParamStore& s);

// The covered identifiers whose value in values (a scene's, PARAM_COUNT of
// them) differs from the store's, in order; out has room for PARAM_COUNT.
// Returns how many.
int mix_differences(const std::uint16_t* values, const ParamStore& s, ParamId* out);
