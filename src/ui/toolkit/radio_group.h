// One of many buttons checked: clicking a member checks it and unchecks the
// previous one, then calls the group's callback (also when the checked
// member is clicked again).
#pragma once

#include <QAbstractButton>
#include <QMetaObject>
#include <QPointer>

#include <vector>

class RadioGroup;
using RadioGroupCallback = void (*)(RadioGroup* group, QAbstractButton* member);

class RadioGroup {
  public:
    RadioGroup() = default;
    RadioGroup(const RadioGroup&) = delete;
    RadioGroup& operator=(const RadioGroup&) = delete;
    ~RadioGroup();

    // Adds members, skipping null entries; with no members given it detaches
    // every member and empties the group instead.
    void add(QAbstractButton* const* members, int count);
    void set_callback(RadioGroupCallback cb) { cb_ = cb; }
    void set_user_data(void* p) { user_ = p; }
    void* user_data() const { return user_; }
    // Makes member the checked one without calling the callback.
    void select(QAbstractButton* member);
    QAbstractButton* selected() const { return checked_; }
    int count() const { return static_cast<int>(members_.size()); }

  private:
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

RadioGroup* radio_group_create(QAbstractButton* const* members, int count);
void radio_group_add(RadioGroup* g, QAbstractButton* const* members, int count);
void radio_group_delete(RadioGroup* g);
inline void radio_group_set_cb(RadioGroup* g, RadioGroupCallback cb) {
    g->set_callback(cb);
}
inline void radio_group_set_user_data(RadioGroup* g, void* p) {
    g->set_user_data(p);
}
inline void* radio_group_get_user_data(RadioGroup* g) {
    return g->user_data();
}
inline void radio_group_select(RadioGroup* g, QAbstractButton* m) {
    g->select(m);
}
inline QAbstractButton* radio_group_get_selected(RadioGroup* g) {
    return g->selected();
}
