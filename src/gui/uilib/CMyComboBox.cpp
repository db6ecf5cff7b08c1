#include "uilib/CMyComboBox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QBoxLayout>
#include <QContextMenuEvent>
#include <QFile>
#include <QFontMetrics>
#include <QGridLayout>
#include <QKeyEvent>
#include <QStyle>
#include <QStyledItemDelegate>
#include <map>

#include "platform/qt/CDC.h"
#include "platform/qt/WindowText.h"
#include "resources/StringTable.h"
#include "uilib/VrqMessages.h"
#include "values/CWerte.h"

namespace {

std::map<QString, QPixmap> &EntryPictures() {
    static std::map<QString, QPixmap> pictures;
    return pictures;
}

} // namespace

QPixmap LoadEntryPicture(const QString &name) {
    auto it = EntryPictures().find(name);
    if (it != EntryPictures().end())
        return it->second;
    QString path = QStringLiteral(":/pictures/") + name + QStringLiteral(".png");
    return QFile::exists(path) ? QPixmap(path) : QPixmap();
}

void RegisterEntryPicture(const QString &name, const QPixmap &picture) {
    if (picture.isNull())
        EntryPictures().erase(name);
    else
        EntryPictures()[name] = picture;
}

namespace {

// Puts widget into the layout cell of sibling (so the two can take each other's place).
void PlaceBeside(QWidget *sibling, QWidget *widget) {
    QWidget *parent = sibling->parentWidget();
    if (!parent)
        return;
    widget->setGeometry(sibling->geometry());
    for (QLayout *layout : parent->findChildren<QLayout *>()) {
        int index = layout->indexOf(sibling);
        if (index < 0)
            continue;
        if (auto *grid = qobject_cast<QGridLayout *>(layout)) {
            int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
            grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
            grid->addWidget(widget, row, column, rowSpan, columnSpan);
        } else if (auto *box = qobject_cast<QBoxLayout *>(layout)) {
            box->insertWidget(index + 1, widget);
        } else {
            layout->addWidget(widget);
        }
        return;
    }
}

} // namespace

// Lets the combo box draw and measure its entries itself.
class CEntryDelegate : public QStyledItemDelegate {
public:
    explicit CEntryDelegate(CMyComboBox *combo) : QStyledItemDelegate(combo), m_pCombo(combo) {}
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override {
        p->save();
        m_pCombo->DrawEntry(*p, option.rect, index.row(), option.state & QStyle::State_Selected, true);
        p->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        s.setHeight(m_pCombo->EntryHeight(index.row()));
        return s;
    }

private:
    CMyComboBox *m_pCombo;
};

// --- CComboEdit

LRESULT CComboEdit::WindowProc(UINT message, WPARAM, LPARAM) {
    if (message == WM_HELPHITTEST)
        return m_pValue ? m_pValue->GetHelpId() : 0;
    return 0;
}

void CComboEdit::focusInEvent(QFocusEvent *e) {
    QLineEdit::focusInEvent(e);
    if (!m_pCombo)
        return;
    hide();
    m_pCombo->show();
    m_pCombo->setFocus();
}

// --- CMyComboBox

CMyComboBox::CMyComboBox(QWidget *parent) : QComboBox(parent) {
    m_pCtrlWnd = this;
    view()->setItemDelegate(new CEntryDelegate(this));
}

int CMyComboBox::EntryHeight(int index) const {
    QFontMetrics fm(font());
    return std::max(fm.height(), fm.boundingRect(DisplayTextOf(index)).height()) + 2;
}

void CMyComboBox::DrawEntry(QPainter &p, const QRect &r, int index, bool selected, bool dropped) {
    QString text = dropped ? DisplayTextOf(index) : itemText(index);
    p.setFont(font());
    if (text.startsWith(QLatin1Char('@'))) {
        // a heading: centred, blue on green
        p.fillRect(r, QColor(0, 255, 0));
        p.setPen(QColor(0, 0, 255));
        p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, text.mid(1));
        return;
    }
    const QPalette &pal = palette();
    p.fillRect(r, selected ? pal.highlight() : pal.base());
    p.setPen(selected ? pal.highlightedText().color() : pal.text().color());
    p.drawText(r.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
}

CMyComboBox::~CMyComboBox() = default;

int CMyComboBox::AttachToItem(CWerte *value, QWidget *dialog, int mode, bool listFirst, int editStatusTextId,
                              int editActions, bool ownStyle) {
    if (!value || !dialog)
        return 0;
    m_nAttachMode = mode;
    if (mode == 0)
        m_bLocked = 1;
    m_bListShown = listFirst ? 1 : 0;
    m_pValue = value;
    if (GetDlgCtrlID(this) == 0)
        SetDlgCtrlID(this, value->GetControlId());
    if (GetDlgItem(dialog, value->GetControlId()) != this)
        return 0;
    if (m_nItemHeight != -1)
        setMinimumHeight(m_nItemHeight);
    bool enabled = isEnabled();

    if (isEditable()) {
        // the edit inside a drop-down combo box acts for the combo box
        m_pEdit = new CParsedEdit(this);
        setLineEdit(m_pEdit);
        m_EditValue.DefineValue(0, value->GetHelpId(), value->GetStatusTextId(), value->GetActionBits(),
                                0xFFFF, 0, 0, 0, 0, 0, 0, 0, 0);
        m_pEdit->SetValue(&m_EditValue);
        m_pEdit->SetControlWindow(this);
        m_pEdit->setEnabled(enabled);
    }
    if (mode == 2) {
        m_pEdit = new CParsedEdit(parentWidget());
        m_nCompanionId = NextCompanionEditId();
        SetDlgCtrlID(m_pEdit, m_nCompanionId);
        if (!ownStyle)
            m_pEdit->setReadOnly(true);
        m_pEdit->setFont(font());
        PlaceBeside(this, m_pEdit);
        QWidget::setTabOrder(this, m_pEdit);
        m_pEdit->hide();
        SetAlternate(m_pEdit);
        m_pEdit->SetAlternate(this);
        m_EditValue.DefineValue(value->GetControlId(), value->GetHelpId(),
                                static_cast<unsigned short>(editStatusTextId),
                                static_cast<unsigned short>(editActions), 0xFFFF, 0, 0, 0, 0, 0, 0, 0, 0);
        m_pEdit->SetValue(&m_EditValue);
        m_pEdit->SetControlWindow(m_pEdit);
        m_pEdit->setEnabled(enabled);
        if (!listFirst) {
            m_pEdit->show();
            hide();
            setFocusProxy(m_pEdit);
        }
    } else if (mode != 0) {
        m_pSubstitute = dynamic_cast<CComboEdit *>(GetDlgItem(dialog, mode));
        if (m_pSubstitute) {
            m_pSubstitute->m_pCombo = this;
            m_pSubstitute->m_pValue = value;
            m_pSubstitute->setEnabled(enabled);
            hide();
            m_pSubstitute->show();
        }
    }
    m_pCtrlWnd = this;
    return 1;
}

void CMyComboBox::ShowAlternate() {
    if (!m_pAlternate || m_bLocked)
        return;
    CDlgItem::ShowAlternate();
    m_bListShown = 0;
}

void CMyComboBox::SetLocked(bool locked) {
    m_bLocked = locked ? 1 : 0;
    if (m_pEdit)
        m_pEdit->m_bLocked = m_bLocked;
}

void CMyComboBox::ShowAsEdit(bool lock) {
    SetLocked(lock);
    if (m_nCompanionId && m_pEdit && !isHidden()) {
        m_pEdit->show();
        hide();
        m_bListShown = 0;
        // what gives the hidden list the focus (its label's mnemonic, the check's mark) gives
        // it to the edit that stands in its place
        setFocusProxy(m_pEdit);
    }
}

void CMyComboBox::ShowAsList(bool lock) {
    SetLocked(lock);
    if (m_nCompanionId && m_pEdit && !m_pEdit->isHidden()) {
        setFocusProxy(nullptr);
        show();
        m_pEdit->hide();
        m_bListShown = 1;
    }
}

int CMyComboBox::SetEditReadOnly(bool readOnly) {
    if (m_bListShown || !m_pEdit)
        return 0;
    m_pEdit->SetReadOnlyState(readOnly);
    return 1;
}

void CMyComboBox::EnableItem(bool enable) {
    if (m_nCompanionId && m_pEdit)
        m_pEdit->setEnabled(enable);
    else if (m_pSubstitute)
        m_pSubstitute->setEnabled(enable);
    setEnabled(enable);
}

void CMyComboBox::SetFocusItem() {
    if (isHidden()) {
        if (m_nCompanionId && m_pEdit)
            m_pEdit->setFocus();
        else if (m_pSubstitute)
            m_pSubstitute->setFocus();
    } else {
        setFocus();
    }
}

void CMyComboBox::ResetContent() {
    m_bWidthPending = 1;
    clear();
}

int CMyComboBox::AddResString(unsigned id) {
    addItem(ToQString(LoadStringId(id)));
    return count() - 1;
}

int CMyComboBox::SetCurSel(int n) {
    if (n < -1 || n >= count())
        n = -1;
    setCurrentIndex(n);
    if (m_pSubstitute)
        m_pSubstitute->setText(n >= 0 ? itemText(n) : QString());
    return n;
}

int CMyComboBox::SelectString(int start, const CString &text) {
    QString t = ToQString(text);
    int found = -1;
    for (int i = start + 1; i < count() && found < 0; ++i)
        if (itemText(i).startsWith(t, Qt::CaseInsensitive))
            found = i;
    for (int i = 0; i <= start && i < count() && found < 0; ++i)
        if (itemText(i).startsWith(t, Qt::CaseInsensitive))
            found = i;
    if (found >= 0)
        setCurrentIndex(found);
    if (m_pSubstitute)
        m_pSubstitute->setText(found >= 0 ? t : QString());
    return found;
}

CString CMyComboBox::GetItemText() const {
    if (isHidden()) {
        if (m_nCompanionId && m_pEdit)
            return FromQString(m_pEdit->text());
        if (m_pSubstitute)
            return FromQString(m_pSubstitute->text());
    }
    return FromQString(currentText());
}

void CMyComboBox::SetItemText(const CString &text) {
    QString t = ToQString(text);
    SetCurSel(findText(t, Qt::MatchFixedString));
    if (m_nCompanionId && m_pEdit)
        m_pEdit->setText(t);
    else if (m_pSubstitute)
        m_pSubstitute->setText(t);
    else if (isEditable())
        setEditText(t);
}

CString CMyComboBox::GetEntryText(int index) const {
    return index >= 0 && index < count() ? FromQString(itemText(index)) : CString();
}

QString CMyComboBox::DisplayTextOf(int index) const {
    QWidget *parent = MessageParentOf(this);
    LRESULT replaced =
        SendMessage(parent, WM_VRQ_ENTRYTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(this));
    if (replaced)
        return ToQString(*reinterpret_cast<const CString *>(replaced));
    return itemText(index);
}

void CMyComboBox::focusInEvent(QFocusEvent *e) {
    QWidget *parent = MessageParentOf(this);
    ShowStatusText(parent);
    if (m_pSubstitute) {
        m_pSubstitute->hide();
        show();
    }
    QWidget *previous = QApplication::focusWidget() != this ? QApplication::focusWidget() : nullptr;
    if (m_bNotifyGotFocus && previous && previous->window() == window() && GetDlgCtrlID(previous) != 2)
        m_bNotifyGotFocus = static_cast<int>(
            SendMessage(parent, WM_VRQ_COMBOGOTFOCUS, 0, reinterpret_cast<LPARAM>(previous)));
    if (m_bWidthPending && count() > 0) {
        m_bWidthPending = 0;
        FitListWidth();
    }
    QComboBox::focusInEvent(e);
}

void CMyComboBox::FitListWidth() {
    QFontMetrics fm(font());
    int widest = 0;
    for (int i = 0; i < count(); ++i)
        widest = std::max(widest, fm.horizontalAdvance(DisplayTextOf(i)));
    int edges = 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    int scroll = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    view()->setMinimumWidth(widest + edges + scroll);
}

void CMyComboBox::showPopup() {
    // the texts the dialog shows may have changed since the list was last opened
    FitListWidth();
    QComboBox::showPopup();
}

void CMyComboBox::focusOutEvent(QFocusEvent *e) {
    QComboBox::focusOutEvent(e);
    if (m_pSubstitute) {
        m_pSubstitute->setText(currentText());
        hide();
        m_pSubstitute->show();
    }
    QWidget *next = QApplication::focusWidget();
    if (next && next != this && next->window() == window() && GetDlgCtrlID(next) != 2 && m_bNotifyLostFocus &&
        m_pValue)
        m_bNotifyLostFocus =
            static_cast<int>(SendMessage(MessageParentOf(this), WM_VRQ_COMBOLOSTFOCUS,
                                         m_pValue->GetControlId(), reinterpret_cast<LPARAM>(next)));
}

void CMyComboBox::keyPressEvent(QKeyEvent *e) {
    if (e->key() == Qt::Key_Shift)
        s_bShift = true;
    if (e->key() == Qt::Key_Delete && m_bDeleteClears) {
        SetCurSel(-1);
        PostMessage(MessageParentOf(this), WM_COMMAND,
                    static_cast<WPARAM>(GetDlgCtrlID(this) | (static_cast<int>(CBN_SELCHANGE) << 16)), 0);
    }
    QComboBox::keyPressEvent(e);
}

void CMyComboBox::keyReleaseEvent(QKeyEvent *e) {
    OnFunctionKey(VirtualKeyOf(e->key()));
    QComboBox::keyReleaseEvent(e);
}

void CMyComboBox::contextMenuEvent(QContextMenuEvent *e) {
    e->accept();
    if (m_pValue && m_pValue->GetActionBits() != 0)
        ShowEditMenu(false);
}

LRESULT CMyComboBox::WindowProc(UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_VRQ_SKIPCHECK)
        return 0;
    if (message == WM_HELPHITTEST)
        return m_pValue ? m_pValue->GetHelpId() : 0;
    if (message != WM_COMMAND)
        return 0;
    QWidget *owner = MessageParentOf(this);
    switch (static_cast<int>(wParam)) {
    case ID_HELP_BUTTON:
        return DoAction(8, owner);
    case ID_FIELD_PRESETTING:
        return DoAction(2, owner);
    case ID_FIELD_PROPOSAL:
        return DoAction(1, owner);
    case ID_FIELD_UNIT:
        return DoAction(4, owner);
    case ID_FIELD_INPUT:
        return DoAction(16, owner);
    default:
        return 0;
    }
}

// --- CCustComboBox

CCustComboBox::CCustComboBox(QWidget *parent) : CMyComboBox(parent) {}

int CCustComboBox::IconResourceOf(int number) {
    static const int icons[] = {134, 147, 150, 151, 152, 153, 154, 155, 156, 363, 374, 375, 376, 377, 378};
    return number >= 1 && number <= 15 ? icons[number - 1] : number;
}

int CCustComboBox::EntryHeight(int) const {
    return m_nItemHeight32;
}

void CCustComboBox::DrawEntry(QPainter &p, const QRect &r, int index, bool selected, bool) {
    CString entry = GetEntryText(index);
    QString text = ToQString(entry);
    const QPalette &pal = palette();
    p.setFont(font());
    p.setPen(pal.text().color());
    if (selected) {
        p.fillRect(QRect(r.left() + m_nTextIndent, r.top(), r.width() - m_nTextIndent, r.height()),
                   pal.highlight());
        p.setPen(pal.highlightedText().color());
    } else {
        p.fillRect(r, pal.base());
    }
    if (text.startsWith(QLatin1Char('@'))) {
        p.fillRect(r, QColor(0, 255, 0));
        p.setPen(QColor(0, 0, 255));
        p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, text.mid(1));
        return;
    }
    qsizetype bar = text.indexOf(QLatin1Char('|'), 1);
    qsizetype at = text.indexOf(QLatin1Char('@'), 1);
    if (bar > 0) {
        int number = text.mid(bar + 1).section(QLatin1Char(';'), 0, 0).toInt();
        QPixmap icon = LoadEntryPicture(QStringLiteral("icon%1").arg(IconResourceOf(number)));
        if (!icon.isNull())
            p.drawPixmap(r.topLeft(), icon);
        m_nTextIndent = 40;
    } else if (at > 0) {
        QString name = text.mid(at + 1).section(QLatin1Char(';'), 0, 0);
        if (name.startsWith(QLatin1Char('"')))
            name = name.mid(1);
        QPixmap bitmap = LoadEntryPicture(QStringLiteral("bitmap") + name);
        if (!bitmap.isNull())
            p.drawPixmap(QRect(r.topLeft(), QSize(20, 18)), bitmap);
        m_nTextIndent = 25;
    }
    // the indent stays for the next entries, as the entries are drawn one after the other
    p.drawText(r.adjusted(m_nTextIndent, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               ToQString(DisplayText(entry)));
}

CString CCustComboBox::DisplayText(const CString &entry) {
    int semi = entry.Find(";");
    return semi < 0 ? entry : entry.Left(semi);
}

int CCustComboBox::AddString(const CString &text) {
    if (count() >= maxCount())
        return -2;
    m_Entries.push_back(std::make_unique<CItemBuffer>(text));
    CString shown = text.GetLength() > 0 && text[0] == '@' ? text.Mid(1) : DisplayText(text);
    addItem(ToQString(shown));
    return count() - 1;
}

CString CCustComboBox::GetEntryText(int index) const {
    if (index < 0 || index >= static_cast<int>(m_Entries.size()))
        return CString();
    return m_Entries[static_cast<size_t>(index)]->m_strText;
}

CString CCustComboBox::GetItemText() const {
    if (isHidden())
        return CMyComboBox::GetItemText();
    int sel = currentIndex();
    return sel < 0 ? CString() : DisplayText(GetEntryText(sel));
}

void CCustComboBox::SetItemText(const CString &text) {
    if (isHidden()) {
        CMyComboBox::SetItemText(text);
        return;
    }
    int found = -1;
    for (int i = 0; !text.IsEmpty() && i < static_cast<int>(m_Entries.size()) && found < 0; ++i)
        if (DisplayText(m_Entries[static_cast<size_t>(i)]->m_strText) == text)
            found = i;
    SetCurSel(found);
}

int CCustComboBox::FindByFirstChar(int start, const CString &ch) const {
    QString c = ToQString(ch).toUpper();
    for (int i = start + 1; i < static_cast<int>(m_Entries.size()); ++i) {
        QString t = ToQString(m_Entries[static_cast<size_t>(i)]->m_strText);
        if (!t.isEmpty() && !c.isEmpty() && t.left(1).toUpper() == c.left(1))
            return i;
    }
    return -1;
}

int CCustComboBox::SelectByPrefix(int start, const CString &prefix) {
    if (prefix.IsEmpty())
        return -1;
    for (int i = start + 1; i < static_cast<int>(m_Entries.size()); ++i) {
        if (m_Entries[static_cast<size_t>(i)]->m_strText.Left(prefix.GetLength()) == prefix) {
            SetCurSel(i);
            return i;
        }
    }
    return -1;
}

void CCustComboBox::keyPressEvent(QKeyEvent *e) {
    QString t = e->text();
    if (!t.isEmpty() && t[0].isPrint() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        CString ch = FromQString(t.left(1).toUpper());
        int current = currentIndex();
        int found = FindByFirstChar(current, ch);
        if (found < 0)
            found = FindByFirstChar(-1, ch);
        if (found >= 0 && found != current) {
            SetCurSel(found);
            PostMessage(MessageParentOf(this), WM_COMMAND,
                        static_cast<WPARAM>(GetDlgCtrlID(this) | (static_cast<int>(CBN_SELCHANGE) << 16)), 0);
        }
        return; // the letter has been handled; the list's own search would move again
    }
    CMyComboBox::keyPressEvent(e);
}

// --- CMyButton

bool CMyButton::AttachToItem(unsigned id, CWerte *value, QWidget *dialog) {
    if (!dialog)
        return false;
    if (GetDlgCtrlID(this) == 0)
        SetDlgCtrlID(this, static_cast<int>(id));
    if (GetDlgItem(dialog, static_cast<int>(id)) != this)
        return false;
    m_pValue = value;
    m_pCtrlWnd = this;
    return true;
}

void CMyButton::keyPressEvent(QKeyEvent *e) {
    if (e->key() == Qt::Key_Shift)
        s_bShift = true;
    QPushButton::keyPressEvent(e);
}

void CMyButton::keyReleaseEvent(QKeyEvent *e) {
    OnFunctionKey(VirtualKeyOf(e->key()));
    QPushButton::keyReleaseEvent(e);
}

void CMyButton::focusInEvent(QFocusEvent *e) {
    QPushButton::focusInEvent(e);
    ShowStatusText(MessageParentOf(this));
}

void CMyButton::focusOutEvent(QFocusEvent *e) {
    QPushButton::focusOutEvent(e);
    QWidget *next = QApplication::focusWidget();
    if (m_bNotifyLostFocus && m_pValue)
        m_bNotifyLostFocus =
            static_cast<int>(SendMessage(MessageParentOf(this), WM_VRQ_LOSTFOCUS, m_pValue->GetControlId(),
                                         reinterpret_cast<LPARAM>(next)));
}

void CMyButton::contextMenuEvent(QContextMenuEvent *e) {
    e->accept();
    if (m_pValue && m_pValue->GetActionBits() != 0)
        ShowEditMenu(false);
}

LRESULT CMyButton::WindowProc(UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_HELPHITTEST)
        return m_pValue ? m_pValue->GetHelpId() : 0;
    if (message != WM_COMMAND)
        return 0;
    QWidget *owner = MessageParentOf(this);
    switch (static_cast<int>(wParam)) {
    case ID_HELP_BUTTON:
        return DoAction(8, owner);
    case ID_FIELD_UNIT:
        return DoAction(4, owner);
    case ID_FIELD_PROPOSAL:
        return DoAction(1, owner);
    case ID_FIELD_PRESETTING:
        return DoAction(2, owner);
    default:
        return 0;
    }
}
