// Build-time tool: renders the SVG sources of the interface's images to PNG
// files with an alpha channel, at the size each SVG declares.
//   vorne32-rasterize SRC_DIR OUT_DIR relative/path.svg ...
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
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
        QImage img(svg.defaultSize(), QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        svg.render(&p);
        p.end();
        QString png = rel;
        png.replace(QStringLiteral(".svg"), QStringLiteral(".png"));
        const QString target = out.filePath(png);
        QDir().mkpath(QFileInfo(target).path());
        if (!img.convertToFormat(QImage::Format_ARGB32).save(target, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(target));
            return 1;
        }
    }
    return 0;
}
