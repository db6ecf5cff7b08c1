#include "pages/CDLGOrvAlternate.h"

#include <QApplication>
#include <QLayout>
#include <QMainWindow>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <algorithm>

#include "platform/qt/CDC.h"
#include "settings/COrvalinApp.h"
#include "uilib/VrqMessages.h"

namespace orvui {

namespace {

// The reference size of the alternate display in dialog units.
constexpr int kReferenceWidth = 368;
constexpr int kReferenceHeight = 317;
constexpr int kButtonHeight = 24;
constexpr int kButtonTop = 3;
constexpr int kSubTop = 35;
constexpr int kSubBottom = 49;
constexpr int kSubWidth = 21;

// The main row: pictures (normal, selected, and for the switchable ones focus and
// unavailable) and where a click leads: a command to close with, or a navigation target.
struct MainButton {
    const char *normal;
    const char *selected;
    const char *unavailable; // null: always available
    int result;              // close with this result (1: with the target)
    int target;
};
constexpr MainButton kMain[7] = {
    {"GRUND_B_N", "GRUND_B_D", nullptr, 40001, 0}, {"HEIZ_B_N", "HEIZ_B_D", "HEIZ_B_U", 40006, 0},
    {"WRZ_B_N", "WRZ_B_D", nullptr, 1, 2},         {"VERB_B_N", "VERB_B_D", nullptr, 1, 5},
    {"SCHORN_B_N", "SCHORN_B_D", nullptr, 1, 4},   {"KOPF_B_N", "KOPF_B_D", "KOPF_B_U", 1, 7},
    {"NLV_B_N", "NLV_B_D", "NLV_B_U", 1, 3},
};
constexpr const char *kSub[3][2] = {
    {"EINS_B_N", "EINS_B_D"}, {"ZWEI_B_N", "ZWEI_B_D"}, {"DREI_B_N", "DREI_B_D"}};

QSize ScreenSize() {
    if (COrvDialog::s_ScreenSize)
        return COrvDialog::s_ScreenSize();
    QScreen *s = QGuiApplication::primaryScreen();
    return s ? s->size() : QSize(1024, 768);
}

} // namespace

CDLGOrvAlternate::CDLGOrvAlternate(UINT templateId, QWidget *parent, CVRQBase *owner, int promptMode)
    : COrvDialog(templateId, parent, owner, promptMode) {}

CDLGOrvAlternate::~CDLGOrvAlternate() = default;

bool CDLGOrvAlternate::IsAlternateMode() {
    return theApp.GetProfileInt("Global", "Alternate", 0) != 0;
}

int CDLGOrvAlternate::ButtonWidthFor(int screenWidth, int textHeight, QString *prefix) {
    const bool small = screenWidth < 800 || textHeight < 17;
    if (prefix)
        *prefix = small ? QStringLiteral("M_") : QString();
    return small ? 84 : 104;
}

void CDLGOrvAlternate::PositionDialog() {
    QWidget *p = parentWidget();
    if (!p || isWindow()) {
        CVRQDialog::PositionDialog();
        return;
    }
    // bottom on the bottom of the main window, as far as the parent shows it
    int bottom = p->height();
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *frame = qobject_cast<QMainWindow *>(w); frame && frame->isAncestorOf(p))
            bottom = std::min(bottom, p->mapFrom(frame, QPoint(0, frame->height())).y());
    move(std::max(0, (p->width() - width()) / 2), std::max(0, bottom - height()));
}

bool CDLGOrvAlternate::OnInitDialog() {
    m_bAlternate = IsAlternateMode();
    if (m_bAlternate) {
        GrowToReference();
        m_nButtonWidth = ButtonWidthFor(ScreenSize().width(), QFontMetrics(font()).height(), &m_strPrefix);
        MakeButtonRows();
        SelectFromTarget();
    }
    return COrvDialog::OnInitDialog();
}

void CDLGOrvAlternate::GrowToReference() {
    if (QLayout *l = layout())
        l->activate();
    // dialog units of the page's font
    const QFontMetrics fm(font());
    const int baseX = std::max(1, fm.averageCharWidth());
    const int baseY = std::max(1, fm.height());
    const int refW = kReferenceWidth * baseX / 4;
    const int refH = kReferenceHeight * baseY / 8;
    // the size the page's controls ask for (the window may have its parent's size by now)
    const QSize client = layout() ? layout()->sizeHint() : size();
    const int dw = std::max(0, refW - client.width());
    const int dh = std::max(0, refH - client.height());
    const int w = client.width() + dw + 10;
    const int h = client.height() + dh + 48;
    // every child moves right and down: the layout keeps them there
    const int dx = dw / 2 + 5;
    const int dy = dh / 2 + 48;
    if (QLayout *l = layout()) {
        QMargins m = l->contentsMargins();
        l->setContentsMargins(m.left() + dx, m.top() + dy, m.right() + (w - client.width() - dx),
                              m.bottom() + (h - client.height() - dy));
    } else {
        for (QWidget *c : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
            c->move(c->pos() + QPoint(dx, dy));
    }
    // the margins keep the size: the layout asks for the controls and the margins together
    resize(w, h);
}

void CDLGOrvAlternate::MakeButtonRows() {
    const int bw = m_nButtonWidth;
    const int left = (width() - 7 * bw) / 2;
    const QByteArray prefix = m_strPrefix.toLatin1();
    auto name = [&](const char *n) { return n ? prefix + n : QByteArray(); };
    const int available[7] = {1, m_bRaumButton, 1, 1, 1, m_bKopfButton, m_bNebenLuftButton};
    for (int i = 0; i < 7; ++i) {
        const MainButton &b = kMain[i];
        const CRect r(left + i * bw, kButtonTop, left + (i + 1) * bw, kButtonTop + kButtonHeight);
        const QByteArray normal = name(b.normal), selected = name(b.selected), off = name(b.unavailable);
        m_MainRow.LoadButtonBitmaps(this, r, normal.constData(), selected.constData(),
                                    b.unavailable ? normal.constData() : nullptr,
                                    b.unavailable ? off.constData() : nullptr);
        if (!available[i])
            m_MainRow.EnableButton(i, false);
    }
    // the sections of the connecting piece, then those of the chimney
    const double firstFactor = m_strPrefix.isEmpty() ? 3.2 : 3.0;
    const int starts[2] = {left + static_cast<int>(firstFactor * bw), left + static_cast<int>(4.2 * bw)};
    for (int g = 0; g < 2; ++g)
        for (int k = 0; k < 3; ++k) {
            const CRect r(starts[g] + k * kSubWidth, kSubTop, starts[g] + (k + 1) * kSubWidth, kSubBottom);
            m_SubRow.LoadButtonBitmaps(this, r, kSub[k][0], kSub[k][1], nullptr, nullptr);
        }
}

void CDLGOrvAlternate::SelectFromTarget() {
    const int target = m_nNavKind;
    int main = -1;
    switch (target) {
    case 40001:
        main = 0;
        m_nNavKind = 40006;
        break;
    case 40006:
        main = 1;
        m_nNavKind = 2;
        break;
    case 2:
        main = 2;
        break;
    case 5:
        main = 3;
        break;
    case 4:
        main = 4;
        break;
    case 7:
        main = 5;
        break;
    case 3:
        main = 6;
        break;
    default:
        break;
    }
    if (main >= 0) {
        m_MainRow.Select(main, false);
        m_nSelectedMain = main;
    }
    if (target == 2 || target == 3 || target == 7)
        m_nNavKind = 0;
    if (m_nNavKind == 5 || m_nNavKind == 4) {
        const int sub = std::clamp(m_nNavPos, 0, 2);
        m_SubRow.Select((m_nNavKind == 5 ? 0 : 3) + sub, false);
        m_nNavKind = 0;
    }
}

LRESULT CDLGOrvAlternate::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_VRQ_BITMAPPRESSED) {
        auto *button = reinterpret_cast<CVRQBitmapButton *>(lParam);
        const CVRQBitmapButtonGroup *group = button ? button->m_pGroup : nullptr;
        if (group == &m_MainRow || group == &m_SubRow) {
            OnButtonRow(static_cast<int>(wParam), group);
            return 1;
        }
    }
    return COrvDialog::WindowProc(message, wParam, lParam);
}

void CDLGOrvAlternate::OnButtonRow(int index, const CVRQBitmapButtonGroup *group) {
    if (group == &m_MainRow) {
        if (index < 0 || index >= 7)
            return;
        const MainButton &b = kMain[index];
        if (b.target) {
            m_nNavKind = b.target;
            m_nNavPos = 0;
        }
        m_nResult = b.result;
    } else if (group == &m_SubRow) {
        if (index < 0 || index >= 6)
            return;
        m_nNavKind = index < 3 ? 5 : 4;
        m_nNavPos = index % 3;
        m_nResult = 1;
    } else {
        return;
    }
    CloseWithResult();
}

void CDLGOrvAlternate::paintEvent(QPaintEvent *e) {
    COrvDialog::paintEvent(e);
    if (!m_bAlternate)
        return;
    QPainter p(this);
    const COLORREF c = m_Colours.header;
    QPen pen(QColor(GetRValue(c), GetGValue(c), GetBValue(c)));
    pen.setWidth(5);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(QPoint(3, 30), QPoint(width() - 1 - 3, height() - 1 - 28)));
}

} // namespace orvui
