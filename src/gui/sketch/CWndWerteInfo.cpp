#include "sketch/CWndWerteInfo.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "model/CVRQBase.h"

namespace {
// the room left of the widest label, as the boxes beside the sketch leave it
constexpr int kLabelInset = 3;

CString TrimRight(CString s) {
    s.TrimRight();
    return s;
}
} // namespace

CWndWerteInfo::CWndWerteInfo(QWidget *parent) : QWidget(parent) {}
CWndWerteInfo::~CWndWerteInfo() = default;

CWndWerteInfo *CWndWerteInfo::Create(QWidget *pParent) {
    auto *w = new CWndWerteInfo(pParent);
    w->setGeometry(0, 0, 200, 200);
    w->hide();
    CDC dc;
    w->m_Font.CreateScaled(&dc, "Arial", 110, 0, 0, 0, false);
    dc.SelectObject(static_cast<const CFont &>(w->m_Font));
    w->m_nLineHeight = dc.GetTextExtent("Xg").cy;
    return w;
}

void CWndWerteInfo::Columns(int bw, int R, int c[4]) {
    if (R <= 0)
        R = 1;
    c[0] = bw * 85 / R;
    c[1] = bw * 90 / R;
    c[2] = bw * 180 / R;
    c[3] = bw * 182 / R;
}

void CWndWerteInfo::ShowForObject(CVRQBase *pOwner, int nWidth, int nRefWidth, int nTextSel, const CRect &sym,
                                  int nKind, int ex, int ey) {
    m_pOwner = pOwner;
    m_nKind = nKind;
    m_nRefWidth = nRefWidth;
    m_nTextSel = nTextSel;
    m_Labels.clear();
    m_Values.clear();
    m_Units.clear();
    if (pOwner) {
        int kind = 0;
        for (int guard = 0; guard < 1000; ++guard) {
            CString l, v, u;
            if (!pOwner->GetValueLines(kind, l, v, u, nTextSel, 0))
                break;
            if (nKind == 7 && kind < 100) {
                // the chimney head shows its results only
                kind = 99;
                continue;
            }
            if (l.IsEmpty() && v.IsEmpty() && u.IsEmpty())
                continue;
            m_Labels.push_back(TrimRight(l));
            m_Values.push_back(TrimRight(v));
            m_Units.push_back(TrimRight(u));
        }
    }
    // A label wider than its column (the device's "Einstellwert" in the window's font) would
    // lose its first letters at the left edge: the box grows by what the widest label lacks,
    // and every column moves right by as much.
    {
        CDC dc;
        dc.SelectObject(static_cast<const CFont &>(m_Font));
        int widest = 0;
        for (size_t i = 0; i < m_Labels.size(); ++i)
            if (!m_Values[i].IsEmpty())
                widest = std::max(widest, dc.GetTextExtent(m_Labels[i]).cx);
        int c[4];
        Columns(nWidth, nRefWidth, c);
        m_nLabelExtra = std::max(0, kLabelInset + widest - c[0]);
        nWidth += m_nLabelExtra;
    }
    int W = parentWidget() ? parentWidget()->width() : 0;
    int H = parentWidget() ? parentWidget()->height() : 0;
    if (ex <= 0 || ey <= 0)
        ex = ey = 1250;
    int x1 = W * sym.left / ex, x2 = W * sym.right / ex;
    int y1 = H - H * sym.top / ey, y2 = H - H * sym.bottom / ey;
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    int n = static_cast<int>(m_Labels.size()), lh = m_nLineHeight;
    CRect r;
    if (y2 - y1 < x2 - x1) {
        m_nPlacement = 0;
        r.left = x1 + (x2 - x1) / 2 - nWidth / 2;
        r.right = r.left + nWidth;
        r.bottom = y1;
        r.top = y1 - ((n + 1) * lh + 40);
    } else {
        m_nPlacement = 1;
        r.right = x1;
        r.left = x1 - nWidth - 40;
        r.top = y1 + (y2 - y1) / 2 - (n * lh) / 2;
        r.bottom = r.top + (n + 1) * lh;
    }
    m_nShift = 0;
    if (r.top < 0) {
        m_nShift = -r.top;
        r.bottom += m_nShift;
        r.top = 0;
    }
    m_rcWindow = r;
    setGeometry(r.left, r.top, r.Width(), r.Height());
}

void CWndWerteInfo::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    CDC dc(&painter);
    Paint(&dc, width(), height());
}

void CWndWerteInfo::Paint(CDC *pDC, int w, int h) {
    COLORREF oldBk = pDC->SetBkColor(RGB(0, 255, 255));
    CFont oldFont = pDC->SelectObject(static_cast<const CFont &>(m_Font));
    CPen oldPen = pDC->SelectObject(CPen{PS_NULL, 0, 0});
    CBrush oldBrush = pDC->SelectObject(CBrush::Solid(RGB(0, 255, 255)));
    if (m_nPlacement == 0) {
        pDC->RoundRect(CRect(0, 0, w, h - 40), CPoint(30, 30));
        const CPoint tri[3] = {{w / 2 - 10, h - 41}, {w / 2, h}, {w / 2 + 10, h - 41}};
        pDC->Polygon(tri, 3);
    } else {
        pDC->RoundRect(CRect(0, 0, w - 40, h), CPoint(30, 30));
        int d = (h - m_nShift) / 2;
        const CPoint tri[3] = {{w - 41, d - 10}, {w, d}, {w - 41, d + 10}};
        pDC->Polygon(tri, 3);
    }
    pDC->SelectObject(oldBrush);
    pDC->SelectObject(oldPen);
    DrawLines(pDC, w);
    pDC->SelectObject(oldFont);
    pDC->SetBkColor(oldBk);
}

void CWndWerteInfo::DrawLines(CDC *pDC, int w) {
    int bw = m_nPlacement == 1 ? w - 40 : w;
    int c[4];
    Columns(bw - m_nLabelExtra, m_nRefWidth, c);
    for (int &x : c)
        x += m_nLabelExtra;
    int lh = m_nLineHeight, y = 0;
    UINT oldAlign = pDC->SetTextAlign(TA_LEFT | TA_TOP);
    for (size_t i = 0; i < m_Labels.size(); ++i, y += lh) {
        const CString &label = m_Labels[i];
        if (!m_Values[i].IsEmpty()) {
            CRect r1(0, y, c[0], y + lh);
            pDC->DrawText(label, r1, DT_RIGHT | DT_SINGLELINE);
            pDC->TextOut(c[0], y, "=");
            CRect r2(c[1], y, c[2], y + lh);
            pDC->DrawText(m_Values[i], r2, DT_RIGHT | DT_SINGLELINE);
            pDC->TextOut(c[3], y, m_Units[i]);
            continue;
        }
        CRect r(0, y, bw, y + lh);
        if (pDC->GetTextExtent(label).cx <= bw) {
            pDC->DrawText(label, r, DT_CENTER | DT_SINGLELINE);
            continue;
        }
        int blank = label.ReverseFind(' ');
        if (blank < 0) {
            // no place to break: the heading stands alone on the next line
            y += lh;
            CRect r2(0, y, bw, y + lh);
            pDC->DrawText(label, r2, DT_CENTER | DT_SINGLELINE);
        } else if (blank == 0) {
            pDC->DrawText(label, r, DT_LEFT | DT_SINGLELINE);
        } else {
            pDC->DrawText(label.Left(blank), r, DT_CENTER | DT_SINGLELINE);
            y += lh;
            CRect r2(0, y, bw, y + lh);
            pDC->DrawText(label.Mid(blank + 1), r2, DT_CENTER | DT_SINGLELINE);
        }
    }
    pDC->SetTextAlign(oldAlign);
}
