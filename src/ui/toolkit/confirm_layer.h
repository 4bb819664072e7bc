// A yes-or-no question over a page: the page dimmed, and a box of 70 % by
// 50 % of it holding the question and the buttons "NO" and "YES". It is
// built hidden; ask() shows it in front, and either button hides it and
// reports the answer.
#pragma once

#include "ui/toolkit/modal_layer.h"

class GradButton;
class QLabel;

class ConfirmLayer : public ModalLayer {
  public:
    using Answer = void (*)(bool yes, void* user);
    // question is the English text; it and the buttons pass through the
    // language table.
    ConfirmLayer(QWidget* page, const char* question, Answer answer, void* user);
    void ask();
    QLabel* question() const { return question_; }
    GradButton* no_button() const { return no_; }
    GradButton* yes_button() const { return yes_; }

  private:
    void answered(bool yes);

    QLabel* question_ = nullptr;
    GradButton* no_ = nullptr;
    GradButton* yes_ = nullptr;
    Answer answer_;
    void* user_;
};
