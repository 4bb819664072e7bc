// Panels in one place, of which one is shown at a time.
#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class PageStack : public QWidget {
  public:
    explicit PageStack(QWidget* parent = nullptr);
    // Appends a panel and returns its index. The first panel is shown; later
    // ones keep their visibility until show_panel is called.
    int add(QWidget* panel);
    void show_panel(QWidget* panel);
    // An index at or past the count changes nothing.
    void show_index(int index);
    // The first panel in order that is not hidden, or null.
    QWidget* visible_panel() const;
    int count() const { return static_cast<int>(panels_.size()); }

  private:
    QList<QPointer<QWidget>> panels_;
};
