// The gate's envelope graph: level over time, rising from the bottom left
// to the threshold during the attack (drawn at ten times its time), holding
// there, and falling back to the bottom during the decay, with circles "D"
// and "T" on the two corners at the threshold. It has no pointer input: the
// gate's editors set its values from the parameters.
#pragma once

#include "ui/dyn/dyn_graph.h"

#include <cstdint>

// Created and driven through the gate_graph_ functions below.
class GateGraph : public DynGraph {
  public:
    GateGraph(QWidget* parent, std::span<const DynAxisEntry> xs, std::span<const DynAxisEntry> ys);

  private:
    friend void gate_graph_set_enabled(GateGraph*, bool);
    friend void gate_graph_set_compact(GateGraph*, bool);
    friend void gate_graph_set_colour(GateGraph*, std::uint16_t);
    friend void gate_graph_set_radius(GateGraph*, int);
    friend void gate_graph_set_threshold(GateGraph*, double);
    friend void gate_graph_set_attack(GateGraph*, double);
    friend void gate_graph_set_hold(GateGraph*, double);
    friend void gate_graph_set_decay(GateGraph*, double);
    friend float gate_graph_get_threshold(const GateGraph*);
    friend int gate_graph_get_attack(const GateGraph*);
    friend int gate_graph_get_hold(const GateGraph*);
    friend int gate_graph_get_decay(const GateGraph*);

    void place_points() override;

    DynGateValues values_{-40, 80, 1000, 1500};
};

// A null table selects the default one (levels -80 to 0 dB up the side,
// times 0 to 5000 along the bottom). A given table is taken as it is: one
// of fewer than two entries, or with equal ends, leaves the graph without a
// plot. Created 320 x 240 pixels, in colour, curve green, radius 3.
GateGraph* gate_graph_create(QWidget* parent, const DynAxisEntry* x_table = nullptr,
                             int x_count = 0, const DynAxisEntry* y_table = nullptr,
                             int y_count = 0);
// In colour while the gate is on, grey with a fainter fill while it is off.
void gate_graph_set_enabled(GateGraph* g, bool on);
// The compact form: no labels, no circles, no margins.
void gate_graph_set_compact(GateGraph* g, bool on);
void gate_graph_set_colour(GateGraph* g, std::uint16_t rgb565);
// Corner radius of the black background.
void gate_graph_set_radius(GateGraph* g, int radius);
// Threshold in dB (default -40), attack, hold and decay in the units of the
// time axis (defaults 80, 1000 and 1500). Values that are not finite
// numbers are ignored.
void gate_graph_set_threshold(GateGraph* g, double db);
void gate_graph_set_attack(GateGraph* g, double attack);
void gate_graph_set_hold(GateGraph* g, double hold);
void gate_graph_set_decay(GateGraph* g, double decay);
float gate_graph_get_threshold(const GateGraph* g);
// Rounded to the nearest integer.
int gate_graph_get_attack(const GateGraph* g);
int gate_graph_get_hold(const GateGraph* g);
int gate_graph_get_decay(const GateGraph* g);
