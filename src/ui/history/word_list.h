// A list of lines in words over the whole screen, for the undo history, the
// values the link gave up and the compare of a scene: a title line, the
// lines in finger-sized rows that scroll by dragging, and a row of buttons
// ending with CLOSE. CLOSE or a press beside the box closes it. One list is
// open at a time: opening another closes the first.
#pragma once

#include <QString>
#include <QStringList>

class QAbstractButton;
class ScrollList;
class WordList;

using WordListAction = void (*)(WordList* list, void* user);
using WordListRowTap = void (*)(WordList* list, int row, void* user);

struct WordListButton {
    const char* english; // the label, through the language table
    WordListAction action;
};

// Opens an empty list with these buttons before CLOSE; user goes with every
// call the list makes.
WordList* word_list_open(const WordListButton* buttons, int n, void* user);
// A tap on a row reports its index.
void word_list_on_row(WordList* list, WordListRowTap tap);
// fill sets the title and rows now and then every 250 ms while the list is
// open (a list of what changes by itself).
void word_list_keep_filled(WordList* list, WordListAction fill);
void word_list_set_title(WordList* list, const QString& title);
// The rows top to bottom; the rows already shown change nothing, and new
// rows keep the list scrolled where it was.
void word_list_set_rows(WordList* list, const QStringList& rows);
void word_list_close();

// Enables or disables a button and shows which: the styled buttons draw
// alike in both states, so a disabled one is drawn faded. For the lists'
// buttons and the global bar's.
void word_list_enable(QAbstractButton* button, bool on);

// The open list, or null; its parts, for the buttons' states and the tests.
WordList* word_list_current();
QString word_list_title(const WordList* list);
ScrollList* word_list_rows(WordList* list);
// The button of an English label, or null.
QAbstractButton* word_list_button(WordList* list, const char* english);
