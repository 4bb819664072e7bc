// The two-line value button: a title over a value box, orange and green
// while pressed or checked.
#pragma once

#include <QAbstractButton>

class ValueButton : public QAbstractButton {
  public:
    explicit ValueButton(QWidget* parent = nullptr);
    void set_title(const QString& title);
    // An empty value hides the value text.
    void set_value(const QString& value);
    QString title() const { return title_; }
    QString value() const { return value_; }
    QSize sizeHint() const override { return {100, 60}; }

  protected:
    void paintEvent(QPaintEvent* e) override;

  private:
    QString title_, value_;
};

inline void value_button_set_title(ValueButton* b, const QString& t) {
    b->set_title(t);
}
inline void value_button_set_value(ValueButton* b, const QString& v) {
    b->set_value(v);
}
