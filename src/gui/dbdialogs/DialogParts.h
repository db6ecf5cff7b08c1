#pragma once
// What the database dialogs share while they build their controls in code: the row of the
// buttons "&Weiter", "Hilfe" and "Abbrechen", a note in red that keeps its room while it is
// hidden, and the place table when it is open.

#include <QString>

#include "platform/qt/QtText.h"
#include "platform/qt/WinTypes.h"

class CPlzOrtTable;
class CVRQDialog;
class QBoxLayout;
class QLabel;
class QWidget;

namespace orvdb {

using ::Qt8;

// The row of "&Weiter" (1, the default button), "Hilfe" (32773) and "Abbrechen" (2) at the
// right of the layout.
void AddOkHelpCancel(CVRQDialog *dialog, QBoxLayout *layout);
// A note with the id, hidden at first; the dialog colours it red (RedNoteColours).
QLabel *MakeNote(QWidget *dialog, int id, const char *text);
// The colours of the note with the id: red text on the dialog's background. false for other
// controls.
bool RedNoteColours(const QWidget *control, int noteId, COLORREF &text, bool &hasText, bool &hasBackground);
// The place table of theDatenbank when it is open, else null.
CPlzOrtTable *Places();

} // namespace orvdb
