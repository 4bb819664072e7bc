#include "ui/toolkit/page_stack.h"

#include <QGridLayout>

PageStack::PageStack(QWidget* parent) : QWidget(parent) {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
}

int PageStack::add(QWidget* panel) {
    if (panel->parentWidget() != this) panel->setParent(this);
    static_cast<QGridLayout*>(layout())->addWidget(panel, 0, 0);
    panels_.append(panel);
    if (panels_.size() == 1) panel->show();
    return static_cast<int>(panels_.size()) - 1;
}

void PageStack::show_panel(QWidget* panel) {
    for (const QPointer<QWidget>& p : panels_)
        if (p && p != panel) p->hide();
    if (panel) panel->show();
}

void PageStack::show_index(int index) {
    if (index < 0 || index >= panels_.size()) return;
    show_panel(panels_[index]);
}

QWidget* PageStack::visible_panel() const {
    for (const QPointer<QWidget>& p : panels_)
        if (p && !p->isHidden()) return p;
    return nullptr;
}
