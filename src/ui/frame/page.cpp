/*
 * Keeps a registry of page descriptors indexed by id, and lets frames switch pages in their areas.
 * A PageArea builds a PageFrame for a listed id the first time it is shown, stacks it in the same
 * grid cell as the others, and keeps one of them current and visible. Switching calls the old
 * page's on_hide and hides it, shows the new page, then calls on_show and on_arg; showing the
 * current page again calls only on_arg. PageFrame::show_in_area and PageFrame::current reach an
 * area by index and report its current page object.
 */
#include "ui/frame/page.h"

#include "ui/entry/text_entry.h"

#include <QGridLayout>

#include <array>
#include <cstring>

namespace {
std::array<const PageDesc*, PAGE_ID_COUNT> g_registry{};
}

void page_registry_init() {
    g_registry.fill(nullptr);
}

// Ids outside 1..PAGE_ID_COUNT-1 are ignored; a second descriptor for the same id replaces the
// first.
void page_registry_add(const PageDesc* desc) {
    if (desc && desc->id > 0 && desc->id < PAGE_ID_COUNT)
        g_registry[static_cast<std::size_t>(desc->id)] = desc;
}

const PageDesc* page_registry_get(int id) {
    return id > 0 && id < PAGE_ID_COUNT ? g_registry[static_cast<std::size_t>(id)] : nullptr;
}

const PageDesc* page_registry_find(const char* name) {
    // Scans in id order and returns the first name that matches; a null name matches nothing.
    for (const PageDesc* d : g_registry)
        if (d && name && std::strcmp(d->name, name) == 0) return d;
    return nullptr;
}

PageFrame::PageFrame(QWidget* parent) : QWidget(parent) {}

void PageFrame::set_areas(PageArea* const* areas, int count) {
    areas_.assign(areas, areas + count);
}

PageArea* PageFrame::area(int i) const {
    return i >= 0 && i < area_count() ? areas_[static_cast<std::size_t>(i)] : nullptr;
}

PageFrame* PageFrame::show_in_area(int i, int id, std::int32_t arg) {
    PageArea* a = area(i);
    if (!a) return nullptr;
    a->show_page(id, arg);
    PageFrame* obj = nullptr;
    a->current(&obj);
    return obj;
}

const PageDesc* PageFrame::current(int i, PageFrame** obj) const {
    PageArea* a = area(i);
    if (!a) {
        if (obj) *obj = nullptr;
        return nullptr;
    }
    return a->current(obj);
}

PageArea::PageArea(QWidget* parent, const int* ids, int count) : QWidget(parent) {
    for (int i = 0; i < count; ++i)
        entries_.push_back({nullptr, ids[i]});
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

PageFrame* PageArea::page_object(int id) const {
    for (const Entry& e : entries_)
        if (e.id == id) return e.obj;
    return nullptr;
}

// If an id is listed more than once, the last entry is used. An id that is not listed, not
// registered or has no create is ignored, and the current page stays as it is.
void PageArea::show_page(int id, std::int32_t arg) {
    Entry* entry = nullptr;
    for (Entry& e : entries_)
        if (e.id == id) entry = &e;
    const PageDesc* desc = page_registry_get(id);
    if (!entry || !desc || !desc->create) return;
    // The text entry is reset on every call that gets this far, even when the page does not
    // change.
    text_entry_reset();
    if (!entry->obj) {
        entry->obj = new PageFrame(this);
        static_cast<QGridLayout*>(layout())->addWidget(entry->obj, 0, 0);
        // A page built while another is current stays hidden, so its create runs off screen;
        // create receives the page id as its int argument.
        if (current_) entry->obj->hide();
        desc->create(entry->obj, id);
    }
    PageFrame* obj = entry->obj;
    // Showing the current page again passes only a real argument; on_show is not repeated.
    if (obj == current_) {
        if (arg != PAGE_ARG_NONE && desc->on_arg) desc->on_arg(obj, arg);
        return;
    }
    if (current_) {
        const PageDesc* old = page_registry_get(current_id_);
        if (old && old->on_hide) old->on_hide(current_);
        current_->hide();
    }
    obj->show();
    current_ = obj;
    current_id_ = id;
    if (desc->on_show) desc->on_show(obj);
    if (arg != PAGE_ARG_NONE && desc->on_arg) desc->on_arg(obj, arg);
}

const PageDesc* PageArea::current(PageFrame** obj) const {
    if (obj) *obj = current_;
    return current_ ? page_registry_get(current_id_) : nullptr;
}

PageArea* page_area_create(QWidget* parent, const int* ids, int count) {
    return new PageArea(parent, ids, count);
}
