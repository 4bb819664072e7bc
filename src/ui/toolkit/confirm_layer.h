// A yes-or-no question over a page: the page dimmed, and a box of 70 % by
// 50 % of it holding the question and the buttons "NO" and "YES". It is
// built hidden; ask() shows it in front, and either button hides it and
// reports the answer.
#pragma once

#include "ui/toolkit/modal_layer.h"

class ConfirmLayer;
using ConfirmAnswer = void (*)(ConfirmLayer* layer, bool yes, void* user);

class ConfirmLayer : public ModalLayer {
  public:
    // question is the English text; it and the buttons pass through the
    // language table.
    ConfirmLayer(QWidget* page, const char* question, ConfirmAnswer answer, void* user);
    void ask();

  private:
    void answered(bool yes);

    ConfirmAnswer answer_;
    void* user_;
};
