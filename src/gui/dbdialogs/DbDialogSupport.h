#pragma once
// What the database and address dialogs share while they build their controls in code and
// work on a table's records: German texts as Qt texts, labelled rows, tool tips from the
// string table (unless the setting Global/ToolTip turns them off), a combo box's list from a
// list a table wrapper filled, texts padded to a number of characters, and edits that turn
// what is typed into capitals.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QValidator>
#include <initializer_list>
#include <utility>

#include "platform/mfc/CString.h"
#include "platform/qt/QtText.h"

class CComboItemList;
class CDbTable;

namespace orvdb {

using ::FromQt;
using ::Qt8;
using ::QtText;

// The setting Global/ToolTip (default 1).
bool ToolTipsWanted();
// Tool tips (control id, string id) of the dialog's controls, when wanted.
void SetToolTips(QWidget *dialog, std::initializer_list<std::pair<int, unsigned>> tips);

// The order in which Tab visits the controls of these ids (the controls are made in another).
void SetTabOrder(QWidget *dialog, std::initializer_list<int> ids);

// A label whose mnemonic goes to the buddy.
QLabel *BuddyLabel(QWidget *parent, const char *text, QWidget *buddy);

// Replaces the combo box's list by the list's texts in the combo box's sorted order and
// selects the entry equal to selected (none when there is none).
void FillCombo(QComboBox *combo, const CComboItemList &list, const CString &selected);
// The places of a postcode (table PLZORT) as the combo box's list; an empty place becomes the
// first of them. True when the place was filled that way; false also without the place table.
bool FillPlaceList(const CString &postcode, CString &place, QComboBox *combo);

// The fixed-pitch face of lists aligned in columns, at the dialog's size, not bold.
QFont ColumnFont(const QWidget *dialog);
// The whole number after the last separator of a list entry (the entry's record number).
long NumberAfterLast(const CString &entry, char separator);

// At most n characters of the text, filled up with blanks to n (characters, not bytes).
CString PadChars(const CString &text, int n);
CString FirstChars(const CString &text, int n);
// The text with its leading blanks removed.
CString WithoutLeadingBlanks(const CString &text);

// True when the table's current record is one of its records (not before the first or
// after the last, nor an empty table).
bool HasCurrentRecord(CDbTable &table);

// Capitals as they are typed.
class CUpperCaseValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override {
        input = input.toUpper();
        return Acceptable;
    }
};

} // namespace orvdb
