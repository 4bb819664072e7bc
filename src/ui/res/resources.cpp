/*
 * Maps resource names to Qt resource paths, keeps decoded pixmaps by name, finds and loads the
 * single TrueType face, keeps one QFont per pixel size, and reads three PNG headers for their
 * sizes. fonts_init must succeed before font_of_size hands out fonts of the face; before that, or
 * after it fails, callers get the application font.
 */
#include "ui/res/resources.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>

#include <array>
#include <optional>
#include <unordered_map>

QString res_path(const char* relative) {
    return QStringLiteral(":/") + QString::fromUtf8(relative).toLower();
}

const QPixmap& res_image(const char* relative) {
    // Decoded once; every widget that shows the image shares the pixmap.
    static std::unordered_map<std::string, QPixmap> store;
    // The cache key is the name exactly as given, not lower-cased, so names differing only in case
    // decode the same path twice.
    auto it = store.find(relative);
    if (it == store.end()) it = store.emplace(relative, QPixmap(res_path(relative))).first;
    return it->second;
}

QString font_path() {
    const QDir dir(QStringLiteral(":/font"));
    // Entries come sorted by name, so the alphabetically first .ttf wins.
    for (const QFileInfo& f : dir.entryInfoList(QDir::Files, QDir::Name)) {
        const QString name = f.fileName();
        const int dot = name.lastIndexOf(QLatin1Char('.'));
        if (dot >= 0 && name.mid(dot).compare(QStringLiteral(".ttf"), Qt::CaseInsensitive) == 0)
            return dir.path() + QLatin1Char('/') + name;
    }
    return {};
}

namespace {

QString g_family;
// 65 entries, so the pixel size itself is the index for 1 to 64; entry 0 stays unused.
std::array<std::optional<QFont>, 65> g_fonts;

} // namespace

const QFont& font_of_size(int size, int /*style*/) {
    if (size < 1 || size > 64 || g_family.isEmpty()) {
        static QFont fallback;
        // The one fallback object is reassigned on each call, so references returned earlier
        // follow the current application font.
        fallback = QApplication::font();
        return fallback;
    }
    std::optional<QFont>& slot = g_fonts[static_cast<std::size_t>(size)];
    if (!slot) {
        QFont f(g_family);
        f.setPixelSize(size);
        slot = f;
    }
    return *slot;
}

bool fonts_init() {
    const QString path = font_path();
    // With no path, -1 is passed on; that id yields an empty family list, and the function returns
    // false.
    const int id = path.isEmpty() ? -1 : QFontDatabase::addApplicationFont(path);
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty()) return false;
    g_family = families.first();
    // The sizes are created before setFont, so the application font below comes from the kept
    // slot.
    for (int size : {10, 12, 14, 16, 24, 32, 20, 22})
        font_of_size(size);
    QApplication::setFont(font_of_size(20));
    return true;
}

const QFont& font_10() {
    return font_of_size(10);
}
const QFont& font_12() {
    return font_of_size(12);
}
const QFont& font_14() {
    return font_of_size(14);
}
const QFont& font_16() {
    return font_of_size(16);
}
const QFont& font_20() {
    return font_of_size(20);
}
const QFont& font_22() {
    return font_of_size(22);
}
const QFont& font_24() {
    return font_of_size(24);
}
const QFont& font_32() {
    return font_of_size(32);
}

namespace {

CompiledImage g_compiled[] = {
    {"res/logo.png", 0, 0},
    {"res/png_icon_back.png", 0, 0},
    {"res/png_pc_conn.png", 0, 0},
};

// Width and height from a PNG header: big-endian words at bytes 16 and 20,
// of which the low 11 bits are kept.
bool png_size(const QString& path, int* w, int* h) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray head = f.read(24);
    if (head.size() < 24 || !head.startsWith("\x89PNG")) return false;
    const auto word = [&](int at) {
        const auto* b = reinterpret_cast<const unsigned char*>(head.constData() + at);
        // The 0x7FF mask caps each side at 2047 pixels.
        return static_cast<int>((b[0] << 24 | b[1] << 16 | b[2] << 8 | b[3]) & 0x7FF);
    };
    *w = word(16);
    *h = word(20);
    return true;
}

} // namespace

bool images_init() {
    bool all = true;
    for (CompiledImage& img : g_compiled)
        all = png_size(res_path(img.path), &img.width, &img.height) && all;
    return all;
}

const CompiledImage* compiled_images(int* count) {
    *count = static_cast<int>(std::size(g_compiled));
    return g_compiled;
}
