#pragma once
// The one drawing state that the sketch operations and the symbols share: running
// position, lengths, counters, label bands and box sizes. The UI thread is the only user;
// a report drawing and a screen drawing never interleave.

struct CSketchDoc;

struct CSketchState {
    CSketchDoc *pDoc = nullptr;
    int bDetail = 0;
    int nX = 20;
    int nY = 980;
    int nVerbStep = 0;
    int nSchornStep = 0;
    int nAnzSchorn = 0;
    int nAnzVerb = 0;
    int nSchornX0 = 0;
    int nSchornY0 = 0;
    int bSchornKnick = 0;
    int nFarbe = 0;    // setting LuL/Farbe: draw in colour
    int nGebaeude = 1; // setting LuL/Gebauede: the building in reports
    int nResultCase = 0;
    int nTextSel = 0;
    int nDepth = 0;
    int nBandX[4] = {23, 23, 23, 23};
    int nLineHeight = 35;
    int nBoxWidth = 222;
    int nBoxHeight = 200;
    int nBoxHeadHeight = 40;
    int nBandMargin = 25;
    // the width of the boxes of each band where a band holds more boxes than fit left of
    // the chimney in nBoxWidth (0: nBoxWidth)
    int nBandWidth[4] = {0, 0, 0, 0};
    bool bPrintMono = false; // the drawing in progress is a print without colour
};

extern CSketchState SketchState;

// Makes the boxes drawn while it lives as wide as those of its band.
class CBandWidthScope {
public:
    explicit CBandWidthScope(int band) : m_saved(SketchState.nBoxWidth) {
        if (SketchState.nBandWidth[band] > 0)
            SketchState.nBoxWidth = SketchState.nBandWidth[band];
    }
    ~CBandWidthScope() { SketchState.nBoxWidth = m_saved; }
    CBandWidthScope(const CBandWidthScope &) = delete;
    CBandWidthScope &operator=(const CBandWidthScope &) = delete;

private:
    int m_saved;
};

// The four legend bands of the label boxes.
enum : int { BAND_NACHWEIS = 0, BAND_WAAGR = 1, BAND_SENKR = 2, BAND_DIVERSE = 3 };
