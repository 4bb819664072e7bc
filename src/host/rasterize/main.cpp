// Build-time tool: renders the SVG sources of the interface's images to PNG
// files with an alpha channel, at the size each SVG declares, and the
// program's icon at the sizes of the icon theme.
//   vorne32-rasterize SRC_DIR OUT_DIR relative/path.svg ...
//   vorne32-rasterize --icon ICON.svg OUT_DIR SIZE ...   (OUT_DIR/NxN/apps/NAME.png)
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

namespace {

bool render(QSvgRenderer& svg, QSize size, const QString& target) {
    QImage img(size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    svg.render(&p);
    p.end();
    QDir().mkpath(QFileInfo(target).path());
    if (img.convertToFormat(QImage::Format_ARGB32).save(target, "PNG")) return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(target));
    return false;
}

int icon_sizes(int argc, char** argv) {
    const QString icon = QString::fromLocal8Bit(argv[2]);
    QSvgRenderer svg(icon);
    if (!svg.isValid()) return std::fprintf(stderr, "cannot read %s\n", argv[2]), 1;
    const QDir out(QString::fromLocal8Bit(argv[3]));
    const QString name = QFileInfo(icon).completeBaseName() + QStringLiteral(".png");
    for (int i = 4; i < argc; ++i) {
        const int n = QString::fromLocal8Bit(argv[i]).toInt();
        if (n <= 0) return std::fprintf(stderr, "bad size %s\n", argv[i]), 2;
        if (!render(svg, QSize(n, n), out.filePath(QStringLiteral("%1x%1/apps/").arg(n) + name)))
            return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc >= 5 && QString::fromLocal8Bit(argv[1]) == QStringLiteral("--icon"))
        return icon_sizes(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: vorne32-rasterize SRC_DIR OUT_DIR FILE.svg...\n");
        return 2;
    }
    const QDir src(QString::fromLocal8Bit(argv[1])), out(QString::fromLocal8Bit(argv[2]));
    for (int i = 3; i < argc; ++i) {
        const QString rel = QString::fromLocal8Bit(argv[i]);
        QSvgRenderer svg(src.filePath(rel));
        if (!svg.isValid()) {
            std::fprintf(stderr, "cannot read %s\n", argv[i]);
            return 1;
        }
        QString png = rel;
        png.replace(QStringLiteral(".svg"), QStringLiteral(".png"));
        if (!render(svg, svg.defaultSize(), out.filePath(png))) return 1;
    }
    return 0;
}
