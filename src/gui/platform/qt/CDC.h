#pragma once
// The drawing facade of every picture of the program (sketch, diagrams, report pictures):
// logical coordinates mapped onto the device by a window and a viewport (y up or down),
// pens, solid and hatched brushes, fonts, text, shapes, clipping and saved states. It draws
// through a QPainter, or nowhere when it has none (a CRecordingDC only lists the calls).

#include <QFont>
#include <QImage>
#include <QPainter>
#include <memory>
#include <string>
#include <vector>

#include "platform/mfc/CString.h"
#include "platform/qt/WinTypes.h"

enum : int { MM_TEXT = 1, MM_ISOTROPIC = 7, MM_ANISOTROPIC = 8 };
enum : int { PS_SOLID = 0, PS_DASH = 1, PS_DOT = 2, PS_DASHDOT = 3, PS_NULL = 5 };
enum : int { BS_SOLID = 0, BS_NULL = 1, BS_HATCHED = 2 };
enum : int {
    HS_HORIZONTAL = 0,
    HS_VERTICAL = 1,
    HS_FDIAGONAL = 2,
    HS_BDIAGONAL = 3,
    HS_CROSS = 4,
    HS_DIAGCROSS = 5
};
enum : UINT {
    TA_LEFT = 0,
    TA_RIGHT = 2,
    TA_CENTER = 6,
    TA_TOP = 0,
    TA_BOTTOM = 8,
    TA_BASELINE = 24,
};
enum : int { TRANSPARENT = 1, OPAQUE = 2 };
enum : UINT {
    DT_TOP = 0x0,
    DT_LEFT = 0x0,
    DT_CENTER = 0x1,
    DT_RIGHT = 0x2,
    DT_VCENTER = 0x4,
    DT_BOTTOM = 0x8,
    DT_WORDBREAK = 0x10,
    DT_SINGLELINE = 0x20,
    DT_NOCLIP = 0x100,
    DT_CALCRECT = 0x400,
    DT_NOPREFIX = 0x800,
};
enum : int { R2_NOT = 6, R2_XORPEN = 7, R2_COPYPEN = 13 };
enum : int { FW_NORMAL = 400, FW_BOLD = 700 };
enum : int { HORZRES = 8, VERTRES = 10, LOGPIXELSX = 88, LOGPIXELSY = 90 };

struct CPen {
    int style = PS_SOLID;
    int width = 0; // logical units; 0 draws one device pixel
    COLORREF color = RGB(0, 0, 0);
    bool operator==(const CPen &) const = default;
};

struct CBrush {
    int style = BS_SOLID;
    int hatch = 0;
    COLORREF color = RGB(255, 255, 255);
    static CBrush Solid(COLORREF c) { return {BS_SOLID, 0, c}; }
    static CBrush Hatch(int hatch, COLORREF c) { return {BS_HATCHED, hatch, c}; }
    static CBrush Null() { return {BS_NULL, 0, 0}; }
    bool operator==(const CBrush &) const = default;
};

class CDC;

struct CFont {
    int height = -12;   // logical units; negative: the character height, positive: the cell height
    int width = 0;      // average character width in logical units; 0: the face's own
    int escapement = 0; // tenths of a degree, counter-clockwise
    int weight = FW_NORMAL;
    bool italic = false;
    bool underline = false;
    CString face = "DejaVu Sans";
    // A font of pointSize tenths of a point on the device (its vertical resolution), as a
    // height in the device's logical units.
    static CFont PointFont(int tenthsOfPoint, const CString &face, const CDC *dc, int weight = FW_NORMAL);
    bool operator==(const CFont &) const = default;
};

class CDC {
public:
    // Draws with painter (not owned; may be null). The resolution is the device's.
    explicit CDC(QPainter *painter = nullptr);
    virtual ~CDC();
    CDC(const CDC &) = delete;
    CDC &operator=(const CDC &) = delete;

    QPainter *GetPainter() const { return m_painter; }
    virtual int GetDeviceCaps(int index) const;

    // --- mapping
    int SetMapMode(int mode);
    int GetMapMode() const { return m_s.mapMode; }
    CPoint SetWindowOrg(int x, int y);
    CSize SetWindowExt(int cx, int cy);
    CPoint SetViewportOrg(int x, int y);
    CSize SetViewportExt(int cx, int cy);
    CPoint LPtoDP(CPoint p) const;
    CPoint DPtoLP(CPoint p) const;
    CRect LPtoDP(const CRect &r) const; // normalised
    CRect DPtoLP(const CRect &r) const;

    // --- drawing state
    virtual CPen SelectObject(const CPen &pen);
    virtual CBrush SelectObject(const CBrush &brush);
    virtual CFont SelectObject(const CFont &font);
    const CPen &GetCurrentPen() const { return m_s.pen; }
    const CBrush &GetCurrentBrush() const { return m_s.brush; }
    const CFont &GetCurrentFont() const { return m_s.font; }
    virtual COLORREF SetTextColor(COLORREF c);
    virtual COLORREF SetBkColor(COLORREF c);
    virtual int SetBkMode(int mode);
    virtual UINT SetTextAlign(UINT align);
    virtual int SetROP2(int rop);

    // --- drawing (logical coordinates)
    virtual CPoint MoveTo(int x, int y);
    virtual void LineTo(int x, int y);
    virtual void Rectangle(const CRect &r);
    virtual void Ellipse(const CRect &r);
    virtual void RoundRect(const CRect &r, CPoint corner);
    virtual void Polygon(const CPoint *points, int count);
    virtual void Polyline(const CPoint *points, int count);
    virtual void FillSolidRect(const CRect &r, COLORREF c);
    virtual void FillRect(const CRect &r, const CBrush &brush);
    virtual void TextOut(int x, int y, const CString &text);
    // Text in a rectangle with DT_ flags; DT_CALCRECT only sets the rectangle's right and
    // bottom. Returns the text height in logical units.
    virtual int DrawText(const CString &text, CRect &r, UINT flags);
    virtual CSize GetTextExtent(const CString &text) const;
    virtual void DrawImage(const CRect &r, const QImage &image, bool andMode = false);

    // --- clipping and saved states
    virtual void IntersectClipRect(const CRect &r);
    virtual void SelectClipRgn(std::nullptr_t);
    virtual int SaveDC();
    // n > 0: back to that saved level; n < 0: back |n| levels. False for an unknown level.
    virtual bool RestoreDC(int n);

protected:
    struct State {
        int mapMode = MM_TEXT;
        CPoint winOrg, vpOrg;
        CSize winExt{1, 1}, vpExt{1, 1};
        CPen pen;
        CBrush brush;
        CFont font;
        COLORREF textColor = RGB(0, 0, 0);
        COLORREF bkColor = RGB(255, 255, 255);
        int bkMode = OPAQUE;
        UINT textAlign = TA_LEFT | TA_TOP;
        int rop2 = R2_COPYPEN;
        CPoint pos;
    };
    // The device's pixels per logical unit along x and y (signed: negative flips the axis).
    double ScaleX() const;
    double ScaleY() const;
    QFont MakeQFont() const;
    void ApplyPen(bool withBrush) const;

    QPainter *m_painter;
    State m_s;
    std::vector<State> m_saved;
    int m_dpiX = 96;
    int m_dpiY = 96;
    int m_devW = 0;
    int m_devH = 0;
};

// A device over an image: draws into it through its own painter.
class CImageDC : public CDC {
public:
    explicit CImageDC(QImage &image);
    ~CImageDC() override;

private:
    QPainter m_imagePainter;
};

// Lists every call in logical coordinates (one line each) and passes it on to the drawing
// of the base, so the same drawing can be checked by its list and looked at as a picture.
class CRecordingDC : public CDC {
public:
    explicit CRecordingDC(QPainter *painter = nullptr) : CDC(painter) {}
    std::vector<std::string> calls;
    // The recorded lines joined by new lines.
    std::string Text() const;

    CPen SelectObject(const CPen &pen) override;
    CBrush SelectObject(const CBrush &brush) override;
    CFont SelectObject(const CFont &font) override;
    using CDC::SelectObject;
    COLORREF SetTextColor(COLORREF c) override;
    COLORREF SetBkColor(COLORREF c) override;
    int SetBkMode(int mode) override;
    UINT SetTextAlign(UINT align) override;
    CPoint MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Rectangle(const CRect &r) override;
    void Ellipse(const CRect &r) override;
    void RoundRect(const CRect &r, CPoint corner) override;
    void Polygon(const CPoint *points, int count) override;
    void Polyline(const CPoint *points, int count) override;
    void FillSolidRect(const CRect &r, COLORREF c) override;
    void FillRect(const CRect &r, const CBrush &brush) override;
    void TextOut(int x, int y, const CString &text) override;
    int DrawText(const CString &text, CRect &r, UINT flags) override;
    void DrawImage(const CRect &r, const QImage &image, bool andMode = false) override;
    void IntersectClipRect(const CRect &r) override;
    void SelectClipRgn(std::nullptr_t) override;
    int SaveDC() override;
    bool RestoreDC(int n) override;

private:
    void Add(const std::string &line) { calls.push_back(line); }
};

// Qt colour of an RGB value.
QColor ToQColor(COLORREF c);
QString ToQString(const CString &s);
CString FromQString(const QString &s);
// Qt's alignment and text flags of DrawText's DT_ flags.
int QtTextFlags(UINT flags);
