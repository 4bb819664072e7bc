/*
 * Moves a single check among buttons. Each added button is made checkable, and its clicked signal
 * goes through clicked, which moves the check with move_check and then calls the callback;
 * radio_group_select moves the check without the callback. Every button is stored with its
 * connection so detach_all can cut each link. checked_ is a guarded pointer, so it reads null once
 * its button is destroyed.
 */
#include "ui/toolkit/radio_group.h"

RadioGroup::~RadioGroup() {
    detach_all();
}

void RadioGroup::detach_all() {
    // The lambdas capture this, so every connection is cut before the group is emptied or freed;
    // the buttons themselves are left in place.
    for (Member& m : members_)
        QObject::disconnect(m.connection);
    members_.clear();
    checked_ = nullptr;
}

void RadioGroup::add(QAbstractButton* const* members, int count) {
    if (!members || count <= 0) {
        detach_all();
        return;
    }
    for (int i = 0; i < count; ++i) {
        QAbstractButton* b = members[i];
        if (!b) continue;
        b->setCheckable(true);
        Member m;
        m.button = b;
        m.connection = QObject::connect(b, &QAbstractButton::clicked, [this, b] { clicked(b); });
        members_.push_back(m);
    }
}

void RadioGroup::move_check(QAbstractButton* member) {
    if (checked_ && checked_ != member) checked_->setChecked(false);
    member->setChecked(true);
    checked_ = member;
}

void RadioGroup::clicked(QAbstractButton* member) {
    // Qt has already toggled the clicked member; the group decides.
    move_check(member);
    if (cb_) cb_(this, member, user_);
}

RadioGroup* radio_group_create(QAbstractButton* const* members, int count) {
    auto* g = new RadioGroup;
    radio_group_add(g, members, count);
    return g;
}

void radio_group_add(RadioGroup* g, QAbstractButton* const* members, int count) {
    g->add(members, count);
}

void radio_group_delete(RadioGroup* g) {
    delete g;
}

void radio_group_set_cb(RadioGroup* g, RadioGroupCallback cb, void* user) {
    g->cb_ = cb;
    g->user_ = user;
}

void radio_group_select(RadioGroup* g, QAbstractButton* member) {
    if (!member || member == g->checked_) return;
    g->move_check(member);
}

QAbstractButton* radio_group_get_selected(const RadioGroup* g) {
    return g->checked_;
}
