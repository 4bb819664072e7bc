// One of many buttons checked: clicking a member checks it and unchecks the
// previous one, then calls the group's callback (also when the checked
// member is clicked again).
#pragma once

#include <QAbstractButton>
#include <QMetaObject>
#include <QPointer>

#include <vector>

class RadioGroup;
using RadioGroupCallback = void (*)(RadioGroup* group, QAbstractButton* member, void* user);

class RadioGroup {
  public:
    RadioGroup() = default;
    RadioGroup(const RadioGroup&) = delete;
    RadioGroup& operator=(const RadioGroup&) = delete;
    ~RadioGroup();

    int count() const { return static_cast<int>(members_.size()); }

  private:
    friend void radio_group_add(RadioGroup*, QAbstractButton* const*, int);
    friend void radio_group_set_cb(RadioGroup*, RadioGroupCallback, void*);
    friend void radio_group_select(RadioGroup*, QAbstractButton*);
    friend QAbstractButton* radio_group_get_selected(const RadioGroup*);

    void add(QAbstractButton* const* members, int count);
    void clicked(QAbstractButton* member);
    void move_check(QAbstractButton* member);
    void detach_all();

    struct Member {
        QPointer<QAbstractButton> button;
        QMetaObject::Connection connection;
    };
    std::vector<Member> members_;
    QPointer<QAbstractButton> checked_;
    RadioGroupCallback cb_ = nullptr;
    void* user_ = nullptr;
};

// A group over count buttons; null entries are skipped.
RadioGroup* radio_group_create(QAbstractButton* const* members, int count);
// Adds members, skipping null entries; with no members given it detaches
// every member and empties the group instead.
void radio_group_add(RadioGroup* g, QAbstractButton* const* members, int count);
// Detaches the members (which stay) and frees the group.
void radio_group_delete(RadioGroup* g);
void radio_group_set_cb(RadioGroup* g, RadioGroupCallback cb, void* user);
// Makes member the checked one without calling the callback.
void radio_group_select(RadioGroup* g, QAbstractButton* member);
QAbstractButton* radio_group_get_selected(const RadioGroup* g);
