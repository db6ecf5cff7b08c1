#include "uilib/CVRQBitmapButton.h"

#include <QApplication>
#include <QBoxLayout>
#include <QEnterEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include "pictures/ProgramPictures.h"
#include "platform/qt/CDC.h"
#include "platform/qt/MessageRouter.h"
#include "resources/StringTable.h"
#include "uilib/CDlgItem.h"
#include "uilib/VrqMessages.h"

QPixmap LoadButtonBitmap(const QString &name) {
    const QByteArray key = name.toLatin1();
    return orvpict::ButtonPicture(std::string_view(key.constData(), static_cast<size_t>(key.size())));
}

namespace {

void DrawPicture(QPainter &p, const QRect &r, const QPixmap &pix, const QString &caption, bool sunken) {
    p.fillRect(r, QColor(192, 192, 192));
    if (!pix.isNull()) {
        // the picture keeps its proportions, centred; a pushed button shows it one pixel down
        QSize size = pix.size() / pix.devicePixelRatio();
        size.scale(r.size() - QSize(4, 4), Qt::KeepAspectRatio);
        QRect box(QPoint(0, 0), size);
        box.moveCenter(r.center() + (sunken ? QPoint(1, 1) : QPoint(0, 0)));
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawPixmap(box, pix);
    } else {
        p.setPen(Qt::black);
        p.drawText(r, Qt::AlignCenter, caption);
    }
    // the pushed look: a sunken or raised edge
    p.setPen(sunken ? QColor(128, 128, 128) : Qt::white);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(sunken ? Qt::white : QColor(128, 128, 128));
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
}

} // namespace

// --- CVRQBitmapButton

CVRQBitmapButton::CVRQBitmapButton(QWidget *parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::StrongFocus);
}

CVRQBitmapButton::~CVRQBitmapButton() {
    if (m_nBlinkTimer)
        killTimer(m_nBlinkTimer);
}

void CVRQBitmapButton::SetBitmaps(const QPixmap &normal, const QPixmap &selected, const QPixmap &focus,
                                  const QPixmap &disabled) {
    m_normal = normal;
    m_selected = selected;
    m_focus = focus;
    m_disabled = disabled;
    update();
}

QWidget *CVRQBitmapButton::GetLabel() const {
    if (m_pLabel)
        return m_pLabel;
    QWidget *parent = parentWidget();
    if (!parent)
        return nullptr;
    const QObjectList &siblings = parent->children();
    qsizetype i = siblings.indexOf(const_cast<CVRQBitmapButton *>(this));
    if (i < 0 || i + 1 >= siblings.size())
        return nullptr;
    return qobject_cast<QLabel *>(siblings[i + 1]);
}

void CVRQBitmapButton::Press() {
    m_bPressed = m_bToggle ? !m_bPressed : 1;
    setDown(m_bPressed != 0);
    if (m_pGroup)
        m_pGroup->ReleaseOthers(this);
    if (m_bSilentOnce)
        m_bSilentOnce = 0;
    else
        PostMessage(FindMsgTargetWidget(parentWidget()), WM_VRQ_BITMAPPRESSED, static_cast<WPARAM>(m_nIndex),
                    reinterpret_cast<LPARAM>(this));
    update();
}

int CVRQBitmapButton::FindPrevEnabled() const {
    if (!m_pGroup)
        return -1;
    int start = m_pGroup->GetPressed();
    for (int i = start - 1; i >= 0; --i)
        if (CVRQBitmapButton *b = m_pGroup->GetAt(i); b && b->isEnabled())
            return i;
    return -1;
}

int CVRQBitmapButton::FindNextEnabled() const {
    if (!m_pGroup)
        return -1;
    int start = m_pGroup->GetPressed();
    for (int i = start + 1; i < m_pGroup->GetSize(); ++i)
        if (CVRQBitmapButton *b = m_pGroup->GetAt(i); b && b->isEnabled())
            return i;
    return -1;
}

void CVRQBitmapButton::paintEvent(QPaintEvent *) {
    QPainter p(this);
    const QPixmap &pix = !isEnabled() && !m_disabled.isNull() ? m_disabled
                         : m_bPressed && !m_selected.isNull() ? m_selected
                         : hasFocus() && !m_focus.isNull()    ? m_focus
                                                              : m_normal;
    DrawPicture(p, rect().adjusted(2, 2, -3, -3), pix, text(), m_bPressed != 0);
    // the focus frame lies in the two pixels around the picture; the timer makes it blink
    CDC dc(&p);
    if (m_bFrameShown) {
        dc.SelectObject(m_bToggle ? CPen{PS_SOLID, 2, RGB(0, 0, 0)} : CPen{PS_DOT, 1, RGB(0, 0, 0)});
        dc.SelectObject(CBrush::Null());
    } else {
        dc.SelectObject(CPen{PS_SOLID, 2, RGB(192, 192, 192)});
        dc.SelectObject(CBrush::Null());
    }
    // a pen is centred on its line: the line one pixel in keeps both pixels inside the button
    dc.Rectangle(CRect(1, 1, width() - 1, height() - 1));
}

void CVRQBitmapButton::mousePressEvent(QMouseEvent *e) {
    if (e->button() != Qt::LeftButton)
        return;
    Press();
    setFocus(Qt::MouseFocusReason);
    // the framework's own click processing does not run
}

void CVRQBitmapButton::mouseReleaseEvent(QMouseEvent *e) {
    // A button of its own (neither in a group nor a switch) is a push button: it springs back,
    // and a release over it is a click its page acts on.
    if (m_pGroup || m_bToggle || e->button() != Qt::LeftButton || !m_bPressed)
        return;
    m_bPressed = 0;
    setDown(false);
    update();
    if (rect().contains(e->position().toPoint()))
        emit clicked(false);
}

void CVRQBitmapButton::keyPressEvent(QKeyEvent *e) {
    if (e->key() == Qt::Key_Space) {
        if (!m_bToggle && !m_pGroup) {
            // the push button's click from the keyboard
            emit clicked(false);
            return;
        }
        if (m_bToggle && !m_bSpaceHeld) {
            m_bSpaceHeld = 1;
            Press();
        }
        return;
    }
    if (!m_bToggle && m_pGroup) {
        int found = -1;
        if (e->key() == Qt::Key_Left || e->key() == Qt::Key_Up)
            found = FindPrevEnabled();
        else if (e->key() == Qt::Key_Right || e->key() == Qt::Key_Down)
            found = FindNextEnabled();
        if (found >= 0) {
            m_pGroup->Select(found, true);
            CVRQBitmapButton *b = m_pGroup->GetAt(found);
            PostMessage(FindMsgTargetWidget(b->parentWidget()), WM_VRQ_BITMAPPRESSED,
                        static_cast<WPARAM>(found), reinterpret_cast<LPARAM>(b));
            return;
        }
    }
    e->ignore(); // the key takes its normal way
}

void CVRQBitmapButton::keyReleaseEvent(QKeyEvent *e) {
    if (e->key() == Qt::Key_Space)
        m_bSpaceHeld = 0;
}

void CVRQBitmapButton::focusInEvent(QFocusEvent *e) {
    QAbstractButton::focusInEvent(e);
    m_bFrameShown = true;
    if (!m_nBlinkTimer)
        m_nBlinkTimer = startTimer(500);
    update();
}

void CVRQBitmapButton::timerEvent(QTimerEvent *e) {
    if (e->timerId() != m_nBlinkTimer)
        return;
    m_bFrameShown = !m_bFrameShown;
    update();
}

void CVRQBitmapButton::focusOutEvent(QFocusEvent *e) {
    if (m_nBlinkTimer)
        killTimer(m_nBlinkTimer);
    m_nBlinkTimer = 0;
    m_bFrameShown = false;
    QAbstractButton::focusOutEvent(e);
    setDown(m_bPressed != 0);
    update();
}

// --- CVRQBitmapButtonGroup

CVRQBitmapButtonGroup::~CVRQBitmapButtonGroup() {
    for (auto &b : m_Buttons)
        if (b)
            delete b.data();
}

CVRQBitmapButton *CVRQBitmapButtonGroup::GetAt(int i) const {
    return i >= 0 && i < GetSize() ? m_Buttons[static_cast<size_t>(i)].data() : nullptr;
}

bool CVRQBitmapButtonGroup::AddButton(QWidget *dialog, int controlId, bool toggle, int *selection) {
    auto *button = new CVRQBitmapButton;
    button->m_pGroup = this;
    button->m_nIndex = GetSize();
    button->m_bToggle = toggle ? 1 : 0;
    m_Buttons.emplace_back(button);
    if (!m_pSelection)
        m_pSelection = selection;

    // the button takes the place of the dialog's control: geometry, caption, tab stop, layout cell
    QWidget *placeholder = GetDlgItem(dialog, controlId);
    bool bound = placeholder != nullptr;
    if (bound) {
        QWidget *parent = placeholder->parentWidget();
        button->setParent(parent);
        button->setGeometry(placeholder->geometry());
        button->setMinimumSize(placeholder->minimumSize());
        auto *asButton = qobject_cast<QAbstractButton *>(placeholder);
        QString caption = asButton ? asButton->text() : QString();
        button->setText(caption);
        button->setFocusPolicy(placeholder->focusPolicy());
        button->SetBitmaps(LoadButtonBitmap(caption + "U"), LoadButtonBitmap(caption + "D"),
                           LoadButtonBitmap(caption + "F"), LoadButtonBitmap(caption + "X"));
        SetDlgCtrlID(button, controlId);
        bool replaced = false;
        for (QLayout *layout : parent->findChildren<QLayout *>())
            if (layout->indexOf(placeholder) >= 0) {
                delete layout->replaceWidget(placeholder, button);
                replaced = true;
                break;
            }
        if (!replaced)
            button->stackUnder(placeholder);
        QWidget::setTabOrder(placeholder, button);
        // the label is the "Static" that followed the control
        const QObjectList &siblings = parent->children();
        qsizetype pos = siblings.indexOf(placeholder);
        if (pos >= 0 && pos + 1 < siblings.size())
            button->m_pLabel = qobject_cast<QLabel *>(siblings[pos + 1]);
        delete placeholder;
        button->show();
    }
    if (toggle) {
        if (m_pSelection && bound) {
            if (*m_pSelection < 0) {
                button->setEnabled(false);
                if (QWidget *label = button->GetLabel())
                    label->setEnabled(false);
            } else {
                button->m_bPressed = *m_pSelection != 0 ? 1 : 0;
                button->setDown(button->m_bPressed != 0);
            }
        }
        return bound;
    }
    if (button->focusPolicy() & Qt::TabFocus)
        m_bRadioTabStops = 1;
    if (m_pSelection && bound && *m_pSelection == button->m_nIndex)
        Select(button->m_nIndex, false);
    return bound;
}

int CVRQBitmapButtonGroup::CreateButton(QWidget *parent, const CRect &rect) {
    if (!parent)
        return -1;
    auto *button = new CVRQBitmapButton(parent);
    button->setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
    SetDlgCtrlID(button, NextBitmapButtonId());
    button->m_pGroup = this;
    button->m_nIndex = GetSize();
    m_Buttons.emplace_back(button);
    button->show();
    return button->m_nIndex;
}

bool CVRQBitmapButtonGroup::LoadButtonBitmaps(QWidget *parent, const CRect &rect, const char *normal,
                                              const char *selected, const char *focus, const char *disabled) {
    int index = CreateButton(parent, rect);
    if (index < 0)
        return false;
    auto name = [](const char *n) { return n ? LoadButtonBitmap(QString::fromUtf8(n)) : QPixmap(); };
    GetAt(index)->SetBitmaps(name(normal), name(selected), name(focus), name(disabled));
    return true;
}

void CVRQBitmapButtonGroup::ReleaseOthers(CVRQBitmapButton *pressed) {
    if (m_pSelection)
        *m_pSelection = 0;
    for (auto &b : m_Buttons) {
        if (!b || b.data() == pressed)
            continue;
        b->m_bPressed = 0;
        b->setDown(false);
        b->update();
    }
    if (pressed && pressed->m_bPressed && m_pSelection)
        *m_pSelection = pressed->m_bToggle ? 1 : pressed->m_nIndex;
}

int CVRQBitmapButtonGroup::Select(int index, bool focus) {
    CVRQBitmapButton *b = GetAt(index);
    if (!b)
        return -1;
    b->m_bSilentOnce = 1;
    b->Press();
    if (m_bRadioTabStops)
        for (auto &other : m_Buttons)
            if (other)
                other->setFocusPolicy(other.data() == b ? Qt::StrongFocus : Qt::ClickFocus);
    if (focus)
        b->setFocus();
    return index;
}

int CVRQBitmapButtonGroup::GetPressed() const {
    for (int i = 0; i < GetSize(); ++i)
        if (GetAt(i) && GetAt(i)->m_bPressed)
            return i;
    return -1;
}

bool CVRQBitmapButtonGroup::Contains(const CVRQBitmapButton *button) const {
    for (auto &b : m_Buttons)
        if (b.data() == button)
            return true;
    return false;
}

void CVRQBitmapButtonGroup::SyncToggleButton() {
    CVRQBitmapButton *b = GetAt(0);
    if (!b || !b->m_bToggle || !m_pSelection)
        return;
    QWidget *label = b->GetLabel();
    if (*m_pSelection >= 0) {
        b->setEnabled(true);
        if (label)
            label->setEnabled(true);
        b->m_bPressed = *m_pSelection != 0 ? 0 : 1;
        b->Press();
    } else {
        *m_pSelection = -1;
        b->m_bPressed = 0;
        b->setDown(false);
        b->setEnabled(false);
        if (label)
            label->setEnabled(false);
    }
}

bool CVRQBitmapButtonGroup::EnableButton(int index, bool enable) {
    CVRQBitmapButton *b = GetAt(index);
    if (!b)
        return false;
    if (!enable) {
        b->m_bPressed = 0;
        b->setDown(false);
        if (b->m_bToggle && m_pSelection)
            *m_pSelection = 0;
    }
    if (QWidget *label = b->GetLabel())
        label->setEnabled(enable);
    b->setEnabled(enable);
    return true;
}

bool CVRQBitmapButtonGroup::ShowButton(int index, bool show) {
    CVRQBitmapButton *b = GetAt(index);
    if (!b)
        return false;
    if (QWidget *label = b->GetLabel())
        label->setVisible(show);
    b->setVisible(show);
    return true;
}

// --- CVRQFlatButton

void CVRQFlatButton::SetBitmaps(const QPixmap &normal, const QPixmap &selected, const QPixmap &focus,
                                const QPixmap &disabled) {
    m_normal = normal;
    m_selected = selected;
    m_focus = focus;
    m_disabled = disabled;
    update();
}

void CVRQFlatButton::enterEvent(QEnterEvent *e) {
    m_pFocusBefore = QApplication::focusWidget();
    m_bHover = 1;
    update();
    QPushButton::enterEvent(e);
}

void CVRQFlatButton::leaveEvent(QEvent *e) {
    m_bHover = 0;
    update();
    QPushButton::leaveEvent(e);
}

void CVRQFlatButton::EndHover() {
    if (m_pFocusBefore)
        m_pFocusBefore->setFocus();
    m_pFocusBefore = nullptr;
    m_bHover = 0;
    update();
}

void CVRQFlatButton::paintEvent(QPaintEvent *) {
    QPainter p(this);
    const QPixmap &pix = isDown() && !m_selected.isNull()                ? m_selected
                         : (hasFocus() || m_bHover) && !m_focus.isNull() ? m_focus
                         : !isEnabled() && !m_disabled.isNull()          ? m_disabled
                                                                         : m_normal;
    if (pix.isNull()) {
        p.setPen(m_bHover ? Qt::blue : Qt::black);
        p.drawText(rect(), Qt::AlignCenter, text());
        return;
    }
    // white parts of an opaque picture let the background show through; a picture with its
    // own transparency is simply drawn over it
    if (!pix.hasAlphaChannel())
        p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(rect(), pix);
}

// --- hint buttons

namespace {
CString g_hint;

void SendHint(QWidget *button, unsigned hintId, bool show) {
    QWidget *parent = FindMsgTargetWidget(button->parentWidget());
    if (show) {
        if (hintId == 0)
            return;
        g_hint = LoadStringId(hintId);
        SendMessage(parent, WM_VRQ_PROMPT, 3, PromptParam(&g_hint));
    } else {
        SendMessage(parent, WM_VRQ_PROMPT, 0, 0);
    }
}
} // namespace

bool CUbkButton::AttachWithHint(unsigned controlId, unsigned hintId, QWidget *dialog) {
    m_nHintId = hintId;
    if (GetDlgCtrlID(this) == 0)
        SetDlgCtrlID(this, static_cast<int>(controlId));
    return GetDlgItem(dialog, static_cast<int>(controlId)) == this;
}

void CUbkButton::enterEvent(QEnterEvent *e) {
    SendHint(this, m_nHintId, true);
    QPushButton::enterEvent(e);
}

void CUbkButton::leaveEvent(QEvent *e) {
    SendHint(this, m_nHintId, false);
    QPushButton::leaveEvent(e);
}

void CUbkBitButton::enterEvent(QEnterEvent *e) {
    SendHint(this, m_nHintId, true);
    CVRQFlatButton::enterEvent(e);
}

void CUbkBitButton::leaveEvent(QEvent *e) {
    SendHint(this, m_nHintId, false);
    CVRQFlatButton::leaveEvent(e);
}
