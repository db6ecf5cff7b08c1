#pragma once
// What the input pages share while they build their controls in code: group boxes with a
// grid, rows of label, value field and unit, statics with an id, and the frame a picture of
// the picture table is played into. Every control gets its dialog id, the key between the
// control and its value object.

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSize>
#include <QString>

#include "platform/qt/QtText.h"

class CMyComboBox;
class CParsedEdit;

namespace orvui {

using ::Qt8;

// A group box with its id and caption, and the grid its rows go into.
QGroupBox *MakeGroup(QWidget *parent, int id, const char *caption, QGridLayout **grid);
// A static with an id (0: none) and a text.
QLabel *MakeStatic(QWidget *parent, int id, const QString &text);

// One row of a grid: the label (column 0, its mnemonic leading to the field), the value field
// (column 1) and its unit (column 2).
struct FieldRow {
    QLabel *label = nullptr;
    CParsedEdit *edit = nullptr;
    QLabel *unit = nullptr;
};
// labelId, unitId 0: a static without id; unitId -1: no unit static.
FieldRow AddFieldRow(QGridLayout *grid, int row, int labelId, const char *label, int editId, int unitId);

// The shape of an opening in a grid row: the label "Querschnittsform" and the list round,
// square, rectangular (its index is the value's shape code).
CMyComboBox *AddShapeRow(QWidget *group, QGridLayout *grid, int row, int labelId, int comboId);

// The ids of an opening's two width rows (field, label, unit).
struct WidthRowIds {
    int width1, label1, unit1;
    int width2, label2, unit2;
};
// Shows the width rows a shape needs and names the first (diameter, side, first width); the
// second width is shown, and named, for a rectangle only. Returns whether it is shown.
bool ShowWidthRows(QWidget *page, const WidthRowIds &ids, int shape);

// Shows or hides the page's control with the id, when the page has one.
void Show(QWidget *page, int id, bool show);
// Enables or disables the page's control with the id, when the page has one.
void Enable(QWidget *page, int id, bool on);
// The page's value field with the id, or null.
CParsedEdit *Edit(QWidget *page, int id);

// The frame of a picture: a window that draws nothing itself, so the page's painting of the
// picture (COrvDialog::SetPicture) shows in it.
QWidget *MakePictureFrame(QWidget *parent, int id, QSize size);
// A frame that takes the size it asks for where the page has room, and shrinks down to the
// minimum where it has not (a narrower page).
QWidget *MakePictureFrame(QWidget *parent, int id, QSize size, QSize minimum);

} // namespace orvui
