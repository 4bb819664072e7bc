// The program's images and its one TrueType face, compiled into the Qt
// resources. Images are decoded once and shared.
#pragma once

#include <QFont>
#include <QPixmap>
#include <QString>

// "res/common/img_online.png" -> ":/res/common/img_online.png". Names are
// matched in lower case, as the resource list gives them.
QString res_path(const char* relative);
// The decoded image of a resource path; a null pixmap when it is missing.
const QPixmap& res_image(const char* relative);

// The first ".ttf" file (any case) in the resources' font folder, or empty.
QString font_path();
// Loads the face and creates the eight sizes the pages use; the 20-pixel
// font becomes the application's text font. False when no face loads.
bool fonts_init();
// The font of a pixel size 1 .. 64, created once and kept; the
// application's text font for other sizes or when no face is loaded.
const QFont& font_of_size(int size, int style = 0);

const QFont& font_10();
const QFont& font_12();
const QFont& font_14();
const QFont& font_16();
const QFont& font_20();
const QFont& font_22();
const QFont& font_24();
const QFont& font_32();

// The sizes of the three images the program keeps at hand (the main frame's
// logo, the back icon and the PC connection picture), read from their PNG
// headers. False when an image is missing.
struct CompiledImage {
    const char* path;
    int width, height;
};
bool images_init();
const CompiledImage* compiled_images(int* count);
