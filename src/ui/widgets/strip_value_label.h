// The value label under a channel strip's fader: white centred text on a
// small grey gradient box.
#pragma once

#include <QWidget>

class StripValueLabel : public QWidget {
  public:
    explicit StripValueLabel(QWidget* parent = nullptr);
    void set_text(const QString& text);
    const QString& text() const { return text_; }
    // The width the label asks its layout for; 0 (the default) asks for the
    // text's width. The label can always be made narrower: it then draws
    // its text smaller, so it never holds its parent wider than it is.
    void set_preferred_width(int width);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* e) override;

  private:
    QString text_;
    int preferred_w_ = 0;
};
