#pragma once
// The value callout of the sketch: while the mouse rests on a symbol, a rounded cyan box
// with a pointer towards the symbol shows the component's lines "label = value unit" and
// its headings.

#include <QWidget>

#include "platform/mfc/CString.h"
#include "platform/qt/CDC.h"
#include "uilib/CVRQAchse.h"

class CVRQBase;

class CWndWerteInfo : public QWidget {
public:
    explicit CWndWerteInfo(QWidget *parent = nullptr);
    ~CWndWerteInfo() override;
    // A hidden child window of the view (0, 0, 200, 200) with its font and line height.
    static CWndWerteInfo *Create(QWidget *pParent);

    // Collects the owner's lines and moves the window beside the symbol (sketch units with
    // y upwards in an extent of nExtentX x nExtentY); the caller shows it. The box is nWidth
    // wide, wider where a label would not fit its column.
    void ShowForObject(CVRQBase *pOwner, int nWidth, int nRefWidth, int nTextSel, const CRect &rcSymbol,
                       int nKind, int nExtentX, int nExtentY);
    // Paints callout and lines for a window of w x h.
    void Paint(CDC *pDC, int w, int h);
    void DrawLines(CDC *pDC, int w);
    // The column positions label end, "=", value end and unit for a body width and a
    // reference width.
    static void Columns(int bw, int refWidth, int c[4]);

    int m_nLineHeight = 0;
    CRect m_rcWindow;
    std::vector<CString> m_Labels, m_Values, m_Units;
    CVRQBase *m_pOwner = nullptr;
    int m_nTextSel = 0;
    int m_nRefWidth = 0;
    int m_nPlacement = 0;
    int m_nKind = 0;
    int m_nShift = 0;
    // how much wider than asked the box is, so that its widest label stands whole; the
    // columns move right by as much
    int m_nLabelExtra = 0;
    CVRQFont m_Font;

protected:
    void paintEvent(QPaintEvent *e) override;
};
