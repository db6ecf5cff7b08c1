// The multiple-occupancy sketch: the screen drawing with its clickable positions, the
// selection mark in other windows, and the report drawing.
#include <algorithm>

#include "resources/StringTable.h"
#include "sketch/CNavSymbol.h"
#include "sketch/CSketchDoc.h"
#include "sketch/SketchState.h"
#include "uilib/CVRQAchse.h"

namespace {

CFont Arial(int height, int weight = FW_NORMAL, int esc = 0) {
    CFont f;
    f.face = SubstituteFontFace("Arial");
    f.height = height;
    f.weight = weight;
    f.escapement = esc;
    return f;
}

const COLORREF kFill[4] = {RGB(255, 255, 128), RGB(128, 255, 255), RGB(128, 0, 0), RGB(255, 255, 255)};
const COLORREF kText[4] = {RGB(0, 0, 0), RGB(0, 0, 0), RGB(255, 255, 255), RGB(0, 0, 0)};

CNavPosM *NewPos(int storey, int number, int kind, int promptId, CRect r) {
    auto *p = new CNavPosM;
    p->m_nStorey = storey;
    p->m_nNumber = number;
    p->m_nKind = kind;
    p->m_nMsg = 0x407;
    p->m_nPromptId = promptId;
    if (r.left > r.right)
        std::swap(r.left, r.right);
    if (r.top > r.bottom)
        std::swap(r.top, r.bottom);
    p->m_rcPos = r;
    return p;
}

bool WideLayout(const CSketchDoc &d, bool withOption4) {
    for (int j = 0; j < std::min(5, d.Levels()); ++j)
        if (d.perLevel[static_cast<size_t>(j)] > 3)
            return true;
    return withOption4 && d.option4 != 0;
}

// The rows of texts in the selected font, made smaller (down to half) until every row is
// at most width wide and all of them at most height high; the font stays selected. Returns
// the rows and sets the line height. A text is broken at its blanks only where wrap is
// set, or where even the smallest font leaves it too wide.
std::vector<CString> FitRows(CDC *pDC, const std::vector<CString> &texts, int width, int height, int &lh,
                             bool wrap = true) {
    CFont font = pDC->GetCurrentFont();
    const int base = std::max(1, std::abs(font.height));
    for (int h = base;; --h) {
        font.height = font.height < 0 ? -h : h;
        pDC->SelectObject(font);
        std::vector<CString> rows;
        for (const CString &t : texts)
            for (const CString &r : CNavSymbol::WrapWords(pDC, t, wrap ? width : 1 << 20))
                rows.push_back(r);
        lh = pDC->GetTextExtent("Xg").cy;
        int widest = 0;
        for (const CString &r : rows)
            widest = std::max(widest, pDC->GetTextExtent(r).cx);
        if (widest <= width && static_cast<int>(rows.size()) * lh <= height)
            return rows;
        if (h <= base / 2) {
            if (wrap)
                return rows;
            font.height = font.height < 0 ? -base : base;
            pDC->SelectObject(font);
            return FitRows(pDC, texts, width, height, lh, true);
        }
    }
}

// The connecting pieces of one appliance on the report sketch: the two legs of a Y-piece,
// a piece joined in from the side, or a single piece with its labels. x moves on to the
// appliance; p counts the connecting-piece numbers of the storey down. A label area is rows
// lines high, and the drop to the appliance's box drop long, so that the labels fit at the
// full face; a label is only made smaller where its text is wider than its area. The
// rectangles written go to taken.
void PrintMultiConnector(CDC *pDC, const CSketchDoc &d, int i, int k, int c, int N, int dir, int e, int yL,
                         int lh, int rows, int drop, const CPen &p1, int &x, int &p,
                         std::vector<CRect> &taken) {
    auto textBox = [&](int code, int pos, int l, int r, int top, int bottom) {
        const CFont old = pDC->GetCurrentFont();
        int rowHeight = lh;
        const std::vector<CString> rows =
            FitRows(pDC, {d.Text(code, i, pos)}, r - l, bottom - top, rowHeight);
        int y = top;
        int widest = 0;
        for (const CString &row : rows) {
            pDC->TextOut(l, y, row);
            widest = std::max(widest, pDC->GetTextExtent(row).cx);
            y += rowHeight;
        }
        taken.emplace_back(l, top, l + widest, y);
        pDC->SelectObject(old);
    };
    // a piece's number, from tx to the right or (right) to the left
    auto number = [&](int tx, int ty, int pos, bool right) {
        const CString text = CString::Formatted(" %d.%d", i, pos);
        const UINT was = pDC->SetTextAlign((right ? TA_RIGHT : TA_LEFT) | TA_TOP);
        pDC->TextOut(tx, ty, text);
        pDC->SetTextAlign(was);
        const int w = pDC->GetTextExtent(text).cx;
        taken.emplace_back(right ? tx - w : tx, ty, right ? tx : tx + w, ty + lh);
    };
    // the labels are written from their left edge; the numbers keep the side's alignment
    const UINT align = pDC->SetTextAlign(TA_LEFT | TA_TOP);
    pDC->SetTextAlign(align);
    auto label = [&](int code, int pos, int l, int r, int top, int bottom) {
        pDC->SetTextAlign(TA_LEFT | TA_TOP);
        textBox(code, pos, l, r, top, bottom);
        pDC->SetTextAlign(align);
    };
    if (c == 2 && k == 1) {
        int yb = yL - 100;
        pDC->MoveTo(x + 125 * dir, yb);
        pDC->LineTo(x + 125 * dir, yb + 75);
        pDC->MoveTo(x, yb + 75);
        pDC->LineTo(x + 250 * dir, yb + 75);
        pDC->MoveTo(x, yb + 75);
        pDC->LineTo(x, yL + drop - 5);
        pDC->MoveTo(x + 250 * dir, yb + 75);
        pDC->LineTo(x + 250 * dir, yL + drop - 5);
        int top = yb + 95 + lh, bottom = yL + drop - 10;
        if (e > 0) {
            label(29, p, x + 10, x + 240, top, bottom);
            label(29, p - 1, x - 240, x - 10, top, bottom);
        } else {
            label(29, p, x - 240, x - 10, top, bottom);
            label(29, p - 1, x + 10, x + 240, top, bottom);
        }
        number(x + 20 * e, yb + 85, p, e < 0);
        number(x + 250 * dir + 10 * e, yb + 85, p - 1, e < 0);
        p -= 2;
        x += 250 * dir;
    } else if (c == 2) {
        pDC->MoveTo(x, yL - 100);
        pDC->LineTo(x + 375 * dir, yL - 100);
        x += 250 * dir;
        pDC->SelectObject(p1);
        pDC->MoveTo(x + 125 * dir, yL - 110);
        pDC->LineTo(x + 125 * dir, yL - 145 - rows * lh);
        // above the piece's number, beside its line
        label(29, p, x - 115, x + 115, yL - 145 - rows * lh, yL - 145);
        number(x + 125 * dir + 110 * e, yL - 140, p, e < 0);
        p -= 1;
    } else {
        pDC->MoveTo(x, yL);
        pDC->LineTo(x + ((p == 2 && c == 1) ? 290 : 250) * dir, yL);
        x += 250 * dir;
        pDC->MoveTo(x, yL);
        pDC->LineTo(x, yL + drop);
        if (N < 6) {
            const int top = yL - 45 - rows * lh;
            pDC->SelectObject(p1);
            pDC->MoveTo(x, yL - 10);
            pDC->LineTo(x, top);
            if (k == 1 && c != 1) {
                // the outermost appliance's piece: its label reaches to the next drop
                label(29, p, e > 0 ? x + 10 : x - 240, e > 0 ? x + 240 : x - 10, top, yL - 12);
                number(x + 10 * e, yL + 10, p, e < 0);
                p -= 1;
            } else {
                // the piece along the storey above its line with its number under the label;
                // the appliance's own piece below the line beside the drop, under its number,
                // as wide as the space to the next drop
                const int l = e > 0 ? x + 10 : x - 240;
                label(29, p, l, l + 230, top, yL - 45);
                number(x + 110 * e, yL - 40, p, e < 0);
                number(x + 10 * e, yL + 10, p - 1, e < 0);
                label(29, p - 1, e > 0 ? x + 10 : x - 240, e > 0 ? x + 240 : x - 10, yL + 12 + lh,
                      yL + drop - 8);
                p -= 2;
            }
        }
    }
}

// One appliance's box on the report sketch below its connecting piece: its number and its
// lines inside, a line too wide broken at its blanks, the box as wide as they need (at most
// maxWidth, centred on x) and ending above bottom; only what the space lacks is made up by a
// smaller font.
CRect PrintMultiAppliance(CDC *pDC, const CSketchDoc &d, int i, int k, int x, int top, int bottom,
                          int maxWidth) {
    std::vector<CString> texts{CString::Formatted("%d.%d", i, k)};
    for (int code : {26, 27, 28, 25, 5, 20})
        if (const CString t = d.Text(code, i, k); !t.IsEmpty())
            texts.push_back(t);
    const int pad = 6;
    const CFont old = pDC->GetCurrentFont();
    int lh = 0;
    const std::vector<CString> rows = FitRows(pDC, texts, maxWidth - 2 * pad, bottom - top - 2 * pad, lh);
    int widest = 0;
    for (const CString &r : rows)
        widest = std::max(widest, pDC->GetTextExtent(r).cx);
    const int half = std::max(25, (widest + 2 * pad + 1) / 2);
    const CRect box(x - half, top, x + half, top + static_cast<int>(rows.size()) * lh + 2 * pad);
    pDC->SelectObject(CBrush::Solid(RGB(255, 255, 255)));
    pDC->Rectangle(box);
    pDC->SelectObject(CBrush::Null());
    pDC->SetTextAlign(TA_LEFT | TA_TOP);
    int y = top + pad;
    for (const CString &r : rows) {
        pDC->TextOut(box.left + pad, y, r);
        y += lh;
    }
    pDC->SelectObject(old);
    return box;
}

// The columns of an upright label (read from below) side by side from x, their feet at
// bottom: the first text is split at its first blank into two columns. The font is made
// smaller (down to half) until the longest column is at most length long.
void UprightColumns(CDC *pDC, const CFont &upright, const CString &first, const CString &second, int x,
                    int bottom, int length) {
    const int blank = first.Find(' ');
    const CString cols[3] = {blank >= 0 ? first.Left(blank) : first,
                             blank >= 0 ? first.Mid(blank + 1) : CString(), second};
    CFont font = upright;
    const int base = std::max(1, std::abs(font.height));
    for (int h = base;; --h) {
        font.height = font.height < 0 ? -h : h;
        pDC->SelectObject(font);
        int longest = 0;
        for (const CString &c : cols)
            longest = std::max(longest, pDC->GetTextExtent(c).cx);
        if (longest <= length || h <= base / 2)
            break;
    }
    const int step = pDC->GetTextExtent("Xg").cy;
    for (const CString &c : cols) {
        if (c.IsEmpty())
            continue;
        pDC->TextOut(x, bottom, c);
        x += step;
    }
}

// The labels of the chimney sections above the storeys on the report sketch, from the
// bottom up, right of the chimney and its head; Z counts on the numbers of the sketch's
// label texts.
void PrintMultiSections(CDC *pDC, const CSketchDoc &d, const CFont &F1, const CFont &F2, const CPen &p1,
                        int C, int lh, int S, int &yL, int &Z) {
    const int A = d.anzSchornMulti;
    const int x = C + 82; // clear of the head's posts, which reach 75 right of the axis
    for (int a = 1; a <= A; ++a) {
        ++Z;
        pDC->SelectObject(F1);
        const int top = yL - S + 6;
        pDC->TextOut(x, top, CString::Formatted("%d", Z));
        UprightColumns(pDC, F2, d.Text(30, Z, 0), d.Text(31, Z, 0), x, yL - 10, yL - 10 - (top + lh + 4));
        pDC->SelectObject(F1);
        pDC->SelectObject(p1);
        pDC->MoveTo(C + 50, yL);
        pDC->LineTo(C + 130, yL);
        if (a == A && d.aufsatzMulti)
            pDC->TextOut(x + 3 * lh + 10, yL - S / 2, LoadStringId(10269));
        yL -= S;
    }
}

// The headline, the installation's text, the verdict and the fan note of the report sketch.
void PrintMultiTexts(CDC *pDC, const CSketchDoc &d, const CFont &F3, const CFont &F4, int L, int T, int R,
                     int B, int lh) {
    pDC->SelectObject(CPen{PS_NULL, 0, 0});
    pDC->SelectObject(F3);
    pDC->TextOut(L, T, LoadStringId(10270));
    pDC->SelectObject(F4);
    CRect r34(L, T + 100, L + 750, T + 1100);
    pDC->DrawText(d.Text(34), r34, DT_WORDBREAK);
    pDC->SelectObject(F3);
    CRect r10271(L, B - 400, R, B - 300);
    pDC->DrawText(LoadStringId(10271), r10271, DT_CENTER);
    pDC->SelectObject(F4);
    CRect r35(L + (R - L) / 2 - 250, B - 300, L + (R - L) / 2 + 700, B - 300 + 5 * lh);
    pDC->DrawText(d.Text(35), r35, DT_LEFT);
    int y = B - 300 + 6 * lh;
    unsigned verdict = !d.occupancyTableFilled ? 10970
                       : !d.overpressure       ? (d.allMet ? 10272 : 10273)
                                               : (d.allMet ? 10831 : 10832);
    CRect rv(L, y, R, y + 2 * lh);
    pDC->DrawText(LoadStringId(verdict), rv, DT_CENTER);
    if (d.hasFan) {
        CRect rf(L, y + lh, R, y + 3 * lh);
        pDC->DrawText(LoadStringId(10556), rf, DT_CENTER);
    }
}

// The pens of the multiple-occupancy sketch.
const CPen kRoofPen{PS_SOLID, 8, RGB(128, 0, 0)}, kWallPen{PS_SOLID, 8, RGB(0, 128, 0)},
    kOuterPen{PS_SOLID, 24, RGB(0, 0, 0)}, kInnerPen{PS_SOLID, 20, RGB(192, 192, 192)},
    kHeadPen{PS_SOLID, 20, RGB(128, 128, 128)}, kBoxPen{PS_SOLID, 1, RGB(0, 0, 0)};

// Where the chimney of the multiple-occupancy sketch stands: its shift s, the height t of a
// storey and its axis X.
struct MultiFrame {
    int s = 0, t = 0, X = 0;
};

// The roof, the outer wall and the chimney.
MultiFrame DrawMultiFrame(CDC *pDC, int W, int H, int N, bool wide, bool option4, int nXShift) {
    if (!(N == 5 && wide)) {
        pDC->SelectObject(kRoofPen);
        pDC->MoveTo(W, 220);
        pDC->LineTo(420, 50);
        pDC->SelectObject(kWallPen);
        pDC->MoveTo(W - 10, 220);
        pDC->LineTo(420, 220);
    }
    int xw = option4 ? W - 77 : W - 10;
    pDC->SelectObject(kWallPen);
    pDC->MoveTo(xw, 220);
    pDC->LineTo(xw, wide ? H - 55 : H - 15);
    if (!wide)
        pDC->LineTo(500, H - 15);
    MultiFrame m;
    int &s = m.s, &t = m.t, &X = m.X;
    pDC->SelectObject(CPen{PS_SOLID, 8, RGB(255, 128, 0)});
    pDC->SelectObject(CBrush::Solid(RGB(128, 0, 0)));
    if (!wide) {
        s = std::max(nXShift, 0);
        pDC->Rectangle(CRect(W / 2 + s - 25, 50, W / 2 + s + 25, H - 15));
        t = (H - 100) / (std::max(N, 5) + 1);
        X = W / 2;
    } else {
        s = nXShift < 0 ? -300 : 0;
        pDC->Rectangle(CRect(W + s - 70, 50, W + s - 20, H - 55));
        t = (H - 100) / std::max(N, 5);
        X = W - 45;
    }
    return m;
}

// One appliance's box in its fill colour; its number and texts in the detailed sketch.
void DrawMultiAppliance(CDC *pDC, const CSketchDoc &d, const CSketchState &St, int j, int k, int xs, int yB) {
    int cls = d.colourClass ? std::clamp(d.colourClass(j, k), 0, 3) : 3;
    pDC->SelectObject(kBoxPen);
    pDC->SelectObject(CBrush::Solid(kFill[cls]));
    pDC->Rectangle(CRect(xs - 50, yB, xs + 50, yB + 150));
    if (St.bDetail) {
        COLORREF ot = pDC->SetTextColor(kText[cls]);
        pDC->SetTextAlign(TA_LEFT | TA_TOP);
        pDC->TextOut(xs - 10, yB, CString::Formatted("%d.%d", j, k));
        int m = 1;
        for (int code : {5, 6, 7, 20})
            pDC->TextOut(xs - 50, yB + m++ * (St.nLineHeight - 4), d.Text(code, j, k));
        pDC->SetTextColor(ot);
    }
}

// The chimney sections above the last storey with appliances, and the head.
void AddMultiTop(CDC *pDC, const CSketchDoc &d, int anzSchorn, CNavPosM *lastSection, int lastStorey, int yA,
                 int X, int s, std::vector<std::unique_ptr<CNavPosM>> &positions) {
    if (lastSection) {
        if (anzSchorn < 1) {
            lastSection->m_rcPos.top = 60;
        } else {
            int h = yA / (anzSchorn + 1);
            lastSection->m_rcPos.top = lastSection->m_rcPos.bottom - h;
            int bottom = lastSection->m_rcPos.top;
            for (int a = 1; a <= anzSchorn; ++a) {
                positions.emplace(positions.begin(), NewPos(lastStorey + a, 0, 4, 61218,
                                                            CRect(X - 25, bottom - h, X + 25, bottom)));
                bottom -= h;
            }
        }
    }
    if (d.headValue != 0) {
        pDC->SelectObject(kHeadPen);
        int leg = d.headValue == 1 ? 105 : 205, legR = d.headValue == 1 ? 115 : 205;
        const CPoint head[4] = {{X - 30 + s, leg}, {X - 30 + s, 50}, {X + 30 + s, 50}, {X + 30 + s, legR}};
        pDC->Polyline(head, 4);
        positions.emplace(positions.begin(), NewPos(0, 0, 7, 133, CRect(X - 30, 0, X + 30, 70)));
    }
}

} // namespace

void CNavSymbol::DrawSketchMulti(CDC *pDC, CSize client, QWidget *pWnd, int nXShift) {
    CSketchState &S = SketchState;
    if (!S.pDoc || !S.pDoc->multi)
        return;
    int E = MultiExtent(S.pDoc->Levels());
    int saved = pDC->SaveDC();
    pDC->SetMapMode(MM_ANISOTROPIC);
    pDC->SetWindowOrg(0, 0);
    pDC->SetWindowExt(E, E);
    pDC->SetViewportExt(client.cx, client.cy);
    pDC->SetViewportOrg(0, 0);
    pDC->SelectObject(Arial(-25));
    pDC->FillSolidRect(CRect(0, 0, E, E), RGB(255, 255, 210));
    pDC->SetBkMode(TRANSPARENT);
    S.nLineHeight = pDC->GetTextExtent("Xg").cy;
    if (!S.bDetail) {
        CFont title = Arial(200);
        title.width = 50; // the title is a condensed face
        pDC->SelectObject(title);
        pDC->SetTextAlign(TA_LEFT | TA_TOP);
        pDC->TextOut(0, 0, LoadStringId(10268));
        pDC->SelectObject(Arial(-25));
    }
    DeletePositions();
    DrawMultiLayout(pDC, pDC, CRect(0, 0, E, E), nXShift);
    MarkSelectedPosition(pDC, pWnd);
    pDC->RestoreDC(saved);
}

void CNavSymbol::DrawMultiLayout(CDC *pDC, CDC *, const CRect &rcExt, int nXShift) {
    CSketchState &St = SketchState;
    const CSketchDoc *pd = St.pDoc;
    if (!pd || pd->perLevel.empty())
        return;
    const CSketchDoc &d = *pd;
    const int W = rcExt.Width(), H = rcExt.Height();
    const int N = d.Levels();
    CPen oldPen = pDC->SelectObject(CPen{PS_SOLID, 8, RGB(255, 128, 0)});
    CBrush oldBrush = pDC->SelectObject(CBrush::Solid(RGB(128, 0, 0)));
    CFont oldFont = pDC->GetCurrentFont();
    if (N < 8) {
        CFont small = oldFont;
        small.height = -16;
        pDC->SelectObject(small);
    }
    m_bWide = WideLayout(d, true) ? 1 : 0;
    const bool wide = m_bWide != 0;
    const MultiFrame frame = DrawMultiFrame(pDC, W, H, N, wide, d.option4, nXShift);
    const int s = frame.s, t = frame.t, X = frame.X;
    int yA = H - 25, yB = H + 25;
    auto append = [&](CNavPosM *p) { m_lstPos.emplace_back(p); };
    auto front = [&](CNavPosM *p) { m_lstPos.emplace(m_lstPos.begin(), p); };
    CNavPosM *lastSection = nullptr;
    int lastStorey = 0;
    auto pipe = [&](const CPoint *pts, int n) {
        pDC->SelectObject(kOuterPen);
        pDC->Polyline(pts, n);
        pDC->SelectObject(kInnerPen);
        pDC->Polyline(pts, n);
    };
    for (int j = 1; j <= N; ++j) {
        int n = d.perLevel[static_cast<size_t>(j - 1)];
        if (n <= 0)
            continue;
        int c = d.JoiningCode(j - 1);
        int dir, x;
        if (!wide) {
            dir = (j % 2) ? -1 : 1;
            x = dir < 0 ? W / 2 - 25 : W / 2 + 25;
        } else {
            dir = -1;
            x = W - 70;
        }
        yA -= t;
        yB -= t;
        int p = 2 * n - 1 + (c == 1 ? 1 : 0);
        int e = j == 1 ? 50 : 0;
        double f = wide ? 3.5 : 2.0;
        pDC->SelectObject(kWallPen);
        pDC->MoveTo(x + 6 * dir + s + e, yB + 150);
        pDC->LineTo(x + s + static_cast<int>(190 * dir * f), yB + 150);
        int dx = 110 * dir;
        for (int k = n; k >= 1; --k) {
            if (c == 2 && p == 3) {
                const CPoint pts[5] = {{x + s, yB - 100},
                                       {x + s + 160 * dir, yB - 100},
                                       {x + s + 160 * dir, yA},
                                       {x + s + dx, yA},
                                       {x + s + dx, yB}};
                pipe(pts, 5);
                append(NewPos(j, p, 5, 61217, CRect(x + 20, yB - 150, x + 20 + 160 * dir, yB - 70)));
                append(NewPos(j, p - 1, 5, 61217, CRect(x + 160 * dir, yB - 90, x + 160 * dir + 50, yB)));
                p -= 2;
                x += dx;
            } else if (c == 2) {
                const CPoint pts[3] = {{x + dx + s, yB}, {x + dx + s, yA}, {x - 45 + s, yA}};
                pipe(pts, 3);
                append(NewPos(j, p, 5, 61217, CRect(x + dx, yB - 90, x + dx + 50, yB)));
                p -= 1;
                x += dx;
            } else {
                if (p > 1 || (p == 1 && c == 1)) {
                    append(NewPos(j, p, 5, 61217, CRect(x + 20, yB - 75, x + 20 + dx, yB - 25)));
                    front(NewPos(j, p - 1, 5, 61217, CRect(x + dx - 20, yA, x + dx + 20, yB)));
                    p -= 2;
                } else {
                    append(NewPos(j, p, 5, 61217, CRect(x, yA, x + dx, yB)));
                    p -= 1;
                }
                if (p <= 0 && c == 1) {
                    const CPoint o[2] = {{x + s, yA}, {x + s + 140 * dir, yA}};
                    const CPoint i[2] = {{x + s, yA}, {x + s + dx + 30 * dir, yA}};
                    pDC->SelectObject(kOuterPen);
                    pDC->Polyline(o, 2);
                    pDC->SelectObject(kInnerPen);
                    pDC->Polyline(i, 2);
                    const CPoint drop[2] = {{x + dx + s, yA}, {x + dx + s, yB}};
                    pipe(drop, 2);
                } else {
                    const CPoint pts[3] = {{x + s, yA}, {x + dx + s, yA}, {x + dx + s, yB}};
                    pipe(pts, 3);
                }
                x += dx;
            }
            front(NewPos(j, k, 2, 61216, CRect(x - 50, yB, x + 50, yB + 150)));
            DrawMultiAppliance(pDC, d, St, j, k, x + s, yB);
        }
        CNavPosM *sec = NewPos(j, 0, 4, 61218, CRect(X - 25, yB - 50 - t, X + 25, yA));
        front(sec);
        lastSection = sec;
        lastStorey = j;
    }
    AddMultiTop(pDC, d, St.nAnzSchorn, lastSection, lastStorey, yA, X, s, m_lstPos);
    pDC->SelectObject(oldPen);
    pDC->SelectObject(oldBrush);
    pDC->SelectObject(oldFont);
}

void CNavSymbol::MarkSelectedPosition(CDC *pDC, QWidget *pWnd) {
    if (!m_bSelected || pWnd == m_pOwnerView)
        return;
    for (auto &p : m_lstPos) {
        if (p->m_nStorey == m_nKeyStorey && p->m_nNumber == m_nKeyNumber && p->m_nKind == m_nKind) {
            CRect r = p->m_rcPos;
            if (m_bWide)
                r.OffsetRect(-300, 0);
            CBrush ob = pDC->SelectObject(CBrush::Solid(RGB(0, 255, 0)));
            pDC->Rectangle(r);
            int bk = pDC->SetBkMode(TRANSPARENT);
            pDC->SelectObject(CBrush::Hatch(HS_DIAGCROSS, RGB(0, 0, 0)));
            pDC->Rectangle(r);
            pDC->SetBkMode(bk);
            pDC->SelectObject(ob);
            return;
        }
    }
}

void CNavSymbol::DrawQueryLine(CDC *pDC, int nCode, int nLevel, int nNumber, int nLineHeight, CRect *pRc) {
    CString text = SketchState.pDoc ? SketchState.pDoc->Text(nCode, nLevel, nNumber) : CString();
    int saved = pDC->SaveDC();
    pDC->IntersectClipRect(*pRc);
    pDC->SetTextAlign(TA_LEFT | TA_TOP);
    pDC->TextOut(pRc->left, pRc->top, text);
    pDC->RestoreDC(saved);
    pRc->OffsetRect(0, nLineHeight);
}

namespace {

// The heights of the storeys of the report sketch, measured in the face of the labels: the
// rows of the longest connecting-piece label and of the fullest appliance box, what a
// storey needs above and below its line, and the longest upright column of a chimney label.
struct StoreyRoom {
    int rows = 3, drop = 130, column = 0;
    std::vector<int> above, below; // by storey index
};

// The widest an appliance's box may be: a storey's only box takes more than its neighbours.
int ApplianceWidth(int n) {
    return n == 1 ? 320 : 240;
}

StoreyRoom MeasureStoreys(CDC *pDC, const CSketchDoc &d, int lh, const CFont &upright) {
    const int N = d.Levels();
    StoreyRoom m;
    int boxRows = 1;
    for (int i = 1; i <= N; ++i) {
        const int n = d.perLevel[static_cast<size_t>(i - 1)];
        for (int pos = 1; pos <= 2 * n; ++pos)
            m.rows = std::max(m.rows,
                              static_cast<int>(CNavSymbol::WrapWords(pDC, d.Text(29, i, pos), 230).size()));
        for (int k = 1; k <= n; ++k) {
            int r = 1;
            for (int code : {26, 27, 28, 25, 5, 20})
                if (const CString t = d.Text(code, i, k); !t.IsEmpty())
                    r += static_cast<int>(CNavSymbol::WrapWords(pDC, t, ApplianceWidth(n) - 12).size());
            boxRows = std::max(boxRows, r);
        }
    }
    // the labels beside the drop (under the piece's number) and between the legs of a Y-piece
    m.drop = 20 + (m.rows + 1) * lh;
    const CFont was = pDC->SelectObject(upright);
    for (int z = 1; z <= N + d.anzSchornMulti; ++z) {
        const CString first = d.Text(30, z, 0);
        const int blank = first.Find(' ');
        for (const CString &c : {blank >= 0 ? first.Left(blank) : first,
                                 blank >= 0 ? first.Mid(blank + 1) : CString(), d.Text(31, z, 0)})
            m.column = std::max(m.column, static_cast<int>(pDC->GetTextExtent(c).cx));
    }
    pDC->SelectObject(was);
    for (int i = 1; i <= N; ++i) {
        const int c = d.JoiningCode(i - 1);
        const bool texts = N < 6 || c == 2;
        const int drop = texts ? m.drop : 130;
        m.above.push_back(c == 2 ? 150 + m.rows * lh : N < 6 ? 55 + m.rows * lh : 20);
        m.below.push_back(N < 6 ? drop + boxRows * lh + 22 : drop + 100);
    }
    return m;
}

// How the storeys of the report sketch stand: the storeys with appliances from the bottom, the
// height t of a storey, where the lowest one's line is above the ground line (first) and the
// height of the top storey's own section (tTop); chimneyLabel is what a section's number and
// upright columns take.
struct StoreySpacing {
    std::vector<int> levels;
    int tDefault = 0, chimneyLabel = 0, t = 0, first = 0, tTop = 0;
    // where a storey joined by a Y-piece meets the chimney: 100 higher
    int YOffset(const CSketchDoc &d, size_t a) const { return d.JoiningCode(levels[a] - 1) == 2 ? 100 : 0; }
};

// The storeys stand as far apart as their labels and boxes need, at least as far as the
// object's height shares out among them.
StoreySpacing SpaceStoreys(const CSketchDoc &d, const StoreyRoom &room, int lh, int height, bool wide) {
    const int N = d.Levels();
    StoreySpacing s;
    for (int i = 1; i <= N; ++i)
        if (d.perLevel[static_cast<size_t>(i - 1)] > 0)
            s.levels.push_back(i);
    const std::vector<int> &levels = s.levels;
    s.tDefault = wide ? (height - 600) / 5 : (height - 600) / (std::max(N, 5) + 2);
    s.chimneyLabel = lh + 30 + room.column;
    int t = std::max(s.tDefault, s.chimneyLabel);
    // a storey's labels keep clear of the boxes of the storey above on the same side: the
    // next one in the wide layout, the next but one where the storeys take turns
    // the chimney's label of a storey stands between its line and the next one's
    for (size_t a = 0; a + 1 < levels.size(); ++a)
        t = std::max(t, s.chimneyLabel + s.YOffset(d, a + 1) - s.YOffset(d, a));
    const size_t step = wide ? 1 : 2;
    for (size_t a = 0; a + step < levels.size(); ++a) {
        const int need = room.above[static_cast<size_t>(levels[a] - 1)] +
                         room.below[static_cast<size_t>(levels[a + step] - 1)] + 10;
        t = std::max(t, (need + static_cast<int>(step) - 1) / static_cast<int>(step));
    }
    s.t = t;
    s.first = levels.empty()
                  ? 70 + s.tDefault
                  : std::max(70 + s.tDefault, room.below[static_cast<size_t>(levels.front() - 1)] + 10);
    // the top storey's own section
    s.tTop = std::max(s.chimneyLabel + (levels.empty() ? 0 : s.YOffset(d, levels.size() - 1)),
                      std::min(t, s.tDefault));
    return s;
}

// Where the object is too low for the storeys, the sections above them and the installation's
// text (textHeight below the top), the drawing is made taller and the whole of it scaled into
// the object, wider as well, so that it keeps its proportions; L, R and B become the larger
// drawing's.
void FitIntoObject(CDC *pDC, const CSketchDoc &d, const StoreyRoom &room, const StoreySpacing &s,
                   int textHeight, int &L, int T, int &R, int &B) {
    const std::vector<int> &levels = s.levels;
    const int D = static_cast<int>(levels.size());
    const int up = s.first + std::max(D - 1, 0) * s.t;
    int storeysUp = up;
    if (!levels.empty()) {
        const int top = levels.back() - 1;
        storeysUp += room.above[static_cast<size_t>(top)] + (d.JoiningCode(top) == 2 ? 100 : 0);
    }
    const int needed = std::max(storeysUp + 430 + 120 + textHeight,
                                up + s.tTop + std::max(d.anzSchornMulti, 1) * s.chimneyLabel + 100 + 430);
    if (needed <= B - T || pDC->GetMapMode() != MM_ANISOTROPIC)
        return;
    const int H = B - T, W = R - L, Hn = needed, Wn = static_cast<int>(static_cast<long long>(W) * Hn / H);
    const CSize ext = pDC->SetWindowExt(0, 0); // reads the extents (a zero one is refused)
    const CPoint org = pDC->SetWindowOrg(0, 0);
    const int L2 = L - (Wn - W) / 2;
    pDC->SetWindowExt(static_cast<int>(static_cast<long long>(ext.cx) * Hn / H),
                      static_cast<int>(static_cast<long long>(ext.cy) * Hn / H));
    pDC->SetWindowOrg(L2 - static_cast<int>(static_cast<long long>(L - org.x) * Hn / H),
                      T - static_cast<int>(static_cast<long long>(T - org.y) * Hn / H));
    L = L2;
    R = L2 + Wn;
    B = T + Hn;
}

} // namespace

void CNavSymbol::PrintSketchMulti(CDC *pDC, CDC *, int L, int T, int R, int B, int) {
    CSketchState &St = SketchState;
    const CSketchDoc *pd = St.pDoc;
    if (!pd)
        return;
    const CSketchDoc &d = *pd;
    int saved = pDC->SaveDC();
    const CFont F1 = Arial(-25), F2 = Arial(-25, FW_NORMAL, 900), F3 = Arial(-50, 900), F4 = Arial(-30);
    pDC->SelectObject(F1);
    pDC->SetBkMode(TRANSPARENT);
    St.nLineHeight = pDC->GetTextExtent("Xg").cy;
    const int lh = St.nLineHeight;
    const CPen p8{PS_SOLID, 8, 0}, p2{PS_SOLID, 2, 0}, p16{PS_SOLID, 16, 0}, p1{PS_SOLID, 1, 0};
    m_bWide = WideLayout(d, false) ? 1 : 0;
    const bool wide = m_bWide != 0;
    const int N = d.Levels();
    const int A = d.anzSchornMulti;
    const StoreyRoom room = MeasureStoreys(pDC, d, lh, F2);
    const StoreySpacing spacing = SpaceStoreys(d, room, lh, B - T, wide);
    const std::vector<int> &levels = spacing.levels;
    const int t = spacing.t, first = spacing.first, tTop = spacing.tTop, chimneyLabel = spacing.chimneyLabel;
    pDC->SelectObject(F4);
    CRect r34(L, T + 100, L + 750, T + 1100);
    pDC->DrawText(d.Text(34), r34, DT_WORDBREAK | DT_CALCRECT);
    pDC->SelectObject(F1);
    FitIntoObject(pDC, d, room, spacing, r34.bottom - T, L, T, R, B);
    pDC->SelectObject(p8);
    pDC->SelectObject(CBrush::Null());
    const int ground = B - 430;
    int yL = ground - first + t, C;
    if (!wide) {
        C = (R - L) / 2;
        pDC->Rectangle(CRect(L + C - 50, T, L + C + 50, ground));
    } else {
        C = R - L - 350;
        pDC->Rectangle(CRect(R - 400, T, R - 300, ground));
    }
    pDC->MoveTo(L + 400, ground);
    pDC->LineTo(R - 400, ground);
    int D = 0, Z = 0;
    std::vector<CRect> taken; // what the labels and boxes of the storeys below took
    // the line of each storey with appliances, from the bottom, and where the sections
    // above them begin
    std::vector<int> ticks;
    int yTop = yL;
    for (int i : levels) {
        yTop -= t;
        ticks.push_back(yTop + (d.JoiningCode(i - 1) == 2 ? -100 : 0));
    }
    ticks.push_back(yTop - tTop);
    pDC->SetTextAlign(TA_LEFT | TA_TOP);
    for (int i : levels) {
        int n = d.perLevel[static_cast<size_t>(i - 1)];
        ++D;
        int c = d.JoiningCode(i - 1);
        int yo = c == 2 ? -100 : 0;
        const int drop = (N < 6 || c == 2) ? room.drop : 130;
        int dir, x;
        if (!wide) {
            dir = (i % 2 == 0) ? 1 : -1;
            x = dir > 0 ? L + C + 50 : L + C - 50;
        } else {
            dir = -1;
            x = R - 400;
        }
        int e = dir < 0 ? 1 : -1; // labels on the right side are right-aligned
        yL -= t;
        int p = c == 1 ? 2 * n : 2 * n - 1;
        for (int k = n; k >= 1; --k) {
            if (k == n) {
                ++Z;
                // the storey's number and label inside the chimney, between its line and the
                // next storey's
                const int tick = yL + yo, top = ticks[static_cast<size_t>(D)] + 6;
                pDC->SelectObject(F1);
                const CString number = CString::Formatted("%d", i);
                pDC->TextOut(L + C - pDC->GetTextExtent(number).cx / 2, top, number);
                UprightColumns(pDC, F2, d.Text(30, i, 0), d.Text(31, i, 0), L + C - 3 * lh / 2, tick - 10,
                               tick - 10 - (top + lh + 4));
                pDC->SelectObject(F1);
                pDC->SelectObject(p1);
                pDC->MoveTo(x - 10 * dir, yL + yo);
                pDC->LineTo(x - 90 * dir, yL + yo);
            }
            if (d.marker && d.marker(i, k)) {
                pDC->SelectObject(p8);
                pDC->MoveTo(x + 250 * dir - 25, yL + 25);
                pDC->LineTo(x + 250 * dir + 25, yL + 50);
            }
            pDC->SelectObject(p16);
            pDC->SetTextAlign(e > 0 ? TA_LEFT : TA_RIGHT);
            PrintMultiConnector(pDC, d, i, k, c, N, dir, e, yL, lh, room.rows, drop, p1, x, p, taken);
            pDC->SetTextAlign(TA_LEFT | TA_TOP);
            pDC->SelectObject(p2);
            if (N < 6) {
                // the box reaches down to the ground line or to what was written below it; it
                // keeps clear of its neighbours 250 to either side, a storey's only box of the
                // chimney's labels
                const int top = yL + drop, maxWidth = ApplianceWidth(n);
                int bottom = ground - 10;
                for (const CRect &r : taken)
                    if (r.top > top && r.left < x + maxWidth / 2 && r.right > x - maxWidth / 2)
                        bottom = std::min(bottom, r.top - 10);
                taken.push_back(
                    PrintMultiAppliance(pDC, d, i, k, x, top, std::max(bottom, top + 2 * lh), maxWidth));
            } else {
                pDC->Rectangle(CRect(x - 50, yL + drop, x + 50, yL + drop + 90));
            }
        }
    }
    yL = yTop - tTop;
    const int S = std::max(chimneyLabel, (yL - T - 100) / std::max(A, 1));
    const int yb = yL - 100; // where the head's posts end
    PrintMultiSections(pDC, d, F1, F2, p1, L + C, lh, S, yL, Z);
    if (d.headValue != 0) {
        pDC->SelectObject(p1);
        pDC->SelectObject(CBrush::Hatch(HS_DIAGCROSS, 0));
        if (!wide) {
            pDC->Rectangle(CRect(L + C - 75, T, L + C - 54, yb));
            pDC->Rectangle(CRect(L + C + 54, T, L + C + 75, yb));
        } else {
            pDC->Rectangle(CRect(R - 420, T, R - 400, yb));
            pDC->Rectangle(CRect(R - 300, T, R - 280, yb));
        }
    }
    PrintMultiTexts(pDC, d, F3, F4, L, T, R, B, lh);
    pDC->RestoreDC(saved);
}
