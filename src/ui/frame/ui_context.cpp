/*
 * Holds the one UiContext, built on the first call and kept until the program exits.
 */
#include "ui/frame/ui_context.h"

UiContext& ui_context() {
    static UiContext context;
    return context;
}
