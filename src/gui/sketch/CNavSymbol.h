#pragma once
// The drawable symbols of the system sketch. The document builds the symbol tree as data
// (CNavigate: identity, selection, the chain links m_pNext towards the heat generators and
// m_pBranch into a junction's branch); the user interface registers a factory so that the
// tree is made of these drawable classes. Drawing the root draws the whole sketch (deepest
// symbol first); the hit rectangles left by the drawing make it clickable. The
// multiple-occupancy sketch is drawn by its root alone and records clickable positions.

#include <QPicture>
#include <memory>
#include <vector>

#include "document/CNavigate.h"
#include "platform/mfc/CString.h"
#include "platform/qt/CDC.h"
#include "sketch/CNavPosM.h"

class CVRQBase;
class CWndWerteInfo;
class QWidget;

// The recorded report picture of the sketch ("SkizzeMETA"): drawn once in sketch units,
// replayed into any rectangle.
class CSketchPicture {
public:
    QPicture picture;
    CRect frame; // the frame the picture was recorded for (0, 0, width, height)
    // Draws the picture stretched into rc of the painter's device.
    void Play(QPainter &painter, const QRect &rc) const;
};

class CNavSymbol : public CNavigate {
public:
    CNavSymbol(NavClass cls, int nKind, int nNumber, CVRQBase *pModel);
    ~CNavSymbol() override;
    CNavSymbol(const CNavSymbol &) = delete;
    CNavSymbol &operator=(const CNavSymbol &) = delete;

    void Serialize(CArchive &) override {}
    virtual void Draw(CDC *pDC, CDC *pAttribDC, int nTextSel, bool bPrint);
    // Draws the next chain and the branch chain (what Draw does before the symbol itself).
    void DrawChains(CDC *pDC, CDC *pAttribDC, int nTextSel, bool bPrint);
    virtual void DrawBuilding(CDC *, CDC *, int, bool) {}
    virtual void DrawSymbol(CDC *pDC, CDC *pAttribDC, int nTextSel, bool bPrint) = 0;
    virtual void DrawTexts(CDC *, int, int) {}
    // The drawable symbol of a tree link (null for a plain data symbol).
    static CNavSymbol *Of(CNavigate *p) { return dynamic_cast<CNavSymbol *>(p); }
    // Makes the document's symbol trees of these drawable classes.
    static void RegisterFactory();
    static CNavigate *CreateSymbol(NavClass cls, int kind, int number, CVRQBase *model);

    // --- tree (AppendNode, CountKinds and DeleteTree are the data tree's)
    void SetSelected(int nKind, int nNumber, int bValue);
    void ClearSelected();
    void SetSelectedKey(int nKind, int nStorey, int nNumber, int bSelected);
    int IsSelectedKey(int nKind, int nStorey, int nNumber) const;
    void MergeSplitRects();
    CNavSymbol *FindAt(int x, int y);
    CNavPosM *FindPosAt(int x, int y, int *pXOffset);
    void DeletePositions();
    CString GetNumberText() const;

    // --- value window
    void ShowSymbolInfo(QWidget *pView, CWndWerteInfo **ppInfo, int nKindOverride);
    void ShowPosInfo(QWidget *pView, CWndWerteInfo **ppInfo, CVRQBase *pOwner, int nKind, CRect rcPos,
                     int nXOffset);
    static bool HideSymbolInfo(CNavSymbol *pRoot, CWndWerteInfo *pInfo);

    // --- labels
    static void DrawLabelText(CDC *pDC, const CString &text, CRect rc, bool bVertical);
    static void DrawLabelTextId(CDC *pDC, unsigned nStringId, CRect rc, bool bVertical);
    static void DrawLabelBox(CDC *pDC, int left, int top, const CString &title, bool bNoFill);
    static void DrawLabelBoxId(CDC *pDC, int left, int top, unsigned nStringId, bool bNoFill);
    static void DrawBandLegend(CDC *pDC);

    // --- single-occupancy drawing (window, report object, recorded picture)
    // The layout preparation; returns the number of chimney sections (0: nothing to draw).
    int PrepareLayout(int H);
    // Into a window's client area of the given size (pDC paints that window).
    void DrawSketch(CDC *pDC, CSize client, int nTextSel);
    void PrintSketch(CDC *pDC, CDC *pRefDC, CRect rc, int nTextSel);
    const CSketchPicture *CreateSketchMetafile(CDC *pDC, CRect rc, int nTextSel);

    // --- multiple occupancy
    void DrawSketchMulti(CDC *pDC, CSize client, QWidget *pWnd, int nXShift);
    void DrawMultiLayout(CDC *pDC, CDC *pAttribDC, const CRect &rcExt, int nXShift);
    void MarkSelectedPosition(CDC *pDC, QWidget *pWnd);
    void PrintSketchMulti(CDC *pDC, CDC *pRefDC, int left, int top, int right, int bottom, int nTextSel);
    static void DrawQueryLine(CDC *pDC, int nCode, int nLevel, int nNumber, int nLineHeight, CRect *pRc);
    // The extent of the multiple-occupancy sketch: 1250, or 250 per level from 6 levels on.
    static int MultiExtent(int nLevels);
    // The words of text broken into rows no wider than width in the selected font: a line
    // break in the text starts a new row, a word wider than width stands alone on its row.
    static std::vector<CString> WrapWords(CDC *pDC, const CString &text, int width);

    CRect m_rcHit;
    std::vector<std::unique_ptr<CNavPosM>> m_lstPos;
    QWidget *m_pOwnerView = nullptr;
    int m_nKeyStorey = 0;
    int m_nKeyNumber = 0;
    std::unique_ptr<CSketchPicture> m_hMeta;
    CFont m_Font;
    int m_bWide = 0;

protected:
    // The value lines of the symbol's component (label, value, unit, line kind); lines of
    // three empty texts are skipped.
    struct Line {
        int kind;
        CString label, value, unit;
    };
    std::vector<Line> ValueLines(CVRQBase *pOwner, int nTextSel, int maxKind = 1 << 30, int start = 0) const;
    // Where the columns of value lines ("label = value unit") stand in a box of the printed
    // sketch, from its left edge, and the height of a line. The box's font is made smaller
    // (down to half its height) until the widest line fits the width and rows lines the
    // height; the font stays selected for the box, the caller restores the previous one.
    // Text rows (lines without a value) are written across the box and wrap at blanks; rows
    // counts the value lines, the wrapped text rows are added to it.
    struct Columns {
        int labelRight, valueRight, unit, lineHeight;
    };
    static Columns FitColumns(CDC *pDC, const std::vector<Line> &lines, int width, int rows, int height);
    // Writes a text row across a box from (left, y) downwards, wrapped as FitColumns counted
    // it; returns the y below it.
    static int DrawTextRow(CDC *pDC, const CString &text, int left, int width, int y, int lineHeight);
    // Writes value lines into a box from (left, y) downwards in FitColumns' columns: label, "=",
    // value and unit, or a text row across the box; returns the y below the last line.
    static int DrawValueLines(CDC *pDC, const std::vector<Line> &lines, const Columns &c, int left, int width,
                              int y);
    // A label box of the band with the component's lines (at most maxLines, 0: all).
    void LabelBox(CDC *pDC, int band, const CString &title, CVRQBase *pOwner, int nTextSel, int maxLines,
                  bool wideColumns, int maxKind = 1 << 30, int minKind = 0);
    // Inverts the hit rectangle of a selected symbol on screen.
    void MarkSelection(CDC *pDC, bool bPrint) const;
};

// A point of the window in device pixels to sketch units: single occupancy (1250 x 1250, y
// upwards) and multiple occupancy (E x E, y downwards).
void SketchDPtoLP(int clientW, int clientH, CPoint *pt);
void SketchDPtoLPMulti(int clientW, int clientH, int nLevels, CPoint *pt);
