// The single-occupancy sketch on screen, in a report object and as the recorded report
// picture.
#include <algorithm>

#include "resources/StringTable.h"
#include "sketch/CNavSymbol.h"
#include "sketch/CSketchDoc.h"
#include "sketch/SketchState.h"
#include "uilib/CVRQAchse.h"

namespace {

CFont ArialFont(int height, int weight = FW_NORMAL) {
    CFont f;
    f.face = SubstituteFontFace("Arial");
    f.height = height;
    f.weight = weight;
    return f;
}

void MapSketch(CDC *pDC, int left, int bottom, int w, int h) {
    pDC->SetMapMode(MM_ANISOTROPIC);
    pDC->SetWindowOrg(0, 0);
    pDC->SetWindowExt(1250, 1250);
    pDC->SetViewportExt(w, -h);
    pDC->SetViewportOrg(left, bottom);
}

// The cell height of the printed sketch's text, in sketch units (1250 across the sketch).
constexpr int kPrintFontHeight = 22;

int LineHeight(CDC *pDC) {
    return pDC->GetTextExtent("Xg").cy;
}

} // namespace

int CNavSymbol::PrepareLayout(int H) {
    CSketchState &S = SketchState;
    const CSketchDoc *d = S.pDoc;
    int inset = (d && d->nebenluft && d->nebenluftOrt < 3) ? 40 : 0;
    int nWrz = 0, nVerb = 0, nSchorn = 0;
    CountKinds(nWrz, nVerb, nSchorn);
    if (nVerb == 3 && d && d->hosenstueck == 1)
        nVerb = 2;
    if (d && d->aufsatz)
        --nSchorn;
    S.nX = 20;
    S.nY = 980;
    S.nVerbStep = (435 - inset) / std::max(nVerb, 1);
    S.nAnzVerb = nVerb;
    S.nAnzSchorn = nSchorn;
    S.nSchornStep = nSchorn > 0 ? H / nSchorn : 0;
    S.nDepth = 0;
    return std::max(nSchorn, 0);
}

void CNavSymbol::DrawSketch(CDC *pDC, CSize client, int nTextSel) {
    CSketchState &S = SketchState;
    S.nTextSel = nTextSel;
    int nWrz = 0, nVerb = 0, nSchorn = 0;
    CountKinds(nWrz, nVerb, nSchorn);
    int H = nVerb == 0 ? 710 : (S.pDoc && S.pDoc->wtPosition == 2) ? 920 : 990;
    if (PrepareLayout(H) == 0)
        return;
    int saved = pDC->SaveDC();
    MapSketch(pDC, 0, client.cy, client.cx, client.cy);
    CFont old = pDC->SelectObject(ArialFont(-25));
    pDC->SetBkMode(TRANSPARENT);
    S.nLineHeight = LineHeight(pDC);
    S.bPrintMono = false;
    if (!S.bDetail) {
        CFont title = ArialFont(200);
        title.width = 50; // the title is a condensed face
        pDC->SelectObject(title);
        pDC->SetTextAlign(TA_LEFT | TA_TOP);
        pDC->TextOut(0, 1250, LoadStringId(10268));
        pDC->SelectObject(ArialFont(-25));
    }
    int detail = S.bDetail;
    S.bDetail = 0;
    (void)detail;
    Draw(pDC, pDC, nTextSel, false);
    pDC->SelectObject(old);
    MergeSplitRects();
    pDC->RestoreDC(saved);
}

void CNavSymbol::PrintSketch(CDC *pDC, CDC *pRefDC, CRect rc, int nTextSel) {
    CSketchState &S = SketchState;
    if (PrepareLayout(990) == 0)
        return;
    if (!pRefDC)
        pRefDC = pDC;
    int saved = pDC->SaveDC();
    int savedRef = pRefDC != pDC ? pRefDC->SaveDC() : 0;
    CRect d = pRefDC->LPtoDP(rc);
    MapSketch(pRefDC, d.left, d.bottom, d.Width(), d.Height());
    if (pRefDC != pDC)
        MapSketch(pDC, d.left, d.bottom, d.Width(), d.Height());
    // a face that fits the boxes of the printed sketch; a box whose lines are wider still
    // writes them smaller
    pRefDC->SelectObject(ArialFont(kPrintFontHeight));
    pDC->SelectObject(ArialFont(kPrintFontHeight));
    pDC->SetBkMode(TRANSPARENT);
    S.nLineHeight = LineHeight(pRefDC);
    S.bDetail = 1;
    S.bPrintMono = S.nFarbe == 0;
    pDC->SelectObject(CPen{PS_SOLID, 2, RGB(0, 0, 0)});
    // a drawing into nowhere first counts the boxes of each band and finds the chimney: a
    // band with more boxes than fit left of it gets narrower boxes
    for (int &w : S.nBandWidth)
        w = 0;
    {
        CDC count;
        MapSketch(&count, d.left, d.bottom, d.Width(), d.Height());
        count.SelectObject(ArialFont(kPrintFontHeight));
        Draw(&count, &count, nTextSel, true);
    }
    // (a bend puts the lower sections 50 further left; the walls reach 31 left of the flue)
    const int start = S.nBandMargin + 1, right = S.nSchornX0 - (S.bSchornKnick ? 95 : 45);
    for (int b = 0; b < 4; ++b) {
        const int boxes = (S.nBandX[b] - start) / std::max(1, S.nBoxWidth - 1);
        if (boxes > 0 && start + boxes * (S.nBoxWidth - 1) + 1 > right)
            S.nBandWidth[b] = std::max(S.nBoxWidth / 2, (right - start - 1) / boxes + 1);
    }
    PrepareLayout(990);
    Draw(pDC, pRefDC, nTextSel, true);
    for (int &w : S.nBandWidth)
        w = 0;
    S.bDetail = 0;
    S.bPrintMono = false;
    if (savedRef)
        pRefDC->RestoreDC(savedRef);
    pDC->RestoreDC(saved);
}

const CSketchPicture *CNavSymbol::CreateSketchMetafile(CDC *pDC, CRect rc, int nTextSel) {
    m_hMeta.reset();
    if (PrepareLayout(990) == 0)
        return nullptr;
    // the frame in hundredths of a millimetre of the output device, as a size
    CRect d = pDC ? pDC->LPtoDP(rc) : rc;
    int dpiX = pDC ? pDC->GetDeviceCaps(LOGPIXELSX) : 96, dpiY = pDC ? pDC->GetDeviceCaps(LOGPIXELSY) : 96;
    int w = MulDiv(d.Width(), 2540, dpiX > 0 ? dpiX : 96), h = MulDiv(d.Height(), 2540, dpiY > 0 ? dpiY : 96);
    auto pic = std::make_unique<CSketchPicture>();
    pic->frame = CRect(0, 0, std::max(1, w), std::max(1, h));
    {
        QPainter painter(&pic->picture);
        CDC rec(&painter);
        PrintSketch(&rec, &rec, CRect(0, pic->frame.Height(), pic->frame.Width(), 0), nTextSel);
    }
    // the picture's own bounds follow what was drawn; the frame keeps the requested size
    pic->picture.setBoundingRect(QRect(0, 0, pic->frame.Width(), pic->frame.Height()));
    m_hMeta = std::move(pic);
    return m_hMeta.get();
}
