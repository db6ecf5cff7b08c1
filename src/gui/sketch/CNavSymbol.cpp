#include "sketch/CNavSymbol.h"

#include <algorithm>

#include "model/CVRQBase.h"
#include "resources/StringTable.h"
#include "settings/COrvalinApp.h"
#include "sketch/CSketchDoc.h"
#include "sketch/CWndWerteInfo.h"
#include "sketch/SketchState.h"
#include "uilib/CVRQAchse.h"

void CSketchPicture::Play(QPainter &painter, const QRect &rc) const {
    if (frame.Width() <= 0 || frame.Height() <= 0)
        return;
    painter.save();
    painter.translate(rc.left(), rc.top());
    painter.scale(static_cast<double>(rc.width()) / frame.Width(),
                  static_cast<double>(rc.height()) / frame.Height());
    painter.drawPicture(0, 0, picture);
    painter.restore();
}

CNavSymbol::CNavSymbol(NavClass cls, int nKind, int nNumber, CVRQBase *pModel)
    : CNavigate(cls, nKind, nNumber, pModel) {
    m_Font.face = SubstituteFontFace("Symbol");
    m_Font.height = -25;
    m_Font.weight = FW_NORMAL;
    SketchState.bDetail = 0;
    SketchState.nAnzSchorn = 0;
    SketchState.nAnzVerb = 0;
    SketchState.nFarbe = theApp.GetProfileInt("LuL", "Farbe", 0);
}

CNavSymbol::~CNavSymbol() = default;

namespace {

// Draws what hangs below a link: a drawable symbol draws itself (its chains first); a plain
// data symbol passes the walk on to its own chains.
void DrawLink(CNavigate *p, CDC *pDC, CDC *pAttribDC, int nTextSel, bool bPrint) {
    if (!p)
        return;
    if (CNavSymbol *s = CNavSymbol::Of(p)) {
        s->Draw(pDC, pAttribDC, nTextSel, bPrint);
        return;
    }
    ++SketchState.nDepth;
    DrawLink(p->m_pNext, pDC, pAttribDC, nTextSel, bPrint);
    DrawLink(p->m_pBranch, pDC, pAttribDC, nTextSel, bPrint);
    --SketchState.nDepth;
}

} // namespace

void CNavSymbol::Draw(CDC *pDC, CDC *pAttribDC, int nTextSel, bool bPrint) {
    CSketchState &S = SketchState;
    if (S.nDepth == 0) {
        // the boxes start right of the band legend's strip, which ends at nBandMargin
        for (int &x : S.nBandX)
            x = S.nBandMargin + 1;
        S.nGebaeude = theApp.GetProfileInt("LuL", "Gebauede", 1);
        if (!(bPrint && S.nGebaeude == 0))
            DrawBuilding(pDC, pAttribDC, nTextSel, bPrint);
        DrawBandLegend(pDC);
    }
    ++S.nDepth;
    DrawLink(m_pNext, pDC, pAttribDC, nTextSel, bPrint);
    DrawLink(m_pBranch, pDC, pAttribDC, nTextSel, bPrint);
    DrawSymbol(pDC, pAttribDC, nTextSel, bPrint);
    --S.nDepth;
}

void CNavSymbol::DrawChains(CDC *pDC, CDC *pAttribDC, int nTextSel, bool bPrint) {
    DrawLink(m_pNext, pDC, pAttribDC, nTextSel, bPrint);
    DrawLink(m_pBranch, pDC, pAttribDC, nTextSel, bPrint);
}

// --- tree

namespace {

void SetSelectedIn(CNavigate *first, int nKind, int nNumber, int bValue) {
    for (CNavigate *p = first; p; p = p->m_pNext) {
        bool stop = false;
        if (p->m_nKind == nKind) {
            if (nNumber == 0)
                p->m_bSelected = bValue;
            if (nNumber == p->m_nNumber) {
                p->m_bSelected = bValue;
                stop = true;
            }
        }
        if (p->m_pBranch)
            SetSelectedIn(p->m_pBranch, nKind, nNumber, bValue);
        if (stop)
            return;
    }
}

void MergeIn(CNavigate *first) {
    for (CNavigate *p = first; p; p = p->m_pNext) {
        CNavSymbol *a = CNavSymbol::Of(p), *b = CNavSymbol::Of(p->m_pNext);
        if (a && b && b->m_nKind == NAV_ROHR_TEIL && b->m_nNumber == 1) {
            CRect u(std::min(a->m_rcHit.left, b->m_rcHit.left), std::min(a->m_rcHit.top, b->m_rcHit.top),
                    std::max(a->m_rcHit.right, b->m_rcHit.right),
                    std::max(a->m_rcHit.bottom, b->m_rcHit.bottom));
            a->m_rcHit = u;
            b->m_rcHit = u;
            break;
        }
    }
    for (CNavigate *p = first; p; p = p->m_pNext)
        if (p->m_pBranch)
            MergeIn(p->m_pBranch);
}

CNavSymbol *FindIn(CNavigate *p, int x, int y) {
    if (!p)
        return nullptr;
    CNavSymbol *s = CNavSymbol::Of(p);
    if (s && s->m_rcHit.PtInRect(CPoint(x, y)))
        return s;
    if (CNavSymbol *f = FindIn(p->m_pNext, x, y))
        return f;
    return FindIn(p->m_pBranch, x, y);
}

} // namespace

void CNavSymbol::SetSelected(int nKind, int nNumber, int bValue) {
    SetSelectedIn(this, nKind, nNumber, bValue);
}

void CNavSymbol::ClearSelected() {
    ForEach([](const CNavigate &s) { const_cast<CNavigate &>(s).m_bSelected = 0; });
}

void CNavSymbol::SetSelectedKey(int nKind, int nStorey, int nNumber, int bSelected) {
    m_nKind = nKind;
    m_nKeyStorey = nStorey;
    m_nKeyNumber = nNumber;
    m_bSelected = bSelected;
}

int CNavSymbol::IsSelectedKey(int nKind, int nStorey, int nNumber) const {
    return (m_nKind == nKind && m_nKeyStorey == nStorey && m_nKeyNumber == nNumber) ? m_bSelected : 0;
}

void CNavSymbol::MergeSplitRects() {
    MergeIn(this);
}

CNavSymbol *CNavSymbol::FindAt(int x, int y) {
    return FindIn(this, x, y);
}

CNavPosM *CNavSymbol::FindPosAt(int x, int y, int *pXOffset) {
    int off = pXOffset ? *pXOffset : 0;
    if (m_bWide)
        off = off == -200 ? 0 : off == -1 ? 300 : off;
    else if (off == -1)
        off = 0;
    if (pXOffset)
        *pXOffset = off;
    for (auto &pos : m_lstPos)
        if (pos->m_rcPos.PtInRect(CPoint(x + off, y)))
            return pos.get();
    return nullptr;
}

void CNavSymbol::DeletePositions() {
    m_lstPos.clear();
}

CString CNavSymbol::GetNumberText() const {
    return CString::Formatted(" %d", m_nNumber);
}

// --- value window

void CNavSymbol::ShowSymbolInfo(QWidget *pView, CWndWerteInfo **ppInfo, int nKindOverride) {
    int kind = nKindOverride != -1 ? nKindOverride : m_nKind;
    CVRQBase *owner = m_pModel;
    if (kind == 10 && SketchState.pDoc)
        owner = SketchState.pDoc->pFan;
    if (!*ppInfo)
        *ppInfo = CWndWerteInfo::Create(pView);
    (*ppInfo)->hide();
    (*ppInfo)->ShowForObject(owner, 200, SketchState.nBoxWidth, SketchState.nTextSel, m_rcHit, kind, 1250,
                             1250);
}

void CNavSymbol::ShowPosInfo(QWidget *pView, CWndWerteInfo **ppInfo, CVRQBase *pOwner, int nKind, CRect rc,
                             int nXOffset) {
    if (!pOwner)
        return;
    int E = MultiExtent(SketchState.pDoc ? SketchState.pDoc->Levels() : 0);
    CRect r(rc.left - nXOffset, E - rc.top, rc.right - nXOffset, E - rc.bottom);
    if (r.left > r.right)
        std::swap(r.left, r.right);
    if (r.top > r.bottom)
        std::swap(r.top, r.bottom);
    if (r == m_rcHit)
        return;
    m_rcHit = r;
    if (!*ppInfo)
        *ppInfo = CWndWerteInfo::Create(pView);
    (*ppInfo)->hide();
    (*ppInfo)->ShowForObject(pOwner, 200, SketchState.nBoxWidth, SketchState.nTextSel, r, nKind, E, E);
}

bool CNavSymbol::HideSymbolInfo(CNavSymbol *pRoot, CWndWerteInfo *pInfo) {
    bool visible = false;
    if (pInfo) {
        visible = !pInfo->isHidden();
        pInfo->hide();
    }
    if (pRoot)
        pRoot->m_rcHit = CRect();
    return visible;
}

// --- value lines and labels

std::vector<CNavSymbol::Line> CNavSymbol::ValueLines(CVRQBase *pOwner, int nTextSel, int maxKind,
                                                     int start) const {
    std::vector<Line> lines;
    if (!pOwner)
        return lines;
    int cookie = start;
    for (int guard = 0; guard < 1000; ++guard) {
        Line l;
        if (!pOwner->GetValueLines(cookie, l.label, l.value, l.unit, nTextSel, SketchState.nResultCase))
            break;
        if (cookie > maxKind)
            break;
        l.kind = cookie;
        if (l.label.IsEmpty() && l.value.IsEmpty() && l.unit.IsEmpty())
            continue;
        lines.push_back(l);
    }
    return lines;
}

void CNavSymbol::DrawLabelText(CDC *pDC, const CString &text, CRect rc, bool bVertical) {
    if (!bVertical) {
        pDC->DrawText(text, rc, DT_CENTER | DT_VCENTER);
        return;
    }
    CFont f;
    f.face = SubstituteFontFace("Courier");
    f.height = -25;
    f.weight = 800;
    CFont old = pDC->SelectObject(f);
    // one character per line, the column centred in the rectangle
    QString q = ToQString(text);
    QString col;
    for (int i = 0; i < q.size(); ++i) {
        if (i)
            col += '\n';
        col += q[i];
    }
    int th = pDC->GetTextExtent("X").cy;
    int len = static_cast<int>(q.size());
    rc.top -= (rc.top - len * th - rc.bottom) / 2;
    CRect r(rc.left, rc.top, rc.right, rc.top - len * th - th);
    pDC->DrawText(FromQString(col), r, DT_CENTER | DT_NOCLIP);
    pDC->SelectObject(old);
}

void CNavSymbol::DrawLabelTextId(CDC *pDC, unsigned id, CRect rc, bool bVertical) {
    DrawLabelText(pDC, LoadStringId(id), rc, bVertical);
}

void CNavSymbol::DrawLabelBox(CDC *pDC, int left, int top, const CString &title, bool bNoFill) {
    const CSketchState &S = SketchState;
    CRect body(left, top - S.nBoxHeight, left + S.nBoxWidth, top);
    CRect head(left, top - S.nBoxHeadHeight, left + S.nBoxWidth, top);
    if (bNoFill) {
        pDC->Rectangle(body);
        pDC->Rectangle(head);
    } else {
        CBrush old = pDC->SelectObject(CBrush::Solid(RGB(255, 255, 192)));
        pDC->Rectangle(body);
        pDC->SelectObject(CBrush::Solid(RGB(0, 255, 0)));
        pDC->Rectangle(head);
        pDC->SelectObject(old);
    }
    CRect tr(left, top - 5, left + S.nBoxWidth, top - S.nBoxHeadHeight);
    // a title wider than its box is written smaller, never over the neighbour's head
    const CFont oldFont = pDC->GetCurrentFont();
    CFont font = oldFont;
    const int base = std::max(1, std::abs(font.height));
    for (int h = base; h > base / 2 && pDC->GetTextExtent(title).cx > S.nBoxWidth - 6; --h) {
        font.height = font.height < 0 ? -(h - 1) : h - 1;
        pDC->SelectObject(font);
    }
    pDC->DrawText(title, tr, DT_CENTER | DT_SINGLELINE | DT_NOCLIP);
    pDC->SelectObject(oldFont);
}

void CNavSymbol::DrawLabelBoxId(CDC *pDC, int left, int top, unsigned id, bool bNoFill) {
    DrawLabelBox(pDC, left, top, LoadStringId(id), bNoFill);
}

void CNavSymbol::DrawBandLegend(CDC *pDC) {
    CSketchState &S = SketchState;
    if (!S.bDetail)
        return;
    S.nBoxWidth = (900 - S.nBandMargin) / 4 + 4;
    S.nBoxHeight = 235;
    pDC->FillSolidRect(CRect(0, 310, 25, 1250), RGB(0, 0, 255));
    COLORREF old = pDC->SetTextColor(RGB(255, 255, 255));
    int oldBk = pDC->SetBkMode(TRANSPARENT);
    const unsigned ids[4] = {10697, 10698, 10699, 10700};
    for (int b = 0; b < 4; ++b) {
        int top = 1250 - 235 * b;
        DrawLabelTextId(pDC, ids[b], CRect(0, top, 25, top - 235), true);
    }
    pDC->SetBkMode(oldBk);
    pDC->SetTextColor(old);
}

std::vector<CString> CNavSymbol::WrapWords(CDC *pDC, const CString &text, int width) {
    std::vector<CString> rows;
    QString all = ToQString(text);
    all.remove(QLatin1Char('\r'));
    for (const QString &paragraph : all.split(QLatin1Char('\n'))) {
        QString row;
        for (const QString &word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString wider = row.isEmpty() ? word : row + QLatin1Char(' ') + word;
            if (!row.isEmpty() && pDC->GetTextExtent(FromQString(wider)).cx > width) {
                rows.push_back(FromQString(row));
                row = word;
            } else {
                row = wider;
            }
        }
        if (!row.isEmpty())
            rows.push_back(FromQString(row));
    }
    if (rows.empty())
        rows.emplace_back();
    return rows;
}

int CNavSymbol::DrawValueLines(CDC *pDC, const std::vector<Line> &lines, const Columns &c, int left,
                               int width, int y) {
    const int lh = c.lineHeight;
    for (const Line &l : lines) {
        if (l.value.IsEmpty()) {
            y = DrawTextRow(pDC, l.label, left + 3, width - 6, y, lh);
            continue;
        }
        CRect r1(left, y, left + c.labelRight, y - lh);
        pDC->DrawText(l.label, r1, DT_RIGHT | DT_SINGLELINE | DT_NOCLIP);
        pDC->TextOut(left + c.labelRight, y, "=");
        CRect r2(left + c.labelRight, y, left + c.valueRight, y - lh);
        pDC->DrawText(l.value, r2, DT_RIGHT | DT_SINGLELINE | DT_NOCLIP);
        pDC->TextOut(left + c.unit, y, l.unit);
        y -= lh;
    }
    return y;
}

int CNavSymbol::DrawTextRow(CDC *pDC, const CString &text, int left, int width, int y, int lineHeight) {
    for (const CString &row : WrapWords(pDC, text, width)) {
        CRect r(left, y, left + width, y - lineHeight);
        pDC->DrawText(row, r, DT_LEFT | DT_SINGLELINE | DT_NOCLIP);
        y -= lineHeight;
    }
    return y;
}

CNavSymbol::Columns CNavSymbol::FitColumns(CDC *pDC, const std::vector<Line> &lines, int width, int rows,
                                           int height) {
    CFont font = pDC->GetCurrentFont();
    const int base = std::max(1, std::abs(font.height));
    Columns c{};
    for (int h = base;; --h) {
        font.height = font.height < 0 ? -h : h;
        pDC->SelectObject(font);
        int label = 0, value = 0, unit = 0, text = 0, wrapped = 0;
        for (const Line &l : lines) {
            if (l.value.IsEmpty()) {
                // a text row wraps at its blanks: its rows count, and its widest row
                const std::vector<CString> parts = WrapWords(pDC, l.label, width - 6);
                wrapped += static_cast<int>(parts.size()) - 1;
                for (const CString &part : parts)
                    text = std::max(text, pDC->GetTextExtent(part).cx);
                continue;
            }
            label = std::max(label, pDC->GetTextExtent(l.label).cx);
            value = std::max(value, pDC->GetTextExtent(l.value).cx);
            unit = std::max(unit, pDC->GetTextExtent(l.unit).cx);
        }
        const int eq = pDC->GetTextExtent("= ").cx, gap = pDC->GetTextExtent(" ").cx;
        c.labelRight = 3 + label;
        c.valueRight = c.labelRight + eq + value;
        c.unit = c.valueRight + gap;
        c.lineHeight = pDC->GetTextExtent("Xg").cy;
        const bool fits =
            c.unit + unit + 3 <= width && text + 6 <= width && (rows + wrapped) * c.lineHeight <= height;
        if (fits || h <= base / 2)
            return c;
    }
}

void CNavSymbol::LabelBox(CDC *pDC, int band, const CString &title, CVRQBase *pOwner, int nTextSel,
                          int maxLines, bool wide, int maxKind, int minKind) {
    CSketchState &S = SketchState;
    if (!S.bDetail || !m_pModel)
        return;
    const CBandWidthScope bandWidth(band);
    int top = band == BAND_NACHWEIS ? 1250
              : band == BAND_WAAGR  ? 310 + 3 * S.nBoxHeight
              : band == BAND_SENKR  ? 310 + 2 * S.nBoxHeight
                                    : 310 + S.nBoxHeight;
    int x = S.nBandX[band];
    S.nBandX[band] += S.nBoxWidth - 1;
    CPen oldPen = pDC->SelectObject(CPen{PS_SOLID, 1, RGB(0, 0, 0)});
    DrawLabelBox(pDC, x, top, title, false);
    pDC->SelectObject(oldPen);
    int oldBk = pDC->SetBkMode(TRANSPARENT);
    int y = top - S.nBoxHeadHeight - 4;
    (void)wide;
    std::vector<Line> lines;
    // a box of detail lines (kinds from 100) asks for them from the start
    for (Line l : ValueLines(pOwner, nTextSel, maxKind, minKind >= 100 ? -1 : 0)) {
        if (l.kind < minKind)
            continue;
        // a label may carry a further text after an at sign, shown only by the proof box
        if (int at = l.label.Find('@'); at >= 0)
            l.label = l.label.Left(at);
        if (l.kind == 0)
            l.value.Empty(); // a text row, written across the box
        lines.push_back(l);
        if (maxLines && static_cast<int>(lines.size()) >= maxLines)
            break;
    }
    // the box's font and columns follow what it has to hold
    const CFont oldFont = pDC->GetCurrentFont();
    const Columns c = FitColumns(pDC, lines, S.nBoxWidth, static_cast<int>(lines.size()),
                                 S.nBoxHeight - S.nBoxHeadHeight - 8);
    DrawValueLines(pDC, lines, c, x, S.nBoxWidth, y);
    pDC->SelectObject(oldFont);
    pDC->SetBkMode(oldBk);
}

void CNavSymbol::MarkSelection(CDC *pDC, bool bPrint) const {
    if (!m_bSelected || bPrint)
        return;
    int old = pDC->SetROP2(R2_NOT);
    CPen op = pDC->SelectObject(CPen{PS_NULL, 0, 0});
    pDC->Rectangle(m_rcHit);
    pDC->SelectObject(op);
    pDC->SetROP2(old);
}

// --- mapping

void SketchDPtoLP(int w, int h, CPoint *pt) {
    CDC dc;
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(1250, 1250);
    dc.SetViewportExt(w, -h);
    dc.SetViewportOrg(0, h);
    *pt = dc.DPtoLP(*pt);
}

void SketchDPtoLPMulti(int w, int h, int nLevels, CPoint *pt) {
    int E = CNavSymbol::MultiExtent(nLevels);
    CDC dc;
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(E, E);
    dc.SetViewportExt(w, h);
    dc.SetViewportOrg(0, 0);
    *pt = dc.DPtoLP(*pt);
}

int CNavSymbol::MultiExtent(int nLevels) {
    return nLevels >= 6 ? 250 * nLevels : 1250;
}
