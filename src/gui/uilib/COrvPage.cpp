#include "uilib/COrvPage.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStackedWidget>
#include <QTabWidget>
#include <cstdio>

#include "document/COrvalinDoc.h"
#include "model/CModul.h"
#include "model/CVRQBase.h"
#include "platform/qt/CDC.h"
#include "platform/qt/QtText.h"
#include "platform/qt/WindowText.h"
#include "resources/StringTable.h"
#include "settings/COrvalinApp.h"
#include "uilib/CDlgItem.h"
#include "uilib/CEnhMetaFile.h"
#include "uilib/CMyComboBox.h"
#include "uilib/VrqMessages.h"

namespace orvui {

namespace {

QSize PrimaryScreenSize() {
    QScreen *s = QGuiApplication::primaryScreen();
    return s ? s->geometry().size() : QSize(1024, 768);
}

int MulDiv(int a, int b, int c) {
    return c == 0 ? a : static_cast<int>((static_cast<long long>(a) * b + (a >= 0 ? c / 2 : -c / 2)) / c);
}

CString Format(const char *format, int a, int b = 0) {
    char buf[64];
    std::snprintf(buf, sizeof buf, format, a, b);
    return CString(buf);
}

} // namespace

QSize (*COrvDialog::s_ScreenSize)() = PrimaryScreenSize;

NavPictureMaker &NavPictureFactory() {
    static NavPictureMaker maker = nullptr;
    return maker;
}

NavSelector &NavSelectorFunction() {
    static NavSelector selector = nullptr;
    return selector;
}

NavPictureRootSetter &NavPictureRootFunction() {
    static NavPictureRootSetter setter = nullptr;
    return setter;
}

void SetButtonToolTips(QWidget *dialog, bool tips) {
    const struct {
        int id;
        unsigned text;
    } kTips[] = {{1, 10421}, {ID_BACK, 10422}, {ID_HELP_BUTTON, 10423}, {2, 10424}};
    for (const auto &t : kTips)
        if (QWidget *w = GetDlgItem(dialog, t.id))
            w->setToolTip(tips ? QtText(LoadStringId(t.text)) : QString());
}

QWidget *MakeNavPicture(CNavigate *root, QWidget *dialog, int placeholderId) {
    if (!root || !NavPictureFactory() || theApp.GetProfileInt("Global", "Navigate", 1) == 0)
        return nullptr;
    return NavPictureFactory()(root, dialog, placeholderId);
}

COLORREF ParseColourText(const CString &text) {
    int c[3] = {0, 0, 0};
    std::sscanf(text.c_str(), "%d %d %d", &c[0], &c[1], &c[2]);
    return RGB(c[0], c[1], c[2]);
}

CString CaptionForSection(const CString &section, CVRQBase *owner, COrvalinDoc *doc) {
    auto *modul = dynamic_cast<CModul *>(owner);
    const int id1 = modul ? modul->GetId1() : 0;
    const int id2 = modul ? modul->GetId2() : 0;
    const bool multi = doc && doc->IsMehrfach();
    const int hosen = doc ? doc->AufBauE().m_Hosenstueck.GetValue() : 0;
    if (section == "WRZ") {
        CString s = LoadStringId(32772);
        if (multi)
            s += Format(" (%d.%d)", id1, id2);
        return s;
    }
    if (section == "VERB") {
        if (hosen == 1)
            return LoadStringId(id2 == 1 ? 243 : 244);
        CString s = LoadStringId(97);
        if (multi)
            s += Format(" (%d.%d)", id1, id2);
        else if (doc && doc->AufBauE().m_AbsVerb.GetValue() >= 1)
            s += Format(" (%d)", id2);
        return s;
    }
    if (section == "SCHORN") {
        if (hosen == 2)
            return LoadStringId(id1 == 1 ? 245 : 248);
        CString s = LoadStringId(145);
        const int count = doc ? doc->Schorn().GetSize() : 0;
        if (count >= 2)
            s += Format(" (%d)", id1);
        else if (doc && doc->AufBauE().m_AbsSchorn.GetValue() >= 1)
            s += Format(" (%d)", id2);
        return s;
    }
    static const struct {
        const char *section;
        unsigned id;
    } kFixed[] = {{"MUENDUNG", 1084}, {"PROJEKT", 10725},   {"INIT-EINFACH", 10058}, {"Grunddaten", 10095},
                  {"AufRaum", 10404}, {"WTAUSCHER", 10590}, {"Nebenluft", 10039},    {"ABGASABL", 10612}};
    for (const auto &f : kFixed)
        if (section == f.section)
            return LoadStringId(f.id);
    return CString();
}

COrvDialog::COrvDialog(UINT templateId, QWidget *parent, CVRQBase *owner, int promptMode)
    : CVRQDialog(templateId, parent, owner, promptMode), m_nPageTemplate(templateId) {
    AddBlueTextId(1606);
    // Ctrl+Tab, Ctrl+Shift+Tab and Ctrl+Return as the page's accelerators.
    auto accel = [this](QKeySequence keys, int command) {
        auto *s = new QShortcut(keys, this);
        s->setContext(Qt::WidgetWithChildrenShortcut);
        connect(s, &QShortcut::activated, this,
                [this, command] { SendMessage(this, WM_COMMAND, static_cast<WPARAM>(command), 0); });
    };
    accel(QKeySequence(Qt::CTRL | Qt::Key_Tab), 1054);
    accel(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), 1055);
    accel(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), 1055);
    accel(QKeySequence(Qt::CTRL | Qt::Key_Return), 1060);
    accel(QKeySequence(Qt::CTRL | Qt::Key_Enter), 1060);
}

COrvDialog::~COrvDialog() = default;

bool COrvDialog::Create(UINT templateId, QWidget *parent, const CString &section, COrvalinDoc *doc) {
    m_nPageTemplate = templateId;
    setParent(parent, Qt::Widget);
    if (m_pOwner) {
        CString name = section.IsEmpty() ? m_pOwner->GetSection() : section;
        m_strCaption = CaptionForSection(name, m_pOwner, doc);
        if (!name.IsEmpty()) {
            m_Colours.header = ParseColourText(theApp.GetProfileString(name, "CLHEADER", "255 255 128"));
            m_Colours.font = ParseColourText(theApp.GetProfileString(name, "CLFONT", "0 0 0"));
        }
    }
    if (parent)
        setGeometry(parent->rect());
    // the window exists once it is initialised; the host shows it later
    InitOnce();
    return true;
}

bool COrvDialog::OnInitDialog() {
    bool result = CVRQDialog::OnInitDialog();
    if (m_pSketchRoot && !m_pNavPicture)
        m_pNavPicture = MakeNavPicture(m_pSketchRoot, this, 1067);
    ScaleForSmallScreen();
    const bool tips = theApp.GetProfileInt("Global", "ToolTip", 1) != 0;
    SetButtonToolTips(this, tips);
    if (m_pNavPicture)
        m_pNavPicture->setToolTip(tips ? QString(" ") : QString());
    // the pointer goes onto the OK button when it is over the page (the desktop may forbid it)
    if (QWidget *ok = GetDlgItem(this, 1))
        if (rect().contains(mapFromGlobal(QCursor::pos())))
            QCursor::setPos(ok->mapToGlobal(ok->rect().center()));
    QWidget *p = parentWidget();
    if (p && !m_pFocusEdit &&
        (qobject_cast<QTabWidget *>(p) || qobject_cast<QStackedWidget *>(p) || p->inherits("QLabel") ||
         p->property("orvPlaceholder").toBool())) {
        const bool inStatic = !qobject_cast<QTabWidget *>(p) && !qobject_cast<QStackedWidget *>(p);
        m_pFocusEdit = new CSteuerTabControl(this, inStatic ? 1 : 0);
        // Shift+Tab out of the first field goes back a page, as Tab past the last goes on
        if (QWidget *first = FirstField())
            first->installEventFilter(this);
    }
    return result;
}

QWidget *COrvDialog::FirstField() const {
    for (QWidget *w : findChildren<QWidget *>())
        if (w != m_pFocusEdit && w->isEnabled() && !w->isHidden() && (w->focusPolicy() & Qt::TabFocus) &&
            !qobject_cast<QTabWidget *>(w))
            return w;
    return nullptr;
}

bool COrvDialog::eventFilter(QObject *watched, QEvent *e) {
    if (e->type() == QEvent::KeyPress && m_pFocusEdit && m_pFocusEdit->m_bPageSwitching) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Backtab ||
            (k->key() == Qt::Key_Tab && (k->modifiers() & Qt::ShiftModifier))) {
            QWidget *p = parentWidget();
            PostMessage(p ? p->parentWidget() : nullptr, WM_VRQ_PREVPAGE, 0,
                        reinterpret_cast<LPARAM>(m_pFocusEdit));
            return true;
        }
    }
    return CVRQDialog::eventFilter(watched, e);
}

CSteuerTabControl::CSteuerTabControl(QWidget *page, int pageSwitching)
    : QLineEdit(page), m_bPageSwitching(pageSwitching) {
    SetDlgCtrlID(this, IDC_AUX_WINDOW);
    // pages recognise the hand-over edit by this text
    setText(QString::fromUtf8("@@@@CSteuerTabControl\xC2\xA7\xC2\xA7\xC2\xA7\xC2\xA7"));
    setGeometry(0, 0, 0, 0);
    setFocusPolicy(Qt::TabFocus);
    show();
}

void CSteuerTabControl::focusInEvent(QFocusEvent *e) {
    QLineEdit::focusInEvent(e);
    auto *page = dynamic_cast<COrvDialog *>(parentWidget());
    QWidget *host = page && page->parentWidget() ? page->parentWidget()->parentWidget() : nullptr;
    // the last field refused to be left (a wrong or out-of-range value): its focus comes back,
    // so neither the next page nor the next control of the host is taken meanwhile
    if (!page || CDlgItem::s_bFocusReturning)
        return;
    const bool back = e->reason() == Qt::BacktabFocusReason;
    if (e->reason() != Qt::TabFocusReason && !back) {
        if (QWidget *first = page->findChild<QWidget *>())
            first->setFocus();
        return;
    }
    if (m_bPageSwitching && host) {
        PostMessage(host, back ? WM_VRQ_PREVPAGE : WM_VRQ_NEXTPAGE, 0, reinterpret_cast<LPARAM>(this));
        return;
    }
    // the focus moves on in the enclosing dialog
    QWidget *w = page;
    for (int guard = 0; guard < 1000; ++guard) {
        w = back ? w->previousInFocusChain() : w->nextInFocusChain();
        if (!w || w == page)
            return;
        if (!page->isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(e->reason());
            return;
        }
    }
}

void COrvDialog::ScaleForSmallScreen() {
    const QSize screen = s_ScreenSize();
    if (screen.width() >= 1024 || m_bNoScaling)
        return;
    const int sw = screen.width(), sh = screen.height();
    QFont f = font();
    if (f.pixelSize() > 0)
        f.setPixelSize(MulDiv(f.pixelSize(), sh, 768));
    else
        f.setPointSizeF(f.pointSizeF() * sh / 768.0);
    f.setFamily("Arial");
    setFont(f);
    QRect g = geometry();
    setGeometry(MulDiv(g.left(), sw, 1024), MulDiv(g.top(), sh, 768), MulDiv(g.width(), sw, 1024),
                MulDiv(g.height() + 10, sh, 768));
    for (QWidget *child : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (GetDlgCtrlID(child) == 110 || child->isWindow())
            continue;
        QRect r = child->geometry();
        int h = MulDiv(r.height(), sh, 768);
        if (auto *combo = qobject_cast<QComboBox *>(child))
            h += combo->view() ? combo->view()->minimumWidth() : 0;
        child->setGeometry(MulDiv(r.left(), sw, 1024), MulDiv(r.top(), sh, 768), MulDiv(r.width(), sw, 1024),
                           h);
        child->setFont(f);
    }
    PositionDialog();
}

void COrvDialog::PositionDialog() {
    // a page inside a host is centred in its parent; a modal page as every dialog
    if (QWidget *p = parentWidget(); p && !isWindow()) {
        move((p->width() - width()) / 2, (p->height() - height()) / 2);
        return;
    }
    CVRQDialog::PositionDialog();
}

void COrvDialog::CloseWithResult() {
    ExchangeValues(true);
    if (m_pHost)
        PostMessage(m_pHost, WM_VRQDLGCLOSE, static_cast<WPARAM>(m_nResult), 0);
    else
        done(m_nResult);
}

void COrvDialog::reject() {
    if (m_pHost)
        PostMessage(m_pHost, WM_VRQDLGCLOSE, 2, 0);
    else
        done(2);
}

void COrvDialog::CloseDirect() {
    QWidget *host = m_pHost;
    m_pHost = nullptr;
    CloseWithResult();
    m_pHost = host;
}

void COrvDialog::FocusPage() {
    if (CheckBeforeLeave())
        setFocus();
}

namespace {

// The layout below the widget's parent that manages it, or null.
QLayout *LayoutOf(QWidget *w) {
    if (QWidget *parent = w->parentWidget())
        for (QLayout *l : parent->findChildren<QLayout *>())
            if (l->indexOf(w) >= 0)
                return l;
    return nullptr;
}

} // namespace

void COrvDialog::MoveOverPlaceholder(int placeholderId, int controlId) {
    QWidget *ph = GetDlgItem(this, placeholderId);
    QWidget *c = GetDlgItem(this, controlId);
    if (!ph || !c || ph == c)
        return;
    if (QLayout *cell = LayoutOf(ph)) {
        // a page built with layouts: the control takes the placeholder's cell
        if (QLayout *own = LayoutOf(c))
            own->removeWidget(c);
        if (c->parentWidget() != ph->parentWidget())
            c->setParent(ph->parentWidget());
        delete cell->replaceWidget(ph, c);
        c->show();
    } else {
        c->setGeometry(ph->geometry());
    }
    c->update();
    ph->hide();
}

void COrvDialog::DrawPicture(CDC *dc, int controlId, long pictureNumber) {
    QWidget *frame = GetDlgItem(this, controlId);
    if (!dc || !frame || pictureNumber <= 0)
        return;
    const QRect r(frame->mapTo(this, QPoint(0, 0)), frame->size());
    std::shared_ptr<const CEnhMetaFile> picture = CEnhMetaFile::FromPictureTable(pictureNumber);
    picture->Play(*dc, CRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1));
}

void COrvDialog::SetPicture(int controlId, long pictureNumber) {
    if (pictureNumber > 0)
        m_Pictures[controlId] = pictureNumber;
    else
        m_Pictures.erase(controlId);
    update();
}

long COrvDialog::GetPicture(int controlId) const {
    auto it = m_Pictures.find(controlId);
    return it == m_Pictures.end() ? 0 : it->second;
}

void COrvDialog::paintEvent(QPaintEvent *e) {
    CVRQDialog::paintEvent(e);
    if (m_Pictures.empty())
        return;
    QPainter painter(this);
    CDC dc(&painter);
    for (const auto &[controlId, number] : m_Pictures)
        DrawPicture(&dc, controlId, number);
}

void COrvDialog::FillComboFromStrings(int comboId, unsigned first, unsigned last) {
    auto *combo = qobject_cast<QComboBox *>(GetDlgItem(this, comboId));
    if (!combo)
        return;
    if (auto *my = dynamic_cast<CMyComboBox *>(combo))
        my->ResetContent();
    else
        combo->clear();
    const int step = last >= first ? 1 : -1;
    for (long id = first;; id += step) {
        combo->addItem(QtText(LoadStringId(static_cast<unsigned>(id))));
        if (id == static_cast<long>(last))
            break;
    }
}

void COrvDialog::keyPressEvent(QKeyEvent *e) {
    if (e->key() == Qt::Key_F6)
        return; // the fields handle F6 themselves; the frame's pane switching never sees it
    CVRQDialog::keyPressEvent(e);
}

void CVRQCtrlTab::mousePressEvent(QMouseEvent *e) {
    m_bClicked = 1;
    QTabWidget::mousePressEvent(e);
}

void CVRQCtrlTab::focusInEvent(QFocusEvent *e) {
    QTabWidget::focusInEvent(e);
    const bool backward = e->reason() == Qt::BacktabFocusReason && !m_bClicked;
    m_bClicked = 0;
    QWidget *page = currentWidget();
    if (!page)
        return;
    QWidget *found = nullptr;
    for (QWidget *w : page->findChildren<QWidget *>()) {
        if (!w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus) ||
            GetDlgCtrlID(w) == IDC_AUX_WINDOW)
            continue;
        found = w;
        if (!backward)
            break;
    }
    if (found)
        found->setFocus(e->reason());
}

CVRQCtrlTab *COrvDialog::MakeSubPageTab() {
    if (!m_pSubTab) {
        m_pSubTab = new CVRQCtrlTab(this);
        SetDlgCtrlID(m_pSubTab, 1603);
        connect(m_pSubTab, &QTabWidget::currentChanged, this, [this](int) { OnTabSelChange(); });
    }
    return m_pSubTab;
}

void COrvDialog::SetTabPage(int index, COrvDialog *page) {
    QTabWidget *tab = MakeSubPageTab();
    if (index < 0 || !page)
        return;
    if (index < tab->count())
        tab->removeTab(index);
    page->setWindowFlags(Qt::Widget); // a sub-page is a child window of the tab
    tab->insertTab(index, page, QtText(page->m_strCaption));
}

void COrvDialog::OnTabSelChange() {
    if (!m_pSubTab || m_pSubTab->currentIndex() < 0)
        return;
    const int sel = m_pSubTab->currentIndex();
    for (int i = 0; i < m_pSubTab->count(); ++i)
        if (i != sel)
            if (auto *p = dynamic_cast<COrvDialog *>(m_pSubTab->widget(i)))
                p->ExchangeValues(true);
    if (auto *p = dynamic_cast<COrvDialog *>(m_pSubTab->widget(sel)))
        p->FocusPage();
    m_nCurTab = sel;
    OnTabChanged(sel);
}

void COrvDialog::NextSubPage(bool forward) {
    // a sub-page passes the keys on to the page that holds its tab control
    for (QWidget *p = parentWidget(); p; p = p->parentWidget())
        if (auto *tab = qobject_cast<QTabWidget *>(p)) {
            if (auto *owner = dynamic_cast<COrvDialog *>(tab->parentWidget())) {
                owner->NextSubPage(forward);
                return;
            }
            break;
        }
    if (!m_pSubTab || m_pSubTab->count() == 0)
        return;
    QWidget *focus = window()->focusWidget();
    const bool onSelf = !focus || !m_pSubTab->isAncestorOf(focus);
    int next;
    if (forward)
        next = onSelf ? 0 : m_pSubTab->currentIndex() + 1;
    else
        next = onSelf ? m_pSubTab->count() - 1 : m_pSubTab->currentIndex() - 1;
    if (next < 0 || next >= m_pSubTab->count()) {
        FocusPage();
        return;
    }
    if (next == m_pSubTab->currentIndex())
        OnTabSelChange();
    else
        m_pSubTab->setCurrentIndex(next);
}

bool COrvDialog::GetControlColours(QWidget *control, COLORREF &text, COLORREF &background, bool &hasText,
                                   bool &hasBackground) {
    if (control && !control->hasFocus()) {
        if (auto *b = qobject_cast<QPushButton *>(control); b && !b->isEnabled()) {
            background = RGB(255, 255, 255);
            hasBackground = true;
            hasText = false;
            return true;
        }
        if (SendMessage(control, WM_VRQ_ISPROGRAMVALUE, 0, 0) == IDC_AUX_WINDOW) {
            background = RGB(0, 255, 0);
            hasBackground = true;
            hasText = false;
            return true;
        }
    }
    return CVRQDialog::GetControlColours(control, text, background, hasText, hasBackground);
}

LRESULT COrvDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_VRQ_OBJECTNOTIFY:
        OnObjectNotify(wParam, lParam);
        return 1;
    case WM_VRQ_GETFOCUSEDIT:
        return m_pFocusEdit ? reinterpret_cast<LRESULT>(m_pFocusEdit) : 0;
    case WM_COMMAND: {
        const int id = static_cast<int>(wParam & 0xFFFF);
        if (id == 1054 || id == 1055) {
            NextSubPage(id == 1054);
            return 1;
        }
        if (id == 1060) {
            QWidget *p = parentWidget();
            PostMessage(p ? p->parentWidget() : nullptr, WM_VRQ_NEXTOBJECT, 0, 0);
            return 1;
        }
        break;
    }
    default:
        break;
    }
    return CVRQDialog::WindowProc(message, wParam, lParam);
}

} // namespace orvui
