// The member buttons of the DCA page: one per visible input, effect channel
// and bus of the banks, a row per bank, each in its channel's colour and
// checked while the channel belongs to the DCA being edited. A button sets
// or clears the channel's bit in the member word the store holds at that
// moment, so a bit another surface set in the same word stays; the buttons
// are then drawn again from the store.
#pragma once

#include <cstdint>

class QAbstractButton;
class QWidget;
struct DcaMembers;

DcaMembers* dca_members_create(QWidget* parent);
QWidget* dca_members_widget(const DcaMembers* m);
// Shows the membership of DCA dca from now on.
void dca_members_bind(DcaMembers* m, unsigned dca);
// Checks, colours from the store.
void dca_members_redraw(DcaMembers* m);
// Every button takes its channel's current name; one channel (by code) its
// new name, an empty text its default label.
void dca_members_name_all(DcaMembers* m);
void dca_members_rename(DcaMembers* m, unsigned code, const char* text);
// The button of a channel code, or null when no button shows it.
QAbstractButton* dca_members_button(const DcaMembers* m, unsigned code);
