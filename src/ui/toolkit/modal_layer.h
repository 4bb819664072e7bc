// A layer over the whole of its parent that takes every press aimed at what
// lies beneath, dims it, and may act on such a press (close a popup, accept
// or cancel an entry). It follows its parent's size.
#pragma once

#include <QWidget>

#include <functional>

class ModalLayer : public QWidget {
  public:
    ModalLayer(QWidget* parent, int dim_alpha, std::function<void()> on_press = {});

  protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

  private:
    int dim_alpha_;
    std::function<void()> on_press_;
};
