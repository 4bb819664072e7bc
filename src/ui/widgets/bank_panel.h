// A bank panel of the editor header: the bank's title over one thin level
// bar per channel of the bank. It is a checkable button, so the panels of a
// header form a radio group.
#pragma once

#include <QAbstractButton>

#include <vector>

class BankPanel : public QAbstractButton {
  public:
    explicit BankPanel(QWidget* parent = nullptr);
    void set_title(const QString& text);
    QString title() const { return text(); }
    // Replaces the bars with n new ones, each at 50.
    void set_bars(int n);
    int bar_count() const { return static_cast<int>(bars_.size()); }
    // 0 .. 100, clamped; out-of-range indices are ignored.
    void set_bar(int i, int value);
    int bar(int i) const;
    void hide_bar(int i, bool hidden);
    bool bar_hidden(int i) const;
    // Where bar i is drawn (empty for a hidden or missing bar). Visible bars
    // share the free width of the bar area evenly.
    QRect bar_rect(int i) const;
    QSize sizeHint() const override { return {120, 60}; }

  protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

  private:
    void lay_out();
    QRect bar_area() const;

    struct Bar {
        int value = 50;
        bool hidden = false;
        int x = 0; // left edge, from the last layout
    };
    std::vector<Bar> bars_;
};

inline constexpr int BANK_BAR_WIDTH = 4;
inline constexpr int BANK_BAR_MAX = 100;

BankPanel* bank_panel_create(QWidget* parent);
inline void bank_panel_set_title(BankPanel* b, const QString& t) {
    b->set_title(t);
}
inline void bank_panel_set_bars(BankPanel* b, int n) {
    b->set_bars(n);
}
inline void bank_panel_set_bar(BankPanel* b, int i, int v) {
    b->set_bar(i, v);
}
inline void bank_panel_hide_bar(BankPanel* b, int i, bool hidden) {
    b->hide_bar(i, hidden);
}
