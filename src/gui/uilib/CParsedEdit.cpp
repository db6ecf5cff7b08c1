#include "uilib/CParsedEdit.h"

#include <cmath>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPointer>
#include <QTimer>

#include "platform/qt/CDC.h"
#include "platform/ui/UiHooks.h"
#include "resources/StringTable.h"
#include "uilib/CDiskTextValidator.h"
#include "uilib/CVRQDialog.h"
#include "uilib/VrqMessages.h"
#include "values/CWDouble.h"
#include "values/CWerte.h"
#include "values/DecimalSeparator.h"

namespace {

QChar Separator() {
    QString s = ToQString(GetDecimalSeparator());
    return s.isEmpty() ? QChar('.') : s[0];
}

// Ctrl+C, Ctrl+V, Ctrl+X and Ctrl+Z arrive as control characters on the window system.
bool IsClipboardOrUndoShortcut(const QKeyEvent *e) {
    if (!(e->modifiers() & Qt::ControlModifier))
        return false;
    switch (e->key()) {
    case Qt::Key_C:
    case Qt::Key_V:
    case Qt::Key_X:
    case Qt::Key_Z:
        return true;
    default:
        return false;
    }
}

bool IsDecimalMark(QChar ch, QChar separator) {
    return ch == separator || ch == QLatin1Char('.') || ch == QLatin1Char(',');
}

} // namespace

bool CheckNumberSyntax(unsigned kind, const QString &text, QChar separator) {
    if (kind == 0xFFFF)
        return true;
    if ((kind == 8 || kind == 4) && text.size() > 1) {
        // A number has one decimal separator: the user's, a point or a comma, whatever the
        // locale (no number is typed with thousands separators). A separator as the last
        // character is left to the value's own parsing.
        qsizetype count = 0;
        for (qsizetype i = 0; i + 1 < text.size(); ++i)
            if (IsDecimalMark(text[i], separator))
                ++count;
        if (count > 1)
            return false;
    }
    if (kind == 4 || kind == 1) {
        if (text.indexOf(QLatin1Char('-'), 1) > 0)
            return false;
        if (text.count(QLatin1Char('-')) > 1)
            return false;
    }
    return true;
}

CParsedEdit::CParsedEdit(QWidget *parent) : QLineEdit(parent) {
    m_pCtrlWnd = this;
}

bool CParsedEdit::AttachToItem(CWerte *value, QWidget *dialog) {
    if (!value || !dialog)
        return false;
    if (GetDlgCtrlID(this) == 0)
        SetDlgCtrlID(this, value->GetControlId());
    if (GetDlgItem(dialog, value->GetControlId()) != this)
        return false;
    m_pValue = value;
    setModified(false);
    m_pCtrlWnd = this;
    // a text goes to files of a single-byte code page: what it cannot hold is refused as it
    // is typed or pasted, and named
    if (value->GetInputKind() == 0xFFFF && !validator())
        CDiskTextValidator::Attach(this);
    return true;
}

void CParsedEdit::EnableItem(bool enable) {
    if (m_pValue)
        m_pValue->SetEnabled(enable);
    setEnabled(enable);
}

void CParsedEdit::SetReadOnlyState(bool readOnly) {
    ShowLabelMnemonics(!readOnly);
    if (readOnly) {
        if (isReadOnly())
            return;
        // a read-only field cannot be reached by Tab or the mouse
        m_bTabStopTaken = focusPolicy() != Qt::NoFocus ? 1 : 0;
        setFocusPolicy(Qt::NoFocus);
        setReadOnly(true);
    } else {
        if (m_bTabStopTaken)
            setFocusPolicy(Qt::StrongFocus);
        m_bTabStopTaken = 0;
        setReadOnly(false);
    }
}

void CParsedEdit::ShowLabelMnemonics(bool show) {
    // A read-only field takes no keys, so its label's underlined letter would lead nowhere and
    // what is typed next would land in the field that kept the keys: the label shows its
    // letter only while the field can be typed into.
    static const char *const kKept = "orvMnemonicText";
    static const char *const kShown = "orvMnemonicWithdrawn";
    for (QLabel *label : window()->findChildren<QLabel *>()) {
        if (label->buddy() != this)
            continue;
        if (show) {
            // the letter comes back unless the page gave the label another text meanwhile
            if (label->property(kKept).isValid() && label->text() == label->property(kShown).toString())
                label->setText(label->property(kKept).toString());
            label->setProperty(kKept, QVariant());
            label->setProperty(kShown, QVariant());
            continue;
        }
        const QString text = label->text();
        for (qsizetype i = 0; i + 1 < text.size(); ++i) {
            if (text[i] != QLatin1Char('&'))
                continue;
            if (text[i + 1] == QLatin1Char('&')) {
                ++i; // a shown ampersand
                continue;
            }
            label->setProperty(kKept, text);
            label->setText(QString(text).remove(i, 1));
            label->setProperty(kShown, label->text());
            break;
        }
    }
}

bool CParsedEdit::AcceptsCharacter(QChar ch) const {
    unsigned kind = m_pValue ? m_pValue->GetInputKind() : 0;
    bool digit = ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
    switch (kind) {
    case 1:
        return digit || ch == QLatin1Char('-');
    case 2:
        return digit;
    case 4:
        return digit || IsDecimalMark(ch, Separator()) || ch == QLatin1Char('-');
    case 8:
        return digit || IsDecimalMark(ch, Separator());
    case 0xFFFF:
        return true;
    default:
        return false;
    }
}

bool CParsedEdit::AcceptsText(const QString &text) const {
    for (QChar ch : text)
        if (!AcceptsCharacter(ch))
            return false;
    return true;
}

void CParsedEdit::PasteChecked() {
    if (!m_pValue || m_pValue->GetInputKind() == 0xFFFF) {
        paste();
        return;
    }
    // A number copied from elsewhere often brings blanks or a line break along; anything
    // else the field would refuse when typed is refused as a whole, as a typed letter is.
    const QString text = QGuiApplication::clipboard()->text().trimmed();
    if (text.isEmpty() || !AcceptsText(text)) {
        OnInvalidInput();
        return;
    }
    insert(text);
    m_pValue->SetModified(true);
    setModified(true);
}

void CParsedEdit::dropEvent(QDropEvent *e) {
    if (m_pValue && m_pValue->GetInputKind() != 0xFFFF && e->mimeData() &&
        !AcceptsText(e->mimeData()->text())) {
        OnInvalidInput();
        e->ignore();
        return;
    }
    QLineEdit::dropEvent(e);
}

void CParsedEdit::mouseReleaseEvent(QMouseEvent *e) {
    // the middle button pastes the window system's selection
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (e->button() == Qt::MiddleButton && !isReadOnly() && m_pValue && m_pValue->GetInputKind() != 0xFFFF &&
        clipboard->supportsSelection() && !AcceptsText(clipboard->text(QClipboard::Selection))) {
        OnInvalidInput();
        e->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(e);
}

bool CParsedEdit::CheckSyntax() {
    unsigned kind = m_pValue ? m_pValue->GetInputKind() : 0xFFFF;
    if (CheckNumberSyntax(kind, text(), Separator()))
        return true;
    MessageBeep(MB_ICONSTOP);
    return false;
}

bool CParsedEdit::IsProgramValue() const {
    return m_pValue && m_pValue->GetState() != 0;
}

void CParsedEdit::OnInvalidInput() {
    MessageBeep(0);
}

void CParsedEdit::ReturnFocusLater() {
    // queued on the application, so that the prompt line is free again also when the field
    // goes before the focus could come back
    QPointer<CParsedEdit> self(this);
    s_bFocusReturning = true;
    QTimer::singleShot(0, qApp, [self] {
        if (self)
            self->setFocus(Qt::OtherFocusReason);
        s_bRangeMessageShown = false;
        s_bFocusReturning = false;
    });
}

void CParsedEdit::MarkRange(bool outOfRange) {
    for (QWidget *p = parentWidget(); p; p = p->parentWidget())
        if (auto *dialog = dynamic_cast<CVRQDialog *>(p)) {
            dialog->MarkRangeError(GetDlgCtrlID(this), outOfRange);
            return;
        }
}

CString &CParsedEdit::CommitAndCheck(CString &message) {
    message.Empty();
    if (!m_pValue)
        return message;
    // A value that is no number (a damaged file) shows as what it is: that text read back would
    // be 0 and put a number in its place unseen. Only what the user typed replaces it.
    const auto *number = dynamic_cast<const CWDouble *>(m_pValue);
    if (isModified() || !number || std::isfinite(number->GetValue()))
        m_pValue->SetText(FromQString(text()));
    message = m_pValue->CheckRange();
    if (!message.IsEmpty())
        m_bRangeWarning = 1;
    return message;
}

void CParsedEdit::keyPressEvent(QKeyEvent *e) {
    UINT vk = VirtualKeyOf(e->key());
    // Alt+Backspace takes the previous entry of the history.
    if ((e->modifiers() & Qt::AltModifier) && e->key() == Qt::Key_Backspace) {
        CString previous;
        if (m_pValue && m_pValue->HasHistory() && m_pValue->GetPreviousInput(previous))
            setText(ToQString(previous));
        return;
    }
    // --- the key itself
    if (theBedienung && m_strParentClass != "ComboBox") {
        if (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down) {
            // the previous or next field, as Shift+Tab and Tab
            QKeyEvent tab(QEvent::KeyPress, e->key() == Qt::Key_Up ? Qt::Key_Backtab : Qt::Key_Tab,
                          e->key() == Qt::Key_Up ? Qt::ShiftModifier : Qt::NoModifier);
            QCoreApplication::sendEvent(this, &tab);
            return;
        }
    }
    if (m_bNotifyNavKey && vk >= 0x20 && vk <= 0x2F)
        m_bNotifyNavKey = static_cast<int>(SendMessage(Parent(), WM_VRQ_NAVKEY, vk, ValueParam(m_pValue)));

    // --- the character it types
    unsigned kind = m_pValue ? m_pValue->GetInputKind() : 0xFFFF;
    if (IsClipboardOrUndoShortcut(e)) {
        if (kind == 0xFFFF)
            QLineEdit::keyPressEvent(e);
        else
            OnInvalidInput();
        return;
    }
    QString t = e->text();
    if (isReadOnly()) {
        QLineEdit::keyPressEvent(e); // nothing is typed, and the field stays unmodified
        return;
    }
    bool isBackspace = e->key() == Qt::Key_Backspace;
    bool isCharacter =
        !t.isEmpty() && t[0].isPrint() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (!isCharacter && !isBackspace) {
        QLineEdit::keyPressEvent(e); // cursor keys, Delete, Tab, Enter take their normal way
        return;
    }
    QChar ch = isBackspace ? QChar(8) : t[0];
    if (isBackspace || AcceptsCharacter(ch)) {
        if (!isBackspace || kind == 0xFFFF) {
            if (m_pValue)
                m_pValue->SetModified(true);
        }
        QLineEdit::keyPressEvent(e);
        setModified(true);
        if (m_bNotifyCharTyped)
            SendMessage(Parent(), WM_VRQ_CHARTYPED, ch.unicode(), ValueParam(m_pValue));
    } else {
        OnInvalidInput();
    }
}

void CParsedEdit::keyReleaseEvent(QKeyEvent *e) {
    OnFunctionKey(VirtualKeyOf(e->key()));
    QLineEdit::keyReleaseEvent(e);
}

void CParsedEdit::focusInEvent(QFocusEvent *e) {
    // A read-only field has no focus policy, so neither Tab nor the mouse reaches it.
    QLineEdit::focusInEvent(e);
    if (m_strParentClass.IsEmpty())
        m_strParentClass = qobject_cast<QComboBox *>(parentWidget()) ? "ComboBox" : "Dialog";
    selectAll();
    if (m_bFirstFocus) {
        setModified(false);
        m_bFirstFocus = 0;
    }
    ShowStatusText(Parent());
    if (m_pValue)
        m_pValue->SetModified(false);
}

void CParsedEdit::focusOutEvent(QFocusEvent *e) {
    QLineEdit::focusOutEvent(e);
    update();
    if (!m_pValue)
        return;
    QWidget *next = QApplication::focusWidget();
    if (m_pValue->GetControlId() == 0 || GetDlgCtrlID(this) != m_pValue->GetControlId() || !next ||
        next == this)
        return;
    if (next->window() != window() || GetDlgCtrlID(next) == 2 ||
        SendMessage(Parent(), WM_VRQ_SKIPCHECK, 0, reinterpret_cast<LPARAM>(next)) != 0) {
        m_bRangeWarning = 0;
        return;
    }
    QWidget *parent = Parent();
    LPARAM value = ValueParam(m_pValue);
    if (isModified()) {
        if (!CheckSyntax()) {
            ReturnFocusLater();
        } else {
            m_bFirstFocus = 0;
            s_strStatusText = LoadStringId(40);
            SendMessage(parent, WM_VRQ_PROMPT, 0, PromptParam(&s_strStatusText));
            m_pValue->SetText(FromQString(text()));
            if (m_pValue->GetMin() == m_pValue->GetMax() && m_pValue->GetFlags() == 0) {
                m_bRangeWarning = 0;
            } else {
                static CString message;
                message = m_pValue->CheckRange();
                // the mark stays on a value accepted out of range and goes when it is right
                MarkRange(!message.IsEmpty());
                if (m_bRangeWarning) {
                    m_bRangeWarning = 0; // left again without a change: the entry stands
                } else if (!message.IsEmpty()) {
                    m_bRangeWarning = 1;
                    SendMessage(parent, WM_VRQ_PROMPT, 1, PromptParam(&message));
                    s_bRangeMessageShown = true;
                    ReturnFocusLater();
                }
            }
            if (m_bNotifyValueEdited && !m_bRangeWarning)
                m_bNotifyValueEdited = static_cast<int>(
                    SendMessage(parent, WM_VRQ_VALUEEDITED, m_pValue->GetControlId(), value));
        }
    }
    if (m_bNotifyLostFocus && !m_bRangeWarning)
        m_bNotifyLostFocus = static_cast<int>(
            SendMessage(parent, WM_VRQ_LOSTFOCUS, m_pValue->GetControlId(), reinterpret_cast<LPARAM>(next)));
}

void CParsedEdit::contextMenuEvent(QContextMenuEvent *e) {
    // the system's own edit menu is never shown
    e->accept();
    if (m_pValue && m_pValue->GetActionBits() != 0)
        ShowEditMenu(true);
}

void CParsedEdit::StepValue(int scrollCode) {
    int step = scrollCode == 0 ? 1 : scrollCode == 1 ? -1 : 0;
    if (step == 0 || !m_pValue)
        return;
    setFocus();
    QWidget *parent = Parent();
    LPARAM value = ValueParam(m_pValue);
    if (SendMessage(parent, WM_VRQ_STEP, static_cast<WPARAM>(scrollCode), value) != 0) {
        setText(ToQString(m_pValue->GetText()));
    } else {
        bool ok = false;
        long long n = text().trimmed().toLongLong(&ok);
        if (!ok) {
            OnInvalidInput();
            return;
        }
        n += step;
        if (n < static_cast<long long>(m_pValue->GetMin()) ||
            n > static_cast<long long>(m_pValue->GetMax())) {
            OnInvalidInput();
            return;
        }
        setText(QString::number(n));
        setModified(true);
    }
    SendMessage(parent, WM_VRQ_CHARTYPED, 0, value);
    SendMessage(parent, WM_VRQ_VALUEEDITED, m_pValue->GetControlId(), value);
    selectAll();
}

LRESULT CParsedEdit::WindowProc(UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_VRQ_ISPROGRAMVALUE)
        return IsProgramValue() ? IDC_AUX_WINDOW : 0;
    if (message == WM_HELPHITTEST) {
        if (m_pValue && m_pValue->GetHelpId() != 0)
            return m_pValue->GetHelpId();
        return SendMessage(Parent(), WM_HELPHITTEST, 0, 0);
    }
    if (message != WM_COMMAND)
        return 0;
    QWidget *owner = Parent();
    switch (static_cast<int>(wParam)) {
    case ID_HELP_BUTTON:
        DoAction(8, owner);
        break;
    case ID_FIELD_PRESETTING:
        DoAction(2, owner);
        break;
    case ID_FIELD_PROPOSAL:
        if (DoAction(1, owner) != 0)
            setModified(false);
        break;
    case ID_FIELD_UNIT:
        if (DoAction(4, owner) != 0)
            setModified(true);
        break;
    case ID_FIELD_SELECTION:
        if (DoAction(32, owner) != 0)
            setModified(true);
        break;
    case ID_FIELD_INPUT: {
        auto *exchange = dynamic_cast<CDataExchange *>(owner);
        if (exchange)
            exchange->UpdateData(true);
        if (DoAction(16, owner) != 0) {
            if (exchange)
                exchange->UpdateData(false);
            setModified(true);
            selectAll();
            if (isVisible())
                ShowStatusText(owner);
        }
        break;
    }
    case ID_FIELD_HISTORY:
        DoAction(64, owner);
        break;
    case ID_EDIT_UNDO:
        undo();
        break;
    case ID_EDIT_CUT:
        cut();
        break;
    case ID_EDIT_COPY:
        copy();
        break;
    case ID_EDIT_PASTE:
        PasteChecked();
        break;
    case ID_EDIT_CLEAR:
        del();
        break;
    case ID_EDIT_SELECTALL:
        selectAll();
        break;
    default:
        return 0;
    }
    return 1;
}
