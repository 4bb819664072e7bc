// The sub-pages of the system page, each built once into the page's stack.
// Every builder fills its part of the page's parts; back is called by the
// sub-page's back or close button.
#pragma once

#include "ui/settings/sys_page.h"

class QBoxLayout;

using SysBack = void (*)();

// A sub-page's header: a back button and a title, or (empty title) only a
// close button. label, when given, receives the title's label.
QBoxLayout* sys_subpage_header(QWidget* sub, const char* title, SysBack back,
                               QAbstractButton** button, QLabel** label = nullptr);

QWidget* sys_language_build(QWidget* parent, SysPageParts& parts, SysBack back);
// Shown again: the stored language's button checked, no notice.
void sys_language_show(SysPageParts& parts);

QWidget* sys_version_build(QWidget* parent, SysPageParts& parts, SysBack back);

// LOCK: the password dialog and the lock dialog.
QWidget* sys_lock_build(QWidget* parent, SysPageParts& parts, SysBack back);
