// A layer over the whole of its parent that takes every press aimed at what
// lies beneath, dims it, and may act on such a press (close a popup, accept
// or cancel an entry). It follows its parent's size.
#pragma once

#include <QWidget>

class ModalLayer;
using ModalLayerPress = void (*)(ModalLayer* layer, void* user);

class ModalLayer : public QWidget {
  public:
    ModalLayer(QWidget* parent, int dim_alpha, ModalLayerPress on_press = nullptr,
               void* user = nullptr);

  protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

  private:
    int dim_alpha_;
    ModalLayerPress on_press_;
    void* user_;
};
