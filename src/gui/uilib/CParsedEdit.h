#pragma once
// The edit of every numeric or text input field: filters the typed characters by the
// value's input kind, checks syntax and range when the user leaves the field, hands the text
// to the value, steps integers, and reports to its dialog with the library's messages.

#include <QLineEdit>

#include "platform/qt/MessageRouter.h"
#include "uilib/CDlgItem.h"

class CParsedEdit : public QLineEdit, public CDlgItem, public CMsgTarget {
public:
    explicit CParsedEdit(QWidget *parent = nullptr);

    // Binds the value to this edit, which must be the dialog's control with the value's
    // control id (or get that id when it has none yet); false otherwise.
    bool AttachToItem(CWerte *value, QWidget *dialog);
    void EnableItem(bool enable);
    void SetReadOnlyState(bool readOnly);
    void StepValue(int scrollCode);
    // Hands the text to the value and returns the value's range message. A value that is no
    // number keeps it until the user types over it.
    CString &CommitAndCheck(CString &message);
    bool CheckSyntax();
    bool IsProgramValue() const;
    // Whether a typed character passes the value's input kind.
    bool AcceptsCharacter(QChar ch) const;
    // Whether every character of a text passes it (text pasted or dropped into the field).
    bool AcceptsText(const QString &text) const;
    // The field menu's paste: a number field takes the clipboard's text (without surrounding
    // blanks) only when it would take each of its characters typed; else it beeps.
    void PasteChecked();

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    int m_bNotifyCharTyped = 1;
    CString m_strParentClass;

protected:
    virtual void OnInvalidInput();

    void keyPressEvent(QKeyEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void dropEvent(QDropEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;
    void SetEditModified(bool modified) override { setModified(modified); }
    bool CanUndo() const override { return isUndoAvailable(); }
    bool HasSelection() const override { return hasSelectedText(); }
    bool HasText() const override { return !text().isEmpty(); }

private:
    QWidget *Parent() const { return MessageParentOf(this); }
    // Withdraws or gives back the underlined letter of the labels naming this field.
    void ShowLabelMnemonics(bool show);
    void ReturnFocusLater();
    // The red mark of the dialog that holds the field.
    void MarkRange(bool outOfRange);
};

// The Qt parts of an input kind check, shared with tests: whether text passes the syntax
// check of the kind with the decimal separator.
bool CheckNumberSyntax(unsigned kind, const QString &text, QChar separator);
