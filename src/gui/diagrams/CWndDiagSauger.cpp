#include "diagrams/CWndDiagSauger.h"

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "components/CSauger.h"
#include "diagrams/DiagramPlot.h"
#include "platform/xbase/Cond4.h"
#include "resources/StringTable.h"
#include "settings/COrvalinApp.h"
#include "values/CDatenbank.h"
#include "values/CSaugerTable.h"
#include "values/DbColumns.h"
#include "values/SafeFormat.h"

namespace {

// The curves hold for this density of the conveyed gas.
constexpr double kCurveDensity = 1.2;

double Cubic(double a, double b, double c, double d, double v) {
    return ((a * v + b) * v + c) * v + d;
}

// The points of a fan curve from VOLMIN to VOLMAX in a hundred steps, converted to the
// operating density; none when the range is empty.
diagplot::Curve FanCurve(double a, double b, double c, double d, double volMin, double volMax,
                         double density) {
    diagplot::Curve points;
    if (!(volMax > volMin))
        return points;
    const double step = (volMax - volMin) / 100.0;
    for (int i = 0; i <= 100; ++i) {
        const double v = volMin + step * i;
        points.emplace_back(v / 1000.0, Cubic(a, b, c, d, v) * density / kCurveDensity);
    }
    return points;
}

// Calls visit for every fan of the table that qualifies for the diagram, the table
// positioned on it; the table's own order is restored afterwards.
void ForEachQualifyingFan(const CWndDiagSauger &diag, const std::function<void(CSaugerTable &)> &visit) {
    CSaugerTable *table = theDatenbank.SAUGER.get();
    if (!table || !table->IsOpen())
        return;
    const CString country = theApp.GetProfileString("Sauger", "Land", "D");
    // The country is a value of the condition, never part of an expression.
    table->SetQuery(Cond4::number("HERSTELLER", Cond4::Eq, diag.m_nHersteller) &&
                        Cond4::text("LAND", Cond4::Eq, DbText(country)),
                    "STR(VOLMAX)");
    Relate4 &rel = table->Relation();
    for (int rc = rel.top(); rc == r4success; rc = rel.skip(1)) {
        if ((table->EINSATZ.getInt() & diag.m_nEinsatz) == 0)
            continue;
        const double p = table->CalcFanPressure(diag.m_dVolumen) * diag.m_dDichte / kCurveDensity;
        if (p < diag.m_dDruck)
            continue;
        visit(*table);
    }
    table->SetQuery(Cond4());
}

} // namespace

CWndDiagSauger::CWndDiagSauger(QWidget *parent) : CVRQDiagramm(parent) {
    ACHSPARAM x;
    x.Startwert = 0.0;
    x.Endwert = 5.0;
    x.Step = 0.5;
    x.Beschriftung = LoadStringId(10637);
    x.Sci = false;
    SetXAxis(x);
    ACHSPARAM y;
    y.Startwert = 0.0;
    y.Endwert = 550.0;
    y.Step = 50.0;
    y.Beschriftung = LoadStringId(10638);
    y.Sci = false;
    SetYAxis(y);
}

void CWndDiagSauger::CopyFromSauger(const CSauger &fan) {
    A = fan.m_KA.GetValue();
    B = fan.m_KB.GetValue();
    C = fan.m_KC.GetValue();
    D = fan.m_KD.GetValue();
    VOLMIN = fan.m_VolMin.GetValue();
    VOLMAX = fan.m_VolMax.GetValue();
    m_dDruck = fan.m_Zugbedarf.GetValue();
    m_dVolumen = fan.m_V.GetValue();
    m_dTemperatur = fan.m_T.GetValue();
    m_dDichte = fan.m_RhoAustritt.GetValue();
    m_nEinsatz = fan.m_Merker2;
    m_nHersteller = fan.m_HNR;
}

bool CWndDiagSauger::ScaleFromDatabase() {
    m_dXMax = 0.0;
    m_dYMax = 0.0;
    ForEachQualifyingFan(*this, [this](CSaugerTable &t) {
        double pMax = 0.0, vMax = 0.0;
        t.GetDiagramScale(&pMax, &vMax);
        m_dYMax = std::max(m_dYMax, pMax);
        m_dXMax = std::max(m_dXMax, vMax);
    });
    if (m_dXMax == 0.0) {
        m_dXMax = 5000.0;
        m_dYMax = 550.0;
    }
    m_YAchse.Endwert = m_dYMax;
    m_XAchse.Endwert = m_dXMax / 1000.0;
    m_XAchse.Step = m_XAchse.Endwert > 5.0 ? 2.0 : 0.5;
    m_XAchse.Sci = true;
    return true;
}

void CWndDiagSauger::DrawOtherFans(CDC *pDC) {
    ForEachQualifyingFan(*this, [&](CSaugerTable &t) {
        const diagplot::Curve points =
            FanCurve(t.A.getDouble(), t.B.getDouble(), t.C.getDouble(), t.D.getDouble(), t.VOLMIN.getDouble(),
                     t.VOLMAX.getDouble(), m_dDichte);
        diagplot::DrawCurve(pDC, *this, points, CPen{PS_SOLID, 2, RGB(0, 0, 255)});
    });
}

void CWndDiagSauger::DrawSystemCurve(CDC *pDC) {
    // Without an operating volume flow there is no system curve through it; the point
    // alone is drawn.
    if (m_dVolumen > 0.0) {
        const double k = m_dDruck / (m_dVolumen * m_dVolumen);
        diagplot::Curve points;
        const double step = m_dXMax / 1000.0;
        for (int i = 0; i <= 1000; ++i) {
            const double v = step * i;
            const double p = k * v * v;
            if (p > m_dYMax || p < 0.0)
                break;
            points.emplace_back(v / 1000.0, p);
        }
        diagplot::DrawCurve(pDC, *this, points, CPen{PS_SOLID, 3, RGB(255, 0, 0)});
    }
    const double dx = m_dXMax * 0.05 / 5000.0;
    const double dy = m_dYMax * 10.0 / 550.0;
    const double x0 = m_dVolumen / 1000.0;
    CPen oldPen = pDC->SelectObject(CPen{PS_SOLID, 3, RGB(255, 0, 0)});
    CBrush oldBrush = pDC->SelectObject(CBrush::Solid(RGB(255, 0, 0)));
    pDC->Ellipse(CRect(diagplot::MapX(*this, x0 - dx), diagplot::MapY(*this, m_dDruck + dy),
                       diagplot::MapX(*this, x0 + dx), diagplot::MapY(*this, m_dDruck - dy)));
    pDC->SelectObject(oldBrush);
    pDC->SelectObject(oldPen);
}

void CWndDiagSauger::DrawLegend(CDC *pDC) {
    // Places for the default scale, moved with the scale so the legend keeps its place.
    const double fx = m_dXMax / 5000.0;
    const double fy = m_dYMax / 550.0;
    auto px = [&](double x) { return diagplot::MapX(*this, x * fx); };
    auto py = [&](double y) { return diagplot::MapY(*this, y * fy); };

    CFont font = CFont::PointFont(80, "Arial", pDC);
    CFont oldFont = pDC->SelectObject(font);
    // The rows lie 30 Pa of the scale apart: on a low diagram (the fan page at 1024 x 768) a
    // line of 8 pt is higher than that, and the font gives way so that no text covers the next.
    const int pitch = std::abs(py(505) - py(535));
    while (font.height < -1 && pDC->GetTextExtent("Ag").cy > pitch) {
        ++font.height;
        pDC->SelectObject(font);
    }
    CPen oldPen = pDC->GetCurrentPen();
    CBrush oldBrush = pDC->SelectObject(CBrush::Solid(RGB(255, 255, 255)));
    const int oldBk = pDC->SetBkMode(OPAQUE);
    pDC->Rectangle(CRect(px(2.8), py(540), px(4.9), py(280)));
    pDC->SetBkMode(oldBk);

    auto line = [&](double y, const CPen &pen) {
        diagplot::DrawCurve(pDC, *this, {{2.85 * fx, y * fy}, {3.1 * fx, y * fy}}, pen);
    };
    const UINT oldAlign = pDC->SetTextAlign(TA_LEFT | TA_TOP);
    auto text = [&](double x, double y, const CString &s) { pDC->TextOut(px(x), py(y), s); };
    line(520, CPen{PS_SOLID, 3, RGB(255, 0, 0)});
    text(3.12, 535, LoadStringId(10629));
    line(490, CPen{PS_SOLID, 3, RGB(0, 128, 0)});
    text(3.12, 505, LoadStringId(10630));
    line(460, CPen{PS_SOLID, 1, RGB(0, 0, 255)});
    text(3.12, 475, LoadStringId(10631));
    pDC->SelectObject(CPen{PS_SOLID, 3, RGB(255, 0, 0)});
    pDC->SelectObject(CBrush::Solid(RGB(255, 0, 0)));
    pDC->Ellipse(CRect(px(3.0), py(440), px(3.1), py(420)));
    text(3.12, 445, LoadStringId(10632));
    text(2.9, 415, FormatMessageText(LoadStringId(10633), {m_dVolumen}));
    text(2.9, 385, FormatMessageText(LoadStringId(10634), {m_dDruck}));
    text(2.9, 355, FormatMessageText(LoadStringId(10635), {m_dTemperatur}));
    text(2.9, 325, FormatMessageText(LoadStringId(10636), {m_dDichte}));
    pDC->SetTextAlign(oldAlign);
    pDC->SelectObject(oldBrush);
    pDC->SelectObject(oldPen);
    pDC->SelectObject(oldFont);
}

void CWndDiagSauger::DrawCurves(CDC *pDC, const CRect *pRect) {
    diagplot::BeginFrame(*this, pDC, pRect);
    ScaleFromDatabase();
    DrawAxes(pDC);
    DrawOtherFans(pDC);
    diagplot::DrawCurve(pDC, *this, FanCurve(A, B, C, D, VOLMIN, VOLMAX, m_dDichte),
                        CPen{PS_SOLID, 3, RGB(0, 128, 0)});
    DrawSystemCurve(pDC);
    DrawLegend(pDC);
}

void CWndDiagSauger::DrawReportObject(CDC *pDC, const CRect &rect, const CSauger &fan) {
    CWndDiagSauger diagram;
    diagram.CopyFromSauger(fan);
    const int saved = pDC->SaveDC();
    pDC->SelectObject(CPen{PS_SOLID, 1, RGB(0, 0, 0)});
    diagram.DrawCurves(pDC, &rect);
    pDC->RestoreDC(saved);
}

void CWndDiagSauger::OnPaint() {
    QPainter painter(this);
    CDC dc(&painter);
    DrawCurves(&dc, nullptr);
}
