#include "platform/qt/CDC.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPolygon>
#include <cmath>
#include <cstdio>
#include <cstdlib>

int MulDiv(int a, int b, int c) {
    if (c == 0)
        return -1;
    long long p = static_cast<long long>(a) * b;
    long long q =
        (std::llabs(p) + std::llabs(static_cast<long long>(c)) / 2) / std::llabs(static_cast<long long>(c));
    return static_cast<int>(((p < 0) != (c < 0)) ? -q : q);
}

QColor ToQColor(COLORREF c) {
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}
int QtTextFlags(UINT flags) {
    int qf = (flags & DT_CENTER) ? Qt::AlignHCenter : (flags & DT_RIGHT) ? Qt::AlignRight : Qt::AlignLeft;
    qf |= (flags & DT_VCENTER) ? Qt::AlignVCenter : (flags & DT_BOTTOM) ? Qt::AlignBottom : Qt::AlignTop;
    if (flags & DT_WORDBREAK)
        qf |= Qt::TextWordWrap;
    if (flags & DT_SINGLELINE)
        qf |= Qt::TextSingleLine;
    if (flags & DT_NOCLIP)
        qf |= Qt::TextDontClip;
    return qf;
}
QString ToQString(const CString &s) {
    return QString::fromUtf8(s.c_str(), s.GetLength());
}
CString FromQString(const QString &s) {
    QByteArray b = s.toUtf8();
    return CString(b.constData(), static_cast<int>(b.size()));
}

namespace {

// Text drawn without DT_NOPREFIX: "&" marks the next character and "&&" is one "&".
QString StripPrefixes(const QString &text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        out.append(text[i]);
    }
    return out;
}

Qt::BrushStyle HatchStyle(int hatch) {
    switch (hatch) {
    case HS_HORIZONTAL:
        return Qt::HorPattern;
    case HS_VERTICAL:
        return Qt::VerPattern;
    case HS_FDIAGONAL:
        return Qt::BDiagPattern; // "\\\\" on the window system is Qt's backward pattern
    case HS_BDIAGONAL:
        return Qt::FDiagPattern;
    case HS_CROSS:
        return Qt::CrossPattern;
    case HS_DIAGCROSS:
        return Qt::DiagCrossPattern;
    default:
        return Qt::SolidPattern;
    }
}

QBrush ToQBrush(const CBrush &b) {
    if (b.style == BS_NULL)
        return QBrush(Qt::NoBrush);
    if (b.style == BS_HATCHED)
        return QBrush(ToQColor(b.color), HatchStyle(b.hatch));
    return QBrush(ToQColor(b.color));
}

QRect ToQRect(const CRect &r) {
    return QRect(r.left, r.top, r.Width(), r.Height());
}

} // namespace

CFont CFont::PointFont(int tenthsOfPoint, const CString &face, const CDC *dc, int weight) {
    CFont f;
    f.face = face;
    f.weight = weight;
    int dpi = dc ? dc->GetDeviceCaps(LOGPIXELSY) : 96;
    int pixels = MulDiv(tenthsOfPoint, dpi, 720);
    // device pixels back to the device's logical units
    CPoint a = dc ? dc->DPtoLP(CPoint(0, 0)) : CPoint(0, 0);
    CPoint b = dc ? dc->DPtoLP(CPoint(0, pixels)) : CPoint(0, pixels);
    f.height = -std::abs(b.y - a.y);
    if (f.height == 0)
        f.height = -1;
    return f;
}

CDC::CDC(QPainter *painter) : m_painter(painter) {
    if (painter && painter->device()) {
        QPaintDevice *d = painter->device();
        m_dpiX = d->logicalDpiX();
        m_dpiY = d->logicalDpiY();
        m_devW = d->width();
        m_devH = d->height();
    }
}

CDC::~CDC() = default;

int CDC::GetDeviceCaps(int index) const {
    switch (index) {
    case LOGPIXELSX:
        return m_dpiX;
    case LOGPIXELSY:
        return m_dpiY;
    case HORZRES:
        return m_devW;
    case VERTRES:
        return m_devH;
    default:
        return 0;
    }
}

int CDC::SetMapMode(int mode) {
    int old = m_s.mapMode;
    m_s.mapMode = mode;
    if (mode == MM_TEXT) {
        m_s.winExt = CSize(1, 1);
        m_s.vpExt = CSize(1, 1);
    }
    return old;
}

CPoint CDC::SetWindowOrg(int x, int y) {
    CPoint old = m_s.winOrg;
    m_s.winOrg = CPoint(x, y);
    return old;
}

CSize CDC::SetWindowExt(int cx, int cy) {
    CSize old = m_s.winExt;
    if (m_s.mapMode == MM_TEXT || cx == 0 || cy == 0)
        return old;
    m_s.winExt = CSize(cx, cy);
    return old;
}

CPoint CDC::SetViewportOrg(int x, int y) {
    CPoint old = m_s.vpOrg;
    m_s.vpOrg = CPoint(x, y);
    return old;
}

CSize CDC::SetViewportExt(int cx, int cy) {
    CSize old = m_s.vpExt;
    if (m_s.mapMode == MM_TEXT || cx == 0 || cy == 0)
        return old;
    m_s.vpExt = CSize(cx, cy);
    return old;
}

double CDC::ScaleX() const {
    if (m_s.mapMode == MM_TEXT)
        return 1.0;
    double sx = static_cast<double>(m_s.vpExt.cx) / m_s.winExt.cx;
    if (m_s.mapMode == MM_ISOTROPIC) {
        // one scale for both axes: the smaller one, each axis keeping its direction
        double sy = static_cast<double>(m_s.vpExt.cy) / m_s.winExt.cy;
        double s = std::min(std::fabs(sx), std::fabs(sy));
        return sx < 0 ? -s : s;
    }
    return sx;
}

double CDC::ScaleY() const {
    if (m_s.mapMode == MM_TEXT)
        return 1.0;
    double sy = static_cast<double>(m_s.vpExt.cy) / m_s.winExt.cy;
    if (m_s.mapMode == MM_ISOTROPIC) {
        double sx = static_cast<double>(m_s.vpExt.cx) / m_s.winExt.cx;
        double s = std::min(std::fabs(sx), std::fabs(sy));
        return sy < 0 ? -s : s;
    }
    return sy;
}

CPoint CDC::LPtoDP(CPoint p) const {
    return CPoint(static_cast<int>(std::lround((p.x - m_s.winOrg.x) * ScaleX())) + m_s.vpOrg.x,
                  static_cast<int>(std::lround((p.y - m_s.winOrg.y) * ScaleY())) + m_s.vpOrg.y);
}

CPoint CDC::DPtoLP(CPoint p) const {
    return CPoint(static_cast<int>(std::lround((p.x - m_s.vpOrg.x) / ScaleX())) + m_s.winOrg.x,
                  static_cast<int>(std::lround((p.y - m_s.vpOrg.y) / ScaleY())) + m_s.winOrg.y);
}

CRect CDC::LPtoDP(const CRect &r) const {
    CPoint a = LPtoDP(CPoint(r.left, r.top));
    CPoint b = LPtoDP(CPoint(r.right, r.bottom));
    return CRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

CRect CDC::DPtoLP(const CRect &r) const {
    CPoint a = DPtoLP(CPoint(r.left, r.top));
    CPoint b = DPtoLP(CPoint(r.right, r.bottom));
    return CRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

CPen CDC::SelectObject(const CPen &pen) {
    CPen old = m_s.pen;
    m_s.pen = pen;
    return old;
}

CBrush CDC::SelectObject(const CBrush &brush) {
    CBrush old = m_s.brush;
    m_s.brush = brush;
    return old;
}

CFont CDC::SelectObject(const CFont &font) {
    CFont old = m_s.font;
    m_s.font = font;
    return old;
}

COLORREF CDC::SetTextColor(COLORREF c) {
    COLORREF old = m_s.textColor;
    m_s.textColor = c;
    return old;
}

COLORREF CDC::SetBkColor(COLORREF c) {
    COLORREF old = m_s.bkColor;
    m_s.bkColor = c;
    return old;
}

int CDC::SetBkMode(int mode) {
    int old = m_s.bkMode;
    m_s.bkMode = mode;
    return old;
}

UINT CDC::SetTextAlign(UINT align) {
    UINT old = m_s.textAlign;
    m_s.textAlign = align;
    return old;
}

int CDC::SetROP2(int rop) {
    int old = m_s.rop2;
    m_s.rop2 = rop;
    return old;
}

QFont CDC::MakeQFont() const {
    QFont f(ToQString(m_s.font.face));
    int px = static_cast<int>(std::lround(std::abs(m_s.font.height) * std::fabs(ScaleY())));
    f.setPixelSize(std::max(1, px));
    f.setWeight(static_cast<QFont::Weight>(std::clamp(m_s.font.weight / 10 * 10, 100, 900)));
    f.setItalic(m_s.font.italic);
    f.setUnderline(m_s.font.underline);
    if (m_s.font.width > 0) {
        // a given character width narrows or widens the face to it, as a condensed title asks
        const double natural = QFontMetricsF(f).averageCharWidth();
        const double wanted = m_s.font.width * std::fabs(ScaleX());
        if (natural > 0.0 && wanted > 0.0)
            f.setStretch(std::clamp(static_cast<int>(std::lround(100.0 * wanted / natural)), 1, 4000));
    }
    return f;
}

void CDC::ApplyPen(bool withBrush) const {
    if (!m_painter)
        return;
    const CPen &p = m_s.pen;
    if (p.style == PS_NULL) {
        m_painter->setPen(Qt::NoPen);
    } else {
        double w = p.width <= 0 ? 0.0 : std::max(1.0, p.width * std::fabs(ScaleX()));
        Qt::PenStyle st = p.style == PS_DASH      ? Qt::DashLine
                          : p.style == PS_DOT     ? Qt::DotLine
                          : p.style == PS_DASHDOT ? Qt::DashDotLine
                                                  : Qt::SolidLine;
        m_painter->setPen(QPen(QBrush(ToQColor(p.color)), w, st, Qt::FlatCap, Qt::MiterJoin));
    }
    if (withBrush) {
        m_painter->setBrush(ToQBrush(m_s.brush));
        if (m_s.brush.style == BS_HATCHED && m_s.bkMode == OPAQUE) {
            m_painter->setBackground(QBrush(ToQColor(m_s.bkColor)));
            m_painter->setBackgroundMode(Qt::OpaqueMode);
        } else {
            m_painter->setBackgroundMode(Qt::TransparentMode);
        }
    } else {
        m_painter->setBrush(Qt::NoBrush);
    }
    m_painter->setCompositionMode(m_s.rop2 == R2_NOT      ? QPainter::RasterOp_NotDestination
                                  : m_s.rop2 == R2_XORPEN ? QPainter::RasterOp_SourceXorDestination
                                                          : QPainter::CompositionMode_SourceOver);
}

CPoint CDC::MoveTo(int x, int y) {
    CPoint old = m_s.pos;
    m_s.pos = CPoint(x, y);
    return old;
}

void CDC::LineTo(int x, int y) {
    if (m_painter) {
        ApplyPen(false);
        CPoint a = LPtoDP(m_s.pos), b = LPtoDP(CPoint(x, y));
        m_painter->drawLine(a.x, a.y, b.x, b.y);
    }
    m_s.pos = CPoint(x, y);
}

void CDC::Rectangle(const CRect &r) {
    if (!m_painter)
        return;
    ApplyPen(true);
    CRect d = LPtoDP(r);
    m_painter->drawRect(QRectF(d.left, d.top, d.Width() - 1, d.Height() - 1));
}

void CDC::Ellipse(const CRect &r) {
    if (!m_painter)
        return;
    ApplyPen(true);
    CRect d = LPtoDP(r);
    m_painter->drawEllipse(QRectF(d.left, d.top, d.Width() - 1, d.Height() - 1));
}

void CDC::RoundRect(const CRect &r, CPoint corner) {
    if (!m_painter)
        return;
    ApplyPen(true);
    CRect d = LPtoDP(r);
    double rx = std::fabs(corner.x * ScaleX()) / 2, ry = std::fabs(corner.y * ScaleY()) / 2;
    m_painter->drawRoundedRect(QRectF(d.left, d.top, d.Width() - 1, d.Height() - 1), rx, ry,
                               Qt::AbsoluteSize);
}

void CDC::Polygon(const CPoint *points, int count) {
    if (!m_painter || !points || count < 2)
        return;
    ApplyPen(true);
    QPolygon poly;
    for (int i = 0; i < count; ++i) {
        CPoint d = LPtoDP(points[i]);
        poly << QPoint(d.x, d.y);
    }
    m_painter->drawPolygon(poly, Qt::OddEvenFill);
}

void CDC::Polyline(const CPoint *points, int count) {
    if (!m_painter || !points || count < 2)
        return;
    ApplyPen(false);
    QPolygon poly;
    for (int i = 0; i < count; ++i) {
        CPoint d = LPtoDP(points[i]);
        poly << QPoint(d.x, d.y);
    }
    m_painter->drawPolyline(poly);
}

void CDC::FillSolidRect(const CRect &r, COLORREF c) {
    if (!m_painter)
        return;
    m_painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    m_painter->fillRect(ToQRect(LPtoDP(r)), ToQColor(c));
}

void CDC::FillRect(const CRect &r, const CBrush &brush) {
    if (!m_painter)
        return;
    m_painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    m_painter->fillRect(ToQRect(LPtoDP(r)), ToQBrush(brush));
}

void CDC::TextOut(int x, int y, const CString &text) {
    if (!m_painter)
        return;
    QFont f = MakeQFont();
    QFontMetricsF fm(f, m_painter->device());
    QString s = ToQString(text);
    double w = fm.horizontalAdvance(s);
    double dx = 0, dy = 0;
    UINT h = m_s.textAlign & 6;
    if (h == TA_CENTER)
        dx = -w / 2;
    else if (h == TA_RIGHT)
        dx = -w;
    if ((m_s.textAlign & TA_BASELINE) == TA_BASELINE)
        dy = 0;
    else if (m_s.textAlign & TA_BOTTOM)
        dy = -fm.descent();
    else
        dy = fm.ascent();
    CPoint d = LPtoDP(CPoint(x, y));
    m_painter->save();
    m_painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    m_painter->translate(d.x, d.y);
    m_painter->rotate(-m_s.font.escapement / 10.0);
    m_painter->setFont(f);
    if (m_s.bkMode == OPAQUE)
        m_painter->fillRect(QRectF(dx, dy - fm.ascent(), w, fm.height()), ToQColor(m_s.bkColor));
    m_painter->setPen(ToQColor(m_s.textColor));
    m_painter->drawText(QPointF(dx, dy), s);
    m_painter->restore();
}

int CDC::DrawText(const CString &text, CRect &r, UINT flags) {
    QString s = ToQString(text);
    if (!(flags & DT_NOPREFIX))
        s = StripPrefixes(s);
    const int qf = QtTextFlags(flags);
    QFont f = MakeQFont();
    QFontMetricsF fm(f, m_painter ? m_painter->device() : nullptr);
    CRect d = LPtoDP(r);
    QRectF dr(d.left, d.top, d.Width(), d.Height());
    double sy = std::fabs(ScaleY()), sx = std::fabs(ScaleX());
    if (flags & DT_CALCRECT) {
        QRectF br = fm.boundingRect(
            (flags & DT_WORDBREAK) ? QRectF(dr.left(), dr.top(), dr.width(), 1e6)
                                   : QRectF(dr.left(), dr.top(), 1e6, 1e6),
            qf & ~(Qt::AlignHCenter | Qt::AlignRight | Qt::AlignVCenter | Qt::AlignBottom), s);
        int lw = static_cast<int>(std::ceil(br.width() / sx));
        int lh = static_cast<int>(std::ceil(br.height() / sy));
        r.right = r.left + lw;
        r.bottom = r.top + (ScaleY() < 0 ? -lh : lh);
        return lh;
    }
    QRectF br = fm.boundingRect(dr, qf, s);
    if (m_painter) {
        m_painter->save();
        m_painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
        m_painter->setFont(f);
        if (m_s.bkMode == OPAQUE)
            m_painter->fillRect(br, ToQColor(m_s.bkColor));
        m_painter->setPen(ToQColor(m_s.textColor));
        m_painter->drawText(dr, qf, s);
        m_painter->restore();
    }
    return static_cast<int>(std::ceil(br.height() / sy));
}

CSize CDC::GetTextExtent(const CString &text) const {
    QFont f = MakeQFont();
    QFontMetricsF fm(f, m_painter ? m_painter->device() : nullptr);
    double w = fm.horizontalAdvance(ToQString(text)), h = fm.height();
    return CSize(static_cast<int>(std::ceil(w / std::fabs(ScaleX()))),
                 static_cast<int>(std::ceil(h / std::fabs(ScaleY()))));
}

void CDC::DrawImage(const CRect &r, const QImage &image, bool andMode) {
    if (!m_painter || image.isNull())
        return;
    m_painter->setCompositionMode(andMode ? QPainter::RasterOp_SourceAndDestination
                                          : QPainter::CompositionMode_SourceOver);
    m_painter->drawImage(QRectF(ToQRect(LPtoDP(r))), image);
    m_painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void CDC::IntersectClipRect(const CRect &r) {
    if (!m_painter)
        return;
    m_painter->setClipRect(ToQRect(LPtoDP(r)),
                           m_painter->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
}

void CDC::SelectClipRgn(std::nullptr_t) {
    if (m_painter)
        m_painter->setClipping(false);
}

int CDC::SaveDC() {
    m_saved.push_back(m_s);
    if (m_painter)
        m_painter->save();
    return static_cast<int>(m_saved.size());
}

bool CDC::RestoreDC(int n) {
    int size = static_cast<int>(m_saved.size());
    int level = n > 0 ? n : size + n + 1;
    if (n == 0 || level < 1 || level > size)
        return false;
    while (static_cast<int>(m_saved.size()) >= level) {
        m_s = m_saved.back();
        m_saved.pop_back();
        if (m_painter)
            m_painter->restore();
    }
    return true;
}

CImageDC::CImageDC(QImage &image) : CDC(nullptr), m_imagePainter(&image) {
    m_painter = &m_imagePainter;
    m_painter->setRenderHint(QPainter::Antialiasing, false);
    m_painter->setRenderHint(QPainter::TextAntialiasing, true);
    m_dpiX = image.logicalDpiX();
    m_dpiY = image.logicalDpiY();
    m_devW = image.width();
    m_devH = image.height();
}

CImageDC::~CImageDC() {
    while (!m_saved.empty()) {
        m_saved.pop_back();
        m_imagePainter.restore();
    }
    m_imagePainter.end();
}

// --- recording

namespace {

std::string Fmt(const char *fmt, ...) __attribute__((format(printf, 1, 2)));
std::string Fmt(const char *fmt, ...) {
    char buf[512];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    return buf;
}

std::string Colour(COLORREF c) {
    return Fmt("RGB(%d,%d,%d)", GetRValue(c), GetGValue(c), GetBValue(c));
}

std::string Rect(const CRect &r) {
    return Fmt("%d,%d,%d,%d", r.left, r.top, r.right, r.bottom);
}

std::string Points(const CPoint *p, int n) {
    std::string s;
    for (int i = 0; p && i < n; ++i)
        s += Fmt("%s(%d,%d)", i ? "," : "", p[i].x, p[i].y);
    return s;
}

} // namespace

std::string CRecordingDC::Text() const {
    std::string s;
    for (const auto &c : calls)
        s += c + "\n";
    return s;
}

CPen CRecordingDC::SelectObject(const CPen &pen) {
    static const char *styles[] = {"solid", "dash", "dot", "dashdot", "?", "null"};
    Add(Fmt("Pen(%s,%d,%s)", pen.style >= 0 && pen.style <= 5 ? styles[pen.style] : "?", pen.width,
            Colour(pen.color).c_str()));
    return CDC::SelectObject(pen);
}

CBrush CRecordingDC::SelectObject(const CBrush &brush) {
    if (brush.style == BS_NULL)
        Add("Brush(null)");
    else if (brush.style == BS_HATCHED)
        Add(Fmt("Brush(hatch %d,%s)", brush.hatch, Colour(brush.color).c_str()));
    else
        Add(Fmt("Brush(solid,%s)", Colour(brush.color).c_str()));
    return CDC::SelectObject(brush);
}

CFont CRecordingDC::SelectObject(const CFont &font) {
    Add(Fmt("Font(%s,%d,weight %d,escapement %d)", font.face.c_str(), font.height, font.weight,
            font.escapement));
    return CDC::SelectObject(font);
}

COLORREF CRecordingDC::SetTextColor(COLORREF c) {
    Add("TextColor(" + Colour(c) + ")");
    return CDC::SetTextColor(c);
}

COLORREF CRecordingDC::SetBkColor(COLORREF c) {
    Add("BkColor(" + Colour(c) + ")");
    return CDC::SetBkColor(c);
}

int CRecordingDC::SetBkMode(int mode) {
    Add(mode == TRANSPARENT ? "BkMode(transparent)" : "BkMode(opaque)");
    return CDC::SetBkMode(mode);
}

UINT CRecordingDC::SetTextAlign(UINT align) {
    Add(Fmt("TextAlign(%u)", align));
    return CDC::SetTextAlign(align);
}

CPoint CRecordingDC::MoveTo(int x, int y) {
    Add(Fmt("MoveTo(%d,%d)", x, y));
    return CDC::MoveTo(x, y);
}

void CRecordingDC::LineTo(int x, int y) {
    Add(Fmt("LineTo(%d,%d)", x, y));
    CDC::LineTo(x, y);
}

void CRecordingDC::Rectangle(const CRect &r) {
    Add("Rectangle(" + Rect(r) + ")");
    CDC::Rectangle(r);
}

void CRecordingDC::Ellipse(const CRect &r) {
    Add("Ellipse(" + Rect(r) + ")");
    CDC::Ellipse(r);
}

void CRecordingDC::RoundRect(const CRect &r, CPoint corner) {
    Add(Fmt("RoundRect(%s,%d,%d)", Rect(r).c_str(), corner.x, corner.y));
    CDC::RoundRect(r, corner);
}

void CRecordingDC::Polygon(const CPoint *points, int count) {
    Add("Polygon(" + Points(points, count) + ")");
    CDC::Polygon(points, count);
}

void CRecordingDC::Polyline(const CPoint *points, int count) {
    Add("Polyline(" + Points(points, count) + ")");
    CDC::Polyline(points, count);
}

void CRecordingDC::FillSolidRect(const CRect &r, COLORREF c) {
    Add("FillSolidRect(" + Rect(r) + "," + Colour(c) + ")");
    CDC::FillSolidRect(r, c);
}

void CRecordingDC::FillRect(const CRect &r, const CBrush &brush) {
    Add(Fmt("FillRect(%s,%s)", Rect(r).c_str(), Colour(brush.color).c_str()));
    CDC::FillRect(r, brush);
}

void CRecordingDC::TextOut(int x, int y, const CString &text) {
    Add(Fmt("TextOut(%d,%d,\"%s\")", x, y, text.c_str()));
    CDC::TextOut(x, y, text);
}

int CRecordingDC::DrawText(const CString &text, CRect &r, UINT flags) {
    Add(Fmt("DrawText(\"%s\",%s,0x%X)", text.c_str(), Rect(r).c_str(), flags));
    return CDC::DrawText(text, r, flags);
}

void CRecordingDC::DrawImage(const CRect &r, const QImage &image, bool andMode) {
    Add(Fmt("DrawImage(%s,%dx%d%s)", Rect(r).c_str(), image.width(), image.height(), andMode ? ",and" : ""));
    CDC::DrawImage(r, image, andMode);
}

void CRecordingDC::IntersectClipRect(const CRect &r) {
    Add("IntersectClipRect(" + Rect(r) + ")");
    CDC::IntersectClipRect(r);
}

void CRecordingDC::SelectClipRgn(std::nullptr_t) {
    Add("SelectClipRgn(null)");
    CDC::SelectClipRgn(nullptr);
}

int CRecordingDC::SaveDC() {
    int n = CDC::SaveDC();
    Add(Fmt("SaveDC()=%d", n));
    return n;
}

bool CRecordingDC::RestoreDC(int n) {
    Add(Fmt("RestoreDC(%d)", n));
    return CDC::RestoreDC(n);
}
