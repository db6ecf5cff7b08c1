/*
 * Draws the parts of the chimney sketch with GDI-style calls, in sketch units with y growing
 * upwards, and creates the symbol objects for them. The parts are joined by a drawing position, nX
 * and nY in SketchState: the heat generator sets it, the connecting pieces carry it to the right,
 * the chimney sections carry it upwards, and the head is drawn where they end. They must therefore
 * be drawn in that order along the flue, or a part starts in the wrong place. The shapes depend on
 * the document behind SketchState.pDoc, and the label boxes go into bands whose next free x is
 * shared state too.
 */
#include "sketch/CNavSymbols.h"

#include <algorithm>
#include <cmath>

#include "model/CVRQBase.h"
#include "resources/StringTable.h"
#include "sketch/CSketchDoc.h"
#include "sketch/SketchState.h"
#include "uilib/FontSubstitutes.h"
#include "values/NumericFunctions.h"

namespace {

// With no document set, callers get a default-constructed one that lives as long as the program,
// so the drawing code reads its fields without a null check.
const CSketchDoc &Doc() {
    static const CSketchDoc empty;
    return SketchState.pDoc ? *SketchState.pDoc : empty;
}

bool Mono() {
    return SketchState.bPrintMono;
}

// The first colour also serves printing in colour: PrintSketch sets bPrintMono just where nFarbe
// is 0.
COLORREF Col(COLORREF screen, COLORREF mono) {
    return Mono() ? mono : screen;
}

// A filled polygon, then the same with a hatch over it (the hatch keeps the fill visible).
void FillHatched(CDC *pDC, const CPoint *pts, int n, COLORREF fill, int hatch, COLORREF hatchColour) {
    // The first SelectObject returns the caller's brush, and that is the one to put back. The
    // result of the second call is the solid brush and is dropped. The background mode has to be
    // transparent for the second polygon, or the gaps of the hatch would cover the fill.
    CBrush ob = pDC->SelectObject(CBrush::Solid(fill));
    pDC->Polygon(pts, n);
    int bk = pDC->SetBkMode(TRANSPARENT);
    pDC->SelectObject(CBrush::Hatch(hatch, hatchColour));
    pDC->Polygon(pts, n);
    pDC->SetBkMode(bk);
    pDC->SelectObject(ob);
}

// A negative hatch means a plain fill. The outline comes from the pen the caller has selected. The
// corners are joined as a polygon, so it does not matter which of top and bottom is larger.
void RectPoly(CDC *pDC, const CRect &r, COLORREF fill, int hatch = -1, COLORREF hatchColour = 0) {
    const CPoint p[4] = {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}};
    if (hatch < 0) {
        CBrush ob = pDC->SelectObject(CBrush::Solid(fill));
        pDC->Polygon(p, 4);
        pDC->SelectObject(ob);
    } else {
        FillHatched(pDC, p, 4, fill, hatch, hatchColour);
    }
}

// With aufsatz set, the last entry of the list is the top piece and is not counted: four entries
// give three regular sections. A chimney symbol with a number above this result is drawn as the
// top piece.
int RegularSections() {
    const CSketchDoc &d = Doc();
    int n = static_cast<int>(d.sections.size());
    return d.aufsatz ? n - 1 : n;
}

// Numbers start at 1 and are clamped to the list: with three sections, 0 gives the first and 7 the
// third. An empty list gives a default section. The reference points into the document, so it must
// not be kept beyond a change of the list.
const CSketchSection &Section(int number) {
    static const CSketchSection none;
    const CSketchDoc &d = Doc();
    if (d.sections.empty())
        return none;
    int i = std::clamp(number - 1, 0, static_cast<int>(d.sections.size()) - 1);
    return d.sections[static_cast<size_t>(i)];
}

} // namespace

// --- identities

CNavKopf::CNavKopf(CVRQBase *p, NavClass cls) : CNavSymbol(cls, NAV_KOPF, 0, p) {}
CNavSchorn::CNavSchorn(int n, CVRQBase *p) : CNavSymbol(NavClass::SchornNeu, NAV_SCHORN, n, p) {}
CNavAbzweige::CNavAbzweige(CVRQBase *p) : CNavSymbol(NavClass::Abzweige, NAV_ABZWEIGE, 0, p) {}
CNavRohr::CNavRohr(int n, CVRQBase *p) : CNavRohr(n, p, NAV_ROHR) {}
// The kind is a parameter here because CreateSymbol passes on the one it was given; the shorter
// constructor settles on NAV_ROHR.
CNavRohr::CNavRohr(int n, CVRQBase *p, int kind) : CNavSymbol(NavClass::RohrNeu, kind, n, p) {}
CNavWrz::CNavWrz(int n, CVRQBase *p) : CNavSymbol(NavClass::WrzNeu, NAV_WRZ, n, p) {}
CNavNeb::CNavNeb(CVRQBase *p) : CNavSymbol(NavClass::NebNeu, NAV_NEB, 0, p) {}
CNavHose::CNavHose(CVRQBase *p) : CNavSymbol(NavClass::HoseNeu, NAV_HOSE, 0, p) {}
CNavWTauscher::CNavWTauscher(CVRQBase *p) : CNavSymbol(NavClass::WTauscher, NAV_WTAUSCHER, 0, p) {}
CNavAbgasABL::CNavAbgasABL(CVRQBase *p) : CNavSymbol(NavClass::AbgasABL, NAV_ABGASABL, 0, p) {}

// Hands CreateSymbol to CNavigate as a function pointer, so the navigation code can ask for a
// symbol by its NavClass without naming the drawing classes.
void CNavSymbol::RegisterFactory() {
    CNavigate::SetFactory(&CNavSymbol::CreateSymbol);
}

// Returns a new object that the caller has to own. The number is passed on for chimney sections,
// connecting pieces and heat generators, and the kind for connecting pieces; the other cases
// ignore both. A new NavClass value needs a case here, or the result is null.
CNavigate *CNavSymbol::CreateSymbol(NavClass cls, int kind, int number, CVRQBase *model) {
    switch (cls) {
    case NavClass::Kopf:
        return new CNavKopf(model);
    case NavClass::KopfNeu:
        return new CNavKopfNeu(model);
    case NavClass::SchornNeu:
        return new CNavSchornNeu(number, model);
    case NavClass::RohrNeu:
        return new CNavRohrNeu(number, model, kind);
    case NavClass::WrzNeu:
        return new CNavWrzNeu(number, model);
    case NavClass::NebNeu:
        return new CNavNebNeu(model);
    case NavClass::HoseNeu:
        return new CNavHoseNeu(model);
    case NavClass::WTauscher:
        return new CNavWTauscher(model);
    case NavClass::AbgasABL:
        return new CNavAbgasABL(model);
    case NavClass::Abzweige:
        return new CNavAbzweige(model);
    }
    return nullptr;
}

// Draws the chained symbols first, because they move nX and nY to the point where this section
// begins. With a pair of flues the same section is then drawn twice, the second time 120 units to
// the right from the same starting height. DrawSymbol tells the passes apart by m_bPairFirst and
// m_bPairSecond.
void CNavSchorn::Draw(CDC *pDC, CDC *pAttribDC, int nTextSel, bool bPrint) {
    CSketchState &S = SketchState;
    ++S.nDepth;
    DrawChains(pDC, pAttribDC, nTextSel, bPrint);
    S.nSchornX0 = S.nX;
    S.nSchornY0 = S.nY;
    int x0 = S.nX;
    bool pair = Doc().hosenstueck != 0;
    m_bPairSecond = 0;
    m_bPairFirst = pair ? 1 : 0;
    DrawSymbol(pDC, pAttribDC, nTextSel, bPrint);
    if (pair) {
        // The next section must continue from the first flue, so its x is kept over the second
        // pass. Starting at 400, the second flue is drawn from 520, and nX ends at 400 again, or
        // at 450 if the section leaned.
        int xReached = S.nX;
        S.nY = S.nSchornY0;
        S.nX = x0 + 120;
        m_bPairSecond = 1;
        m_bPairFirst = 0;
        DrawSymbol(pDC, pAttribDC, nTextSel, bPrint);
        S.nX = xReached;
    }
    --S.nDepth;
}

// --- building and head

void CNavKopfNeu::BuildingGeometry(int &W, int &S) {
    // W is the x of the wall's right edge, and S is how far the floor slabs reach to the left of
    // it. DrawPart calls this too, to keep its angle text clear of the wall.
    const CSketchDoc &d = Doc();
    double sum = 0;
    int regular = RegularSections();
    for (int i = 0; i < regular; ++i)
        if (d.sections[static_cast<size_t>(i)].valid)
            sum += d.sections[static_cast<size_t>(i)].outdoorPercent;
    // The percentages of the valid regular sections are added up, not averaged: sections with 50
    // and 25 give 0.75 and reach the limit below.
    double c = RoundTo(sum / 100.0, 10);
    // The default puts the wall at 1200, right of the flue. The cases below move it to 910 or 900,
    // which leaves the chimney outside: a single horizontal connecting piece from x 410 ends at
    // 410 + 435 + 100 = 945.
    W = 1200;
    S = 550;
    if (!d.option1) {
        if (c >= 0.75 || d.option4 == 1) {
            W = 910;
            S = 250;
        } else if (d.option4 == 2) {
            W = 900;
            S = 240;
        }
    } else if (c >= 0.75 || d.option4 != 0) {
        // With option1 set, the first section alone decides between the two wall positions. The
        // test for an empty list must come first, as option4 can lead here without any section.
        bool construction = !d.sections.empty() && d.sections[0].hasConstruction;
        W = construction ? 910 : 900;
        S = construction ? 250 : 240;
    }
}

void CNavKopfNeu::DrawBuilding(CDC *pDC, CDC *, int, bool) {
    const CSketchDoc &d = Doc();
    int W, S;
    BuildingGeometry(W, S);
    CPen op = pDC->SelectObject(CPen{PS_SOLID, 1, RGB(0, 0, 0)});
    if (d.option1 && d.option4 != 0) {
        pDC->SelectObject(CPen{PS_SOLID, 10, RGB(0, 0, 0)});
        bool bend = false;
        for (int i = 0; i < RegularSections(); ++i)
            bend = bend || d.sections[static_cast<size_t>(i)].hasBend;
        // Three thick ties run from the wall to the right. In a bent chimney the upper part stands
        // further right, so the tie at 700 is 7 units longer.
        for (int y : {300, 500, 700}) {
            pDC->MoveTo(W, y);
            pDC->LineTo(W + (y == 700 && bend ? 90 : 83), y);
        }
        pDC->SelectObject(CPen{PS_SOLID, 1, RGB(0, 0, 0)});
    }
    // A COLORREF holds blue, green and red from the high byte down, so this value is a dark
    // yellow, and the roof's 0x000080 below is a dark red, not a blue.
    COLORREF wall = Col(0x008080, RGB(255, 255, 255));
    const CPoint w4[4] = {{W, 10}, {W, 850}, {W - 10, 850}, {W - 10, 10}};
    FillHatched(pDC, w4, 4, wall, HS_DIAGCROSS, 0);
    const CPoint g4[4] = {{1200, 20}, {210, 20}, {210, 0}, {1200, 0}};
    FillHatched(pDC, g4, 4, wall, HS_DIAGCROSS, 0);
    // The two upper floors end at the inner face of the wall, 10 units left of W. With W 910 and S
    // 250 they run from 660 to 900.
    if (SketchState.nAnzVerb != 0 && !d.HasConfigFlag(512)) {
        RectPoly(pDC, CRect(W - S, 740, W - 10, 750), wall, HS_DIAGCROSS, 0);
        RectPoly(pDC, CRect(W - S, 440, W - 10, 450), wall, HS_DIAGCROSS, 0);
    }
    const CPoint roof[4] = {{W + 50, 830}, {W - 330, 1000}, {W - 340, 980}, {W + 40, 810}};
    FillHatched(pDC, roof, 4, Col(0x000080, RGB(255, 255, 255)), HS_DIAGCROSS, 0);
    pDC->SelectObject(op);
}

namespace {

// The fan picture: housing, wheel and outlet, 50 x 100 units from (x, y) upwards.
void DrawFan(CDC *pDC, int x, int y) {
    CPen op = pDC->SelectObject(CPen{PS_SOLID, 2, RGB(0, 0, 0)});
    CBrush ob = pDC->SelectObject(CBrush::Solid(Col(RGB(192, 192, 192), RGB(255, 255, 255))));
    pDC->Rectangle(CRect(x, y, x + 50, y + 60));
    pDC->SelectObject(CBrush::Solid(Col(RGB(0, 0, 255), RGB(255, 255, 255))));
    pDC->Ellipse(CRect(x + 8, y + 8, x + 42, y + 52));
    pDC->SelectObject(CBrush::Solid(Col(RGB(192, 192, 192), RGB(255, 255, 255))));
    pDC->Rectangle(CRect(x + 15, y + 60, x + 35, y + 100));
    pDC->SelectObject(ob);
    pDC->SelectObject(op);
}

} // namespace

// Draws at the position the last section left and does not move it. For a pair of flues the parts
// are repeated 120 units to the right. In the detailed drawing it also adds the proof boxes, one
// for each case found in the value lines.
void CNavKopfNeu::DrawSymbol(CDC *pDC, CDC *, int nTextSel, bool bPrint) {
    CSketchState &St = SketchState;
    const CSketchDoc &d = Doc();
    int x = St.nX, y = St.nY;
    bool hose = d.hosenstueck != 0;
    CPen op = pDC->SelectObject(CPen{PS_SOLID, 1, RGB(0, 0, 0)});
    LabelBox(pDC, BAND_DIVERSE, LoadStringId(10402), m_pModel, nTextSel, 0, true, 105, 100);
    if (d.HasConfigFlag(32) || d.HasConfigFlag(48)) {
        if (!d.aufsatz) {
            RectPoly(pDC, CRect(x, y, x + 50, y + 60), Col(RGB(192, 192, 192), RGB(255, 255, 255)));
            if (hose)
                RectPoly(pDC, CRect(x + 120, y, x + 170, y + 60),
                         Col(RGB(192, 192, 192), RGB(255, 255, 255)));
        }
        // With connecting pieces the regular sections end at about 1040, so 1070 lies 30 above
        // them even when a top piece has raised y further. Without connecting pieces the line
        // follows y.
        int ly = St.nAnzVerb ? 1070 : y + 30;
        pDC->SelectObject(CPen{PS_SOLID, 4, RGB(0, 0, 0)});
        pDC->MoveTo(x - 31, ly);
        pDC->LineTo(x + 81, ly);
        // Each line reaches 31 units beyond its 50-unit flue. The first ends at x + 81 and the
        // second starts at x + 89, which leaves a gap of 8 between them.
        if (hose) {
            pDC->MoveTo(x + 89, ly);
            pDC->LineTo(x + 201, ly);
        }
        pDC->SelectObject(CPen{PS_SOLID, 1, RGB(0, 0, 0)});
    }
    if (d.kopfKind != 0) {
        bool shortPosts = d.kopfKind == 1 || d.kopfKind == 3;
        int ll = shortPosts ? 65 : 290, rl = shortPosts ? 120 : 290;
        // For a pair, the right post of the first flue and the left post of the second fall on the
        // same strip, x + 81 to x + 89. These colours bypass Col and so stay in a monochrome
        // print.
        for (int dx : hose ? std::vector<int>{0, 120} : std::vector<int>{0}) {
            RectPoly(pDC, CRect(x - 39 + dx, y - ll, x - 31 + dx, y), RGB(255, 255, 0), HS_CROSS,
                     RGB(0, 128, 0));
            RectPoly(pDC, CRect(x + 81 + dx, y - rl, x + 89 + dx, y), RGB(255, 255, 0), HS_CROSS,
                     RGB(0, 128, 0));
        }
    }
    if (d.combustionAirDuct)
        LabelBox(pDC, BAND_DIVERSE, LoadStringId(10356), d.pDuct, nTextSel, 0, true);
    // This hit area is the default; a fan drawn further down replaces it with its own rectangle.
    m_rcHit = CRect(x + 81, y - 290, x + 89, 1040);
    if (St.bDetail && m_pModel) {
        const CBandWidthScope bandWidth(BAND_NACHWEIS);
        // the proof lines, green for a condition met and red for one not met
        unsigned title = (d.fanOn && d.fanOperating) ? 10775 : 10298;
        int bx = St.nBandX[BAND_NACHWEIS];
        // Boxes advance by one unit less than their width, so neighbours share a border line.
        St.nBandX[BAND_NACHWEIS] += St.nBoxWidth - 1;
        DrawLabelBoxId(pDC, bx, 1250, title, false);
        // one font and one set of columns for all proof boxes, fitted to the fullest group
        std::vector<Line> lines = ValueLines(m_pModel, nTextSel, 99);
        // Finds the largest group, as an at sign after the first line starts a new one. Eight
        // lines with an at sign on the sixth give groups of 5 and 3, so most becomes 5.
        int rows = 0, most = 0;
        for (size_t i = 0; i < lines.size(); ++i) {
            if (i > 0 && lines[i].label.Find('@') >= 0)
                rows = 0;
            most = std::max(most, ++rows);
        }
        // The titles after the at sign are cut from the copy, so they neither widen the label
        // column nor get printed in the rows. The original lines keep them for the box headings.
        std::vector<Line> shown = lines;
        for (Line &l : shown)
            if (int at = l.label.Find('@'); at >= 0)
                l.label = l.label.Left(at);
        // The font is saved before the fitting and put back after the last row, so the fitted font
        // does not carry over to the fan's label box.
        const CFont oldFont = pDC->GetCurrentFont();
        const int bodyTop = 1250 - St.nBoxHeadHeight - 4;
        // The 8 units taken off the height are a margin of 4 below the heading and 4 above the
        // lower edge.
        const Columns c = FitColumns(pDC, shown, St.nBoxWidth, most, St.nBoxHeight - St.nBoxHeadHeight - 8);
        const int lh = c.lineHeight;
        int ty = bodyTop;
        int bk = pDC->SetBkMode(TRANSPARENT);
        for (size_t i = 0; i < lines.size(); ++i) {
            const Line &l = lines[i];
            const int at = l.label.Find('@');
            // the first line of each further case carries the case's title after an at sign
            if (i > 0 && at >= 0) {
                bx = St.nBandX[BAND_NACHWEIS];
                St.nBandX[BAND_NACHWEIS] += St.nBoxWidth - 1;
                DrawLabelBox(pDC, bx, 1250, l.label.Mid(at + 1), false);
                ty = bodyTop;
            }
            // atof expects a decimal point, so a comma is replaced in a copy and the printed value
            // keeps its own form. "-0,5" counts as failed; zero and text without a number count as
            // met.
            CString num = l.value;
            num.Replace(",", ".");
            bool failed = std::atof(num.c_str()) < 0;
            COLORREF oldText = pDC->SetTextColor(RGB(0, 0, 0));
            // In a monochrome print the rows get no fill and the text stays black, so the minus
            // sign is what shows a failed condition.
            if (!Mono()) {
                pDC->FillSolidRect(CRect(bx + 3, ty - lh, bx + St.nBoxWidth - 3, ty),
                                   failed ? RGB(255, 0, 0) : RGB(0, 255, 0));
                if (failed)
                    pDC->SetTextColor(RGB(255, 255, 255));
            }
            // The top of the rectangle is the larger y, because the sketch's y axis points
            // upwards. DT_NOCLIP lets a label that is too long run over the edge instead of being
            // cut.
            CRect r1(bx, ty, bx + c.labelRight, ty - lh);
            pDC->DrawText(shown[i].label, r1, DT_RIGHT | DT_SINGLELINE | DT_NOCLIP);
            pDC->TextOut(bx + c.labelRight, ty, "=");
            CRect r2(bx + c.labelRight, ty, bx + c.valueRight, ty - lh);
            pDC->DrawText(l.value, r2, DT_RIGHT | DT_SINGLELINE | DT_NOCLIP);
            pDC->TextOut(bx + c.unit, ty, l.unit);
            pDC->SetTextColor(oldText);
            ty -= lh;
        }
        pDC->SetBkMode(bk);
        pDC->SelectObject(oldFont);
    }
    if (d.fanOn) {
        if (!hose) {
            DrawFan(pDC, x, y);
            m_rcHit = CRect(x, y, x + 50, y + 100);
        } else if (d.fanHood) {
            pDC->SelectObject(CPen{PS_SOLID, 2, RGB(0, 0, 0)});
            const CPoint hood[6] = {
                {x, y},      {x + 60, y + 100}, {x + 60, y + 110}, {x + 110, y + 110}, {x + 110, y + 100},
                {x + 170, y}};
            pDC->Polyline(hood, 6);
            const CPoint inner[3] = {{x + 50, y}, {x + 86, y + 60}, {x + 120, y}};
            pDC->Polyline(inner, 3);
            DrawFan(pDC, x + 60, y + 108);
            m_rcHit = CRect(x + 60, y + 108, x + 110, y + 208);
        } else {
            DrawFan(pDC, x, y);
            DrawFan(pDC, x + 120, y);
            m_rcHit = CRect(x, y, x + 50, y + 100);
        }
        LabelBox(pDC, BAND_DIVERSE, LoadStringId(10544), d.pFan, nTextSel, 6, false);
    }
    pDC->SelectObject(op);
    MarkSelection(pDC, bPrint);
}

// --- chimney sections

void CNavSchornNeu::DrawPart(CDC *pDC, int number, int height, bool bendForm, int partIndex, bool bPrint) {
    (void)bPrint;
    // Draws one piece of the flue and moves nY to its upper end. partIndex is 0 for an undivided
    // section and 1 to 3 for the parts of a bent one. The number selects the section's data, which
    // all three parts share.
    CSketchState &St = SketchState;
    const CSketchDoc &d = Doc();
    const CSketchSection &sec = Section(number);
    int x = St.nX, y = St.nY;
    bool withVerb = St.nAnzVerb > 0;
    bool firstWithVerb = number == 1 && partIndex <= 1 && withVerb;
    int shell = sec.hasWall ? 8 : 0;
    // Either way the layers take 16 units on each side: strips of 8 inside a wall of 8, or strips
    // of 16 without a wall. The opening and the angle text rely on this outer edge.
    int strip = sec.hasWall ? 8 : 16;
    COLORREF flue =
        Col((d.configValue == 0x10000010 || d.configValue == 0x10000020 || d.configValue == 0x10000030)
                ? RGB(192, 192, 192)
                : RGB(255, 255, 255),
            RGB(255, 255, 255));
    int y0 = y, y1 = y + height;
    if (firstWithVerb) {
        // The Y-piece leaves nY at the top of its upper leg, which the second flue uses as it is.
        // The lower leg's top is 96 units below: with the piece entered at y 160, the legs end at
        // 206 and 110.
        if (m_bPairFirst && d.hosenstueck != 2)
            y -= 96;
        bool bendEntry = sec.entryFittingKind == 1 || sec.entryFittingKind == 2;
        // With an entry fitting of kind 1 or 2 the flue starts at the lower edge of the 50-unit
        // pipe; otherwise it runs on below the entry down to 50.
        y0 = bendEntry ? y - 50 : 50;
        // The upper end is measured from 50, not from the entry, so the chimney's height does not
        // depend on where the connecting piece arrives.
        y1 = height + 50;
    }
    // the middle part of a bent section leans 50 units to the right at its top
    const int lean = bendForm && partIndex == 2 ? 50 : 0;
    // All layers of the piece go through this helper with the same heights and the same lean,
    // which keeps them parallel in the leaning part.
    auto band = [&](int l, int r, COLORREF fill, int hatch) {
        const CPoint p[4] = {{l, y0}, {r, y0}, {r + lean, y1}, {l + lean, y1}};
        if (hatch < 0) {
            CBrush ob = pDC->SelectObject(CBrush::Solid(fill));
            pDC->Polygon(p, 4);
            pDC->SelectObject(ob);
        } else {
            FillHatched(pDC, p, 4, fill, hatch, 0);
        }
    };
    bool strips = !(!sec.hasConstruction && d.HasConfigFlag(512));
    // The wall is filled across the full width, so it must come before the strips and the flue,
    // which are painted over it.
    if (sec.hasWall)
        band(x - strip - shell, x + 50 + strip + shell, Col(RGB(0, 192, 0), RGB(255, 255, 255)),
             HS_BDIAGONAL);
    if (strips) {
        int half = strip / 2;
        COLORREF outer = Col(d.HasConfigFlag(0x30) ? RGB(0, 0, 255) : RGB(255, 255, 255), RGB(255, 255, 255));
        COLORREF inner = Col(RGB(255, 0, 0), RGB(0, 0, 0));
        band(x - strip, x - half, outer, HS_BDIAGONAL);
        band(x - half, x, inner, -1);
        band(x + 50, x + 50 + half, inner, -1);
        band(x + 50 + half, x + 50 + strip, outer, HS_BDIAGONAL);
    }
    band(x, x + 50, flue, -1);
    if (firstWithVerb) {
        // the connection opening on the left
        int open = (m_bPairFirst || m_bPairSecond) && d.hosenstueck != 2 ? 25 : 50;
        // Painted after the layers, because it has to break through the 16 units left of the flue.
        // The height is that of the pipe, 50, or 25 for one leg of a Y-piece.
        RectPoly(pDC, CRect(x - 16, y - open, x, y), flue);
    }
    if (number == 1 && partIndex <= 1 && d.hasAbluft) {
        // The opening lies 170 below the entry unless that would be at or below zero: an entry at
        // 260 gives 90, one at 160 gives 40.
        int b = y - 170 > 0 ? y - 170 : 40;
        RectPoly(pDC, CRect(x - 31, b, x + 1, b + 50), RGB(255, 255, 255));
    }
    // the angle once, under the piece, also where a pair of flues shares it
    if (number == 1 && partIndex <= 1 && withVerb && St.bDetail && !m_bPairSecond) {
        CFont of = pDC->SelectObject(m_Font);
        int angle = sec.firstFittingAngle == 0 ? 90 : sec.firstFittingAngle;
        // ends left of the chimney's walls, under the connecting piece, and left of the
        // building's wall where the chimney stands outside
        const CString text = SymbolFontText("g=") + CString::Formatted("%d\u00b0", angle);
        int right = x - strip - shell - 6;
        int wall = 0, slab = 0;
        CNavKopfNeu::BuildingGeometry(wall, slab);
        // The text moves left of the wall when the wall would cross it. With the flue at 945,
        // right is 945 - 16 - 6 = 923; a wall at 910 is within reach and moves it to 894, while
        // one at 1200 changes nothing.
        if (St.nGebaeude != 0 && wall <= right + 6 && wall > right - 120)
            right = wall - 10 - 6;
        pDC->TextOut(right - pDC->GetTextExtent(text).cx, y - 70, text);
        pDC->SelectObject(of);
    }
    if (number <= St.nAnzSchorn && (!bendForm || number == 1 || partIndex > 0) && !m_bPairSecond)
        LabelBox(pDC, BAND_SENKR,
                 CString::Formatted(LoadStringId(10327).c_str(), partIndex > 0 ? partIndex : number),
                 m_pModel, St.nTextSel, 6, false);
    if (firstWithVerb) {
        St.nY = height + 50;
        if (m_bPairSecond)
            St.nSchornY0 = St.nY;
    } else {
        St.nY = y1;
    }
    // The next piece has to stand on the shifted top of the leaning one, so the x position follows
    // the lean.
    if (bendForm && partIndex == 2)
        St.nX += 50;
}

// Draws a whole section, or the top piece, and chooses how a bend is divided among the sections.
// Drawing the second flue of a pair leaves the label boxes and the hit area alone, so they belong
// to the first one.
void CNavSchornNeu::DrawSymbol(CDC *pDC, CDC *, int, bool bPrint) {
    CSketchState &St = SketchState;
    const CSketchDoc &d = Doc();
    int x = St.nX, startY = St.nY;
    CPen op = pDC->SelectObject(CPen{PS_SOLID, 1, RGB(0, 0, 0)});
    if (m_nNumber > RegularSections()) {
        int h = 180;
        // Under a fan hood nothing is drawn here, since the head draws the hood, but nY still
        // rises by 180 to leave room for it. A fan without a hood shortens the top piece to 90.
        if (!(d.fanOn && d.fanHood)) {
            h = d.fanOn ? 90 : 180;
            RectPoly(pDC, CRect(x, startY, x + 50, startY + h), Col(RGB(192, 192, 192), RGB(192, 192, 192)),
                     HS_CROSS, RGB(0, 128, 0));
            if (!m_bPairSecond)
                m_rcHit = CRect(x, startY, x + 50, startY + h);
        }
        if (!m_bPairSecond)
            LabelBox(pDC, BAND_SENKR, LoadStringId(10269), m_pModel, St.nTextSel, 6, false);
        St.nY += d.fanOn && d.fanHood ? 180 : h;
        pDC->SelectObject(op);
        return;
    }
    // One section with a bend makes the whole chimney a bent one. The result also goes into the
    // shared state, where the secondary-air device, the heat exchanger and PrintSketch read it.
    bool bend = false;
    for (int i = 0; i < RegularSections(); ++i)
        bend = bend || d.sections[static_cast<size_t>(i)].hasBend;
    St.bSchornKnick = bend ? 1 : 0;
    int regular = RegularSections();
    // A bent chimney needs a lower, a leaning and an upper part. One section with a step of 990
    // gives three parts of 330. With two sections the step is 495, and the first one draws three
    // parts of 2 * 495 / 3 = 330, which fill the height of both.
    if (bend && regular == 1) {
        for (int part = 1; part <= 3; ++part)
            DrawPart(pDC, m_nNumber, St.nSchornStep / 3, true, part, bPrint);
    } else if (bend && regular == 2 && m_nNumber == 1) {
        for (int part = 1; part <= 3; ++part)
            DrawPart(pDC, m_nNumber, 2 * St.nSchornStep / 3, true, part, bPrint);
    } else if (bend && regular == 2) {
        // the first section's three parts took the height of both: the second gets its box
        if (!m_bPairSecond)
            LabelBox(pDC, BAND_SENKR, CString::Formatted(LoadStringId(10327).c_str(), m_nNumber), m_pModel,
                     St.nTextSel, 6, false);
    } else {
        DrawPart(pDC, m_nNumber, St.nSchornStep, bend && regular > 2, 0, bPrint);
    }
    // The area starts from the position before drawing. It is widened by 50 to the left for a bent
    // chimney, and its upper end is capped at 1040, where the sections end.
    if (!m_bPairSecond)
        m_rcHit = CRect(bend ? x - 81 : x - 31, startY, x + 81, std::min(startY + St.nSchornStep, 1040));
    pDC->SelectObject(op);
    MarkSelection(pDC, bPrint);
}

// --- connecting pieces

double CNavRohrNeu::DrawnAngle(double a) {
    // The angle is measured from the vertical, so 90 is a level pipe. 30 is drawn as 90, 60 as 80,
    // and 87 as it is. A full run of 435 units therefore rises by at most 75.
    if (a < 45)
        return 90;
    if (a <= 80)
        return 80;
    return a;
}

void CNavRohrNeu::DrawSymbol(CDC *pDC, CDC *, int nTextSel, bool bPrint) {
    CSketchState &St = SketchState;
    const CSketchDoc &d = Doc();
    bool yPiece = d.hosenstueck == 1;
    // The second piece draws both legs, so the third has nothing left to draw. PrepareLayout
    // lowers the count from 3 to 2 to match.
    if (yPiece && m_nNumber == 3)
        return;
    int x = St.nX, y = St.nY;
    double angle = DrawnAngle(d.verbAngle) * 3.141592654 / 180.0;
    int L = St.nVerbStep;
    int dx = static_cast<int>(std::sin(angle) * L), dy = static_cast<int>(std::cos(angle) * L);
    // The last piece is 100 units longer than its share, to bridge the distance to the chimney.
    int ext = m_nNumber == St.nAnzVerb ? 100 : 0;
    COLORREF grey = Col(RGB(192, 192, 192), RGB(255, 255, 255));
    CPen op = pDC->SelectObject(CPen{PS_SOLID, 1, RGB(0, 0, 0)});
    CBrush ob = pDC->SelectObject(CBrush::Solid(grey));
    if (yPiece && m_nNumber == 2) {
        // Each leg is half as long as the piece's horizontal run before it turns level. Computing
        // the end from 2 * h instead of dx keeps both halves equal when dx is odd.
        int h = dx / 2, e = x + 2 * h + ext;
        const CPoint leg1[6] = {{x, y - 50}, {x + h, y - 73}, {e, y - 73},
                                {e, y - 50}, {x + h, y - 50}, {x, y - 27}};
        const CPoint leg2[6] = {{x, y - 23}, {x + h, y + 23}, {e, y + 23},
                                {e, y + 46}, {x + h, y + 46}, {x, y}};
        pDC->Polygon(leg1, 6);
        pDC->Polygon(leg2, 6);
        St.nSchornX0 = e;
        St.nSchornY0 = y - 50;
        m_rcHit = CRect(x, y - 73, e, y + 46);
        LabelBox(pDC, BAND_WAAGR, CString::Formatted(LoadStringId(10327).c_str(), m_nNumber), m_pModel,
                 nTextSel, 6, false);
        St.nX = e;
        // The chimney takes over at the top of the upper leg; DrawPart works back from here to the
        // lower leg.
        St.nY = y + 46;
    } else {
        // nY is the upper edge of the pipe, and its 50 units lie below. Neighbouring symbols must
        // keep to this, or the pipe breaks at the joint.
        const CPoint band[4] = {{x, y - 50}, {x + ext + dx, y - 50 + dy}, {x + ext + dx, y + dy}, {x, y}};
        pDC->Polygon(band, 4);
        // Strips 12 units high follow the slope above and below the pipe. Their blue bypasses Col
        // and so appears in a monochrome print as well.
        if (d.verbConstruction && !yPiece) {
            pDC->SelectObject(CBrush::Solid(RGB(0, 0, 255)));
            const CPoint top[4] = {{x, y}, {x + ext + dx, y + dy}, {x + ext + dx, y + dy + 12}, {x, y + 12}};
            const CPoint bot[4] = {
                {x, y - 62}, {x + ext + dx, y - 62 + dy}, {x + ext + dx, y - 50 + dy}, {x, y - 50}};
            pDC->Polygon(top, 4);
            pDC->Polygon(bot, 4);
        }
        // This bar stays level whatever the slope, and the first piece starts it 20 units further
        // left.
        if (d.HasConfigFlag(4096) && !yPiece)
            pDC->FillSolidRect(CRect(m_nNumber == 1 ? x - 20 : x, y - 90, x + ext + St.nVerbStep, y - 70),
                               RGB(0, 0, 255));
        m_rcHit = CRect(x, y - 50, x + dx, y + dy);
        LabelBox(pDC, BAND_WAAGR, CString::Formatted(LoadStringId(10327).c_str(), m_nNumber), m_pModel,
                 nTextSel, 6, false);
        St.nX = x + ext + dx;
        St.nY = y + dy;
    }
    pDC->SelectObject(ob);
    pDC->SelectObject(op);
    MarkSelection(pDC, bPrint);
}

// --- heat generator

void CNavWrzNeu::DrawSymbol(CDC *pDC, CDC *, int nTextSel, bool bPrint) {
    // Sets nX and nY to fixed values instead of continuing from the old ones, so the rest of the
    // flue path depends on this symbol being drawn first.
    CSketchState &St = SketchState;
    const CSketchDoc &d = Doc();
    bool verb = St.nAnzVerb > 0;
    // The fuel kind takes precedence; category135 matters just when fuelKind is neither 1 nor 2.
    char variant = d.fuelKind == 2 ? 'D' : d.fuelKind == 1 ? 'C' : d.category135 ? 'B' : 'A';
    // Without connecting pieces the appliance stands under the chimney. The three positions bring
    // the differently placed outlets to nearly the same x: 970 + 110 = 1080, 900 + 175 = 1075 and
    // 935 + 140 = 1075.
    int x0 = verb ? 200 : variant == 'A' ? 970 : variant == 'B' ? 900 : 935;
    // the appliance's lines in the printed sketch, and the area inside its outline that
    // holds them (from its left edge and its top downwards)
    std::vector<Line> lines;
    if (St.bDetail && m_pModel)
        for (const Line &l : ValueLines(m_pModel, nTextSel)) {
            // Stops at the first kind above 5 instead of skipping it, so later lines are left out
            // even if their kind is lower.
            if (l.kind > 5)
                break;
            if (l.kind != 2 || variant == 'A' || variant == 'B')
                lines.push_back(l);
        }
    // As y points upwards, the second value is the top and is larger than the fourth. Heights are
    // therefore computed as top minus bottom.
    CRect area = variant == 'A'   ? CRect(x0 + 40, 280, x0 + 190, 60)
                 : variant == 'B' ? CRect(x0 + 10, 250, x0 + 160, 100)
                 : variant == 'C' ? CRect(x0 + 40, 185, x0 + 180, 35)
                                  : CRect(x0, 200, x0 + 190, 20);
    // a boiler's casing grows to the left and upwards (below the label bands, right of their
    // legend) until its lines fit in the sketch's font; only what is still missing then is
    // made up by a smaller font
    int growLeft = 0, growUp = 0;
    if (!lines.empty() && (variant == 'A' || variant == 'B')) {
        const CFont oldFont = pDC->GetCurrentFont();
        // The limits of 1 << 20 are far beyond the sketch, so this call measures the lines without
        // having to shrink them. The real fitting follows after the casing has grown.
        const Columns c = FitColumns(pDC, lines, 1 << 20, static_cast<int>(lines.size()), 1 << 20);
        int textWidth = c.unit + 3, rows = 0;
        for (const Line &l : lines) {
            // A line without a value can use the whole width for its label, so it is measured
            // alone and not by the columns.
            if (l.value.IsEmpty())
                textWidth = std::max(textWidth, pDC->GetTextExtent(l.label).cx + 6);
            else
                textWidth = std::max(textWidth, c.unit + pDC->GetTextExtent(l.unit).cx + 3);
            ++rows;
        }
        pDC->SelectObject(oldFont);
        // The 20 units leave room for the box on the casing's left side. The 15 are the height of
        // the small box on top, and 5 more keep it clear of 310. A casing with its top at 280 can
        // thus grow upwards by 10, one at 250 by 40.
        const int mostLeft = St.nBandMargin + 20, mostTop = 310 - 15 - 5;
        // A text 200 wide in an area of 150 asks for 200 + 2 - 150 = 52. The casing never shrinks,
        // and the inner max keeps the upper bound from falling below zero, which std::clamp
        // requires.
        growLeft = std::clamp(textWidth + 2 - area.Width(), 0, std::max(0, area.left - mostLeft));
        growUp = std::clamp(rows * c.lineHeight + 6 - (area.top - area.bottom), 0,
                            std::max(0, mostTop - area.top));
        area.left -= growLeft;
        area.top += growUp;
    }
    const int gl = growLeft, gu = growUp;
    CPen op = pDC->SelectObject(CPen{PS_SOLID, 1, RGB(0, 0, 0)});
    CBrush ob = pDC->GetCurrentBrush();
    auto box = [&](const CRect &r, COLORREF c) { RectPoly(pDC, r, c); };
    switch (variant) {
    case 'A':
        // The left edge and the top take the growth, while the right side with the outlet stays
        // put, so the connecting pieces still meet it.
        box(CRect(x0 + 40 - gl, 60, x0 + 190, 280 + gu), Col(RGB(255, 255, 255), RGB(255, 255, 255)));
        box(CRect(x0 + 20 - gl, 80, x0 + 40 - gl, 160), Col(RGB(0, 0, 255), RGB(255, 255, 255)));
        box(CRect(x0 + 60 - gl, 280 + gu, x0 + 75 - gl, 295 + gu), Col(RGB(0, 255, 0), RGB(255, 255, 255)));
        box(CRect(x0 + 60 - gl, 20, x0 + 80 - gl, 60), RGB(0, 0, 0));
        box(CRect(x0 + 150, 20, x0 + 170, 60), RGB(0, 0, 0));
        if (verb)
            box(CRect(x0 + 190, 100, x0 + 210, 170), RGB(0, 0, 0));
        m_rcHit = CRect(x0 + 40 - gl, 60, x0 + 190, 280 + gu);
        // With x0 at 200, 410 is the right end of the black stub, and a pipe from 110 to 160 lies
        // within the stub's 100 to 170. Without connecting pieces the flue starts on top of the
        // casing.
        St.nX = verb ? 410 : x0 + 110;
        St.nY = verb ? 160 : 280;
        break;
    case 'B': {
        const CPoint o[6] = {{x0 + 10 - gl, 10}, {x0 + 225, 10},       {x0 + 225, 100},
                             {x0 + 160, 100},    {x0 + 160, 250 + gu}, {x0 + 10 - gl, 250 + gu}};
        // The helper puts this white brush back after each box, so it also fills the second
        // polygon further down.
        pDC->SelectObject(CBrush::Solid(RGB(255, 255, 255)));
        pDC->Polygon(o, 6);
        box(CRect(x0 - gl, 185, x0 + 10 - gl, 205), Col(RGB(0, 255, 0), RGB(255, 255, 255)));
        box(CRect(x0 + 175, 100, x0 + 225, 140), Col(RGB(255, 255, 0), RGB(255, 255, 255)));
        box(CRect(x0 + 175, 165, x0 + 225, 250), Col(RGB(255, 255, 0), RGB(255, 255, 255)));
        const CPoint j[6] = {{x0 + 165, 140}, {x0 + 175, 155}, {x0 + 175, 165},
                             {x0 + 225, 165}, {x0 + 225, 155}, {x0 + 235, 140}};
        pDC->Polygon(j, 6);
        m_rcHit = CRect(x0 - gl, 10, x0 + 190, 300 + gu);
        St.nX = verb ? 425 : x0 + 175;
        St.nY = 250;
        break;
    }
    case 'C': {
        pDC->SelectObject(CPen{PS_SOLID, 2, Col(RGB(128, 64, 0), RGB(0, 0, 0))});
        const CPoint o[9] = {{x0 + 40, 10},   {x0 + 190, 10}, {x0 + 190, 280}, {x0 + 40, 200}, {x0 + 40, 185},
                             {x0 + 180, 185}, {x0 + 180, 35}, {x0 + 40, 35},   {x0 + 40, 10}};
        pDC->Polyline(o, 9);
        pDC->SelectObject(CPen{PS_SOLID, 1, RGB(0, 0, 0)});
        if (verb)
            box(CRect(x0 + 190, 200, x0 + 210, 270), RGB(0, 0, 0));
        m_rcHit = CRect(x0 + 40, 20, x0 + 190, 280);
        St.nX = verb ? x0 + 210 : x0 + 140;
        St.nY = 260;
        break;
    }
    default:
        if (verb) {
            pDC->SelectObject(CPen{PS_SOLID, 5, RGB(0, 0, 0)});
            box(CRect(x0 + 190, 200, x0 + 210, 270), RGB(0, 0, 0));
            const CPoint h1[4] = {{x0 + 190, 270}, {x0 + 100, 270}, {x0 + 100, 200}, {x0 + 30, 50}};
            const CPoint h2[3] = {{x0 + 190, 200}, {x0 + 150, 200}, {x0 + 220, 50}};
            pDC->Polyline(h1, 4);
            pDC->Polyline(h2, 3);
        }
        m_rcHit = CRect(x0 + 40, 20, x0 + 190, 280);
        St.nX = verb ? x0 + 210 : x0 + 140;
        St.nY = 260;
        break;
    }
    pDC->SelectObject(ob);
    pDC->SelectObject(op);
    if (!lines.empty()) {
        int bk = pDC->SetBkMode(TRANSPARENT);
        const int width = area.Width() - 2;
        const int height = std::max(1, area.top - area.bottom - 4);
        const CFont oldFont = pDC->GetCurrentFont();
        // Fits the lines again, now to the area as it has grown. The font gets smaller here if the
        // casing reached its limits first, or if the variant does not grow at all.
        const Columns c = FitColumns(pDC, lines, width, static_cast<int>(lines.size()), height);
        DrawValueLines(pDC, lines, c, area.left, width, area.top);
        pDC->SelectObject(oldFont);
        pDC->SetBkMode(bk);
    }
    MarkSelection(pDC, bPrint);
}

// --- secondary-air device, Y-piece, heat exchanger, exhaust-air opening

void CNavNebNeu::DrawSymbol(CDC *pDC, CDC *, int nTextSel, bool bPrint) {
    CSketchState &St = SketchState;
    const CSketchDoc &d = Doc();
    int x = St.nX, y = St.nY;
    // The shift of 20 for a bent chimney affects the drawn box; nX still advances from the
    // unshifted x.
    int xs = (St.bSchornKnick && d.nebenluftOrt > 4 && d.absSchorn == 2) ? x + 20 : x;
    CPen op = pDC->SelectObject(CPen{PS_SOLID, 2, RGB(0, 0, 0)});
    CBrush ob = pDC->SelectObject(Mono() ? CBrush::Hatch(HS_DIAGCROSS, 0) : CBrush::Solid(RGB(255, 0, 255)));
    CRect r(xs, y - 50, xs + 40, y);
    pDC->Rectangle(r);
    pDC->MoveTo(r.left, r.top);
    pDC->LineTo(r.right, r.bottom);
    pDC->MoveTo(r.left, r.bottom);
    pDC->LineTo(r.right, r.top);
    pDC->SelectObject(ob);
    pDC->SelectObject(op);
    m_rcHit = r;
    // For nebenluftOrt below 3, PrepareLayout takes these 40 units off the 435 shared by the
    // connecting pieces: 395 + 40 keeps the chimney in its place.
    St.nX = x + 40;
    LabelBox(pDC, BAND_DIVERSE, LoadStringId(10039), m_pModel, nTextSel, 0, true);
    MarkSelection(pDC, bPrint);
}

void CNavHoseNeu::DrawSymbol(CDC *pDC, CDC *, int nTextSel, bool) {
    // Adds just the label box, because the second connecting piece draws the legs themselves.
    LabelBox(pDC, BAND_DIVERSE, LoadStringId(10359), m_pModel, nTextSel, 0, false);
}

void CNavWTauscher::DrawSymbol(CDC *pDC, CDC *, int nTextSel, bool bPrint) {
    CSketchState &St = SketchState;
    const CSketchDoc &d = Doc();
    int x = St.nX, y = St.nY;
    CRect r;
    // In the connecting line the exchanger pushes the following parts 80 to the right. In a bent
    // chimney it has a fixed height and moves nothing. In a straight one it lifts the flue by 70,
    // which DrawSketch balances for wtPosition 2 by sharing out 920 instead of 990.
    if (d.wtPosition == 1) {
        r = CRect(x, y - 100, x + 80, y + 50);
        St.nX += 80;
    } else if (St.bSchornKnick) {
        r = CRect(x - 80, 350, x + 32, 420);
    } else {
        r = CRect(x - 30, y, x + 82, y + 70);
        St.nY += 70;
    }
    CPen op = pDC->SelectObject(CPen{PS_SOLID, 2, RGB(0, 0, 0)});
    // upper-left to lower-right diagonal (y upwards: top is the larger y)
    const CPoint lower[3] = {{r.left, r.bottom}, {r.left, r.top}, {r.right, r.top}};
    const CPoint upper[3] = {{r.left, r.bottom}, {r.right, r.bottom}, {r.right, r.top}};
    // Without colour the two halves are told apart by the direction of their hatch.
    CBrush ob = pDC->SelectObject(Mono() ? CBrush::Hatch(HS_VERTICAL, 0) : CBrush::Solid(RGB(255, 0, 0)));
    pDC->Polygon(lower, 3);
    pDC->SelectObject(Mono() ? CBrush::Hatch(HS_HORIZONTAL, 0) : CBrush::Solid(RGB(0, 0, 255)));
    pDC->Polygon(upper, 3);
    pDC->SelectObject(ob);
    pDC->SelectObject(op);
    m_rcHit = r;
    LabelBox(pDC, BAND_WAAGR, LoadStringId(10590), m_pModel, nTextSel, 0, true);
    MarkSelection(pDC, bPrint);
}

void CNavAbgasABL::DrawSymbol(CDC *pDC, CDC *, int nTextSel, bool bPrint) {
    CSketchState &St = SketchState;
    int x = St.nX, y = St.nY;
    // Draws no opening itself: DrawPart paints it when hasAbluft is set, using this same rule for
    // the height. A change to one must be made in the other, or the hit area no longer covers the
    // picture.
    int b = y > 170 ? y - 170 : 40;
    m_rcHit = CRect(x - 31, b, x + 1, b + 50);
    LabelBox(pDC, BAND_DIVERSE, LoadStringId(10612), m_pModel, nTextSel, 6, false);
    MarkSelection(pDC, bPrint);
}
