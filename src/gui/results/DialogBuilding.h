#pragma once
// What the result windows share while they build their controls in code: German texts as Qt
// texts, group boxes with an id, the placeholder of a bitmap toggle with its label beside it,
// and statics with an id.

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <vector>

#include "platform/mfc/CString.h"
#include "platform/qt/QtText.h"
#include "platform/qt/WinTypes.h"

namespace orvresults {

using ::FromQt;
using ::Qt8;
using ::QtText;

// A group box with the control id and caption; its grid takes toggles row by row.
QGroupBox *MakeGroup(QWidget *parent, int id, const char *caption, QGridLayout **grid);
// The placeholder of a bitmap toggle (its caption names the pictures) followed by its label;
// the bitmap-button group takes the placeholder's place and finds the label after it.
void AddToggle(QGroupBox *group, QGridLayout *grid, int id, const char *key, const char *label);
// A static with the id (0: none) and text.
QLabel *MakeStatic(QWidget *parent, int id, const QString &text);

// A toggle of a measures page: control id, picture key, label.
struct ToggleDef {
    int id;
    const char *key, *label;
};
// The page's one group "Maßnahmen" with a toggle for each entry, the rest of the page empty.
void BuildMeasuresGroup(QWidget *page, const ToggleDef *toggles, int count);
// Moves the page's controls clear of the prompt line along its bottom (null: none).
void KeepClearOfPrompt(QWidget *page, const QWidget *prompt);

} // namespace orvresults

namespace orvresults {
// Blue text for a group box whose id is among the dialog's blue ids (the dialog library
// colours only statics by that list).
bool BlueGroupCaption(const std::vector<int> &blueIds, QWidget *control, COLORREF &text, bool &hasText);
} // namespace orvresults
