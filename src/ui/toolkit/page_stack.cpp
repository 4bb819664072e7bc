/*
 * Places every panel in one cell of a zero-margin grid so they overlap, and switches by showing
 * one and hiding the rest. Panels are held by QPointer, so deleted ones remain as null entries
 * that are skipped.
 */
#include "ui/toolkit/page_stack.h"

#include <QGridLayout>

PageStack::PageStack(QWidget* parent) : QWidget(parent) {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
}

PageStack* page_stack_create(QWidget* parent) {
    return new PageStack(parent);
}

int page_stack_add(PageStack* stack, QWidget* panel) {
    // Qt hides a widget given a new parent, so a panel brought in from elsewhere starts hidden.
    if (panel->parentWidget() != stack) panel->setParent(stack);
    static_cast<QGridLayout*>(stack->layout())->addWidget(panel, 0, 0);
    stack->panels_.append(panel);
    if (stack->panels_.size() == 1) panel->show();
    // Indices count deleted panels too, so they never shift.
    return static_cast<int>(stack->panels_.size()) - 1;
}

void page_stack_show(PageStack* stack, QWidget* panel) {
    for (const QPointer<QWidget>& p : stack->panels_)
        if (p && p != panel) p->hide();
    if (panel) panel->show();
}

void page_stack_show_index(PageStack* stack, int index) {
    if (index < 0 || index >= stack->panels_.size()) return;
    page_stack_show(stack, stack->panels_[index]);
}

QWidget* page_stack_get_visible(const PageStack* stack) {
    for (const QPointer<QWidget>& p : stack->panels_)
        if (p && !p->isHidden()) return p;
    return nullptr;
}
