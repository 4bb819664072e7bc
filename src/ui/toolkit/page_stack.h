// Panels in one place, of which one is shown at a time.
#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

// Filled and switched through the page_stack_ functions below.
class PageStack : public QWidget {
  public:
    explicit PageStack(QWidget* parent = nullptr);

  private:
    friend int page_stack_add(PageStack*, QWidget*);
    friend void page_stack_show(PageStack*, QWidget*);
    friend void page_stack_show_index(PageStack*, int);
    friend QWidget* page_stack_get_visible(const PageStack*);

    QList<QPointer<QWidget>> panels_;
};

PageStack* page_stack_create(QWidget* parent);
// Appends a panel and returns its index. The first panel is shown; later
// ones keep their visibility until page_stack_show is called.
int page_stack_add(PageStack* stack, QWidget* panel);
// Shows panel and hides every other one.
void page_stack_show(PageStack* stack, QWidget* panel);
// An index at or past the count changes nothing.
void page_stack_show_index(PageStack* stack, int index);
// The first panel in order that is not hidden, or null.
QWidget* page_stack_get_visible(const PageStack* stack);
