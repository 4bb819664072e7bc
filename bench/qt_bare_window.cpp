// The yardstick for start-up: a bare Qt window of the same size, started the
// same way, that reports its first painted frame like vorne32 does.
#include <QApplication>
#include <QPaintEvent>
#include <QWidget>

#include <cstdio>

class Bare : public QWidget {
  protected:
    void paintEvent(QPaintEvent*) override {
        if (reported_) return;
        reported_ = true;
        std::printf("first frame painted\n");
        std::fflush(stdout);
    }

  private:
    bool reported_ = false;
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Bare w;
    w.resize(1280, 800);
    w.show();
    return QApplication::exec();
}
