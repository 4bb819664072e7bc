// Pages: every screen is a page created on first use inside a page area and
// afterwards only hidden and shown. A page learns about the world only
// through its descriptor's hooks, delivered to the page on screen.
#pragma once

#include <QWidget>

#include <cstdint>
#include <vector>

class PageFrame;

inline constexpr std::int32_t PAGE_ARG_NONE = INT32_MIN; // show only, no argument

struct PageDesc {
    int id;
    const char* name;
    void (*create)(PageFrame* page, int id);
    void (*on_hide)(PageFrame* page);
    void (*on_show)(PageFrame* page);
    void (*on_arg)(PageFrame* page, std::int32_t arg);
    void (*on_key)(PageFrame* page, int key);
    void (*on_encoder)(PageFrame* page, int encoder, int delta);
    void (*reserved)();
    void (*on_param)(PageFrame* page, std::uint16_t id, std::uint16_t value, std::uint8_t flag);
    void (*on_name)(PageFrame* page, int channel_code, const char* text);
    void (*on_text)(PageFrame* page, int index, const char* data);
};

// Page identifiers.
enum PageId {
    PAGE_HOME = 1,
    PAGE_BRIEF_CONT = 2,
    PAGE_BRIEF_CHANNEL = 3,
    PAGE_BRIEF_FADER = 4,
    PAGE_EDIT_CONT = 5,
    PAGE_EDIT_INPUT = 6,
    PAGE_EDIT_EFX = 7,
    PAGE_EDIT_OUTPUT = 8,
    PAGE_EDIT_DCA = 9,
    PAGE_PLAYER = 14,
    PAGE_SETTING = 15,
    PAGE_SET_SCENE = 16,
    PAGE_SET_COPY = 17,
    PAGE_SET_MUTE_GROUP = 19,
    PAGE_SET_PHANTOM_GROUP = 20,
    PAGE_SET_RECORD = 21,
    PAGE_SET_PHONES = 22,
    PAGE_NETWORK = 24,
    PAGE_SIGNAL = 25,
    PAGE_LAMP = 26,
    PAGE_SET_INPUT = 28,
    PAGE_SET_OUTPUT = 29,
    PAGE_SET_SYS = 31,
    PAGE_FACTORY_MODE = 33,
    PAGE_ID_COUNT = 34,
};

// The registry of descriptors by id. Pages built elsewhere register
// themselves before start-up shows the first page; an id without a
// descriptor (a page not built yet) shows nothing.
void page_registry_init();
void page_registry_add(const PageDesc* desc);
const PageDesc* page_registry_get(int id);
// The descriptor registered under a page name, or null.
const PageDesc* page_registry_find(const char* name);

class PageArea;

// Every page object is a frame, so a page can hold areas of its own.
class PageFrame : public QWidget {
  public:
    explicit PageFrame(QWidget* parent = nullptr);
    void set_areas(PageArea* const* areas, int count);
    PageArea* area(int i) const;
    int area_count() const { return static_cast<int>(areas_.size()); }
    // The page object now current in area i, or null when i is out of range.
    PageFrame* show_in_area(int i, int id, std::int32_t arg);
    const PageDesc* current(int i, PageFrame** obj) const;
    // Per-page state of the page built in this frame.
    void* user = nullptr;

  private:
    std::vector<PageArea*> areas_;
};

// A container of pages of which one is current.
class PageArea : public QWidget {
  public:
    PageArea(QWidget* parent, const int* ids, int count);
    // Creates the page on first use, hides the old one (on_hide), shows the
    // new one (on_show, on_arg). Unknown ids do nothing.
    void show_page(int id, std::int32_t arg);
    const PageDesc* current(PageFrame** obj) const;
    int current_id() const { return current_id_; }
    PageFrame* page_object(int id) const;

  private:
    struct Entry {
        PageFrame* obj;
        int id;
    };
    std::vector<Entry> entries_;
    PageFrame* current_ = nullptr;
    int current_id_ = 0;
};

PageArea* page_area_create(QWidget* parent, const int* ids, int count);
inline void page_area_show(PageArea* a, int id, std::int32_t arg) {
    a->show_page(id, arg);
}
