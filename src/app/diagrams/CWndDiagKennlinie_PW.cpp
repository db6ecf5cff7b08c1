/*
 * Plots a heat generator's draught curves, one per shown operating condition, over a fixed x axis
 * from 0 to 2. A repaint goes through DrawCurves, which prepares the frame, refits the y axis to
 * the curve values, draws the axes and then the clipped curves. Without a heat generator the
 * constructor's 0 to 500 range stays in place.
 */
#include "app/diagrams/CWndDiagKennlinie_PW.h"

#include <algorithm>
#include <cmath>

#include "app/diagrams/DiagramPlot.h"
#include "app/diagrams/KennlinieCurves.h"
#include "appliances/CWaerme.h"
#include "resources/StringTable.h"

CWndDiagKennlinie_PW::CWndDiagKennlinie_PW(QWidget *parent) : CVRQDiagramm(parent) {
    m_nFontSize = diagplot::ScreenFontSize();
    ACHSPARAM x;
    x.Startwert = 0.0;
    x.Endwert = 2.0;
    x.Step = 0.2;
    x.Beschriftung = LoadStringId(10642);
    x.Sci = false;
    SetXAxis(x);
    ACHSPARAM y;
    y.Startwert = 0.0;
    y.Endwert = 500.0;
    y.Step = 100.0;
    y.Beschriftung = LoadStringId(10646);
    y.Sci = false;
    SetYAxis(y);
}

void CWndDiagKennlinie_PW::ScaleYAxis() {
    if (!m_pWaerme)
        return;
    double hi = -1.0e300;
    double lo = 1.0e300;
    for (const kennlinie::Condition &c : kennlinie::ShownConditions(*m_pWaerme))
        for (int i = 0; i <= 10; ++i) {
            const double v = kennlinie::Draught(*m_pWaerme, c, 0.2 * i);
            hi = std::max(hi, v);
            lo = std::min(lo, v);
        }
    // The end is a multiple of 10 strictly above the highest positive value: 47 gives 50 and 50
    // gives 60, with a cap at 1000. The start is rounded down likewise: -23 gives -30, and 47
    // gives 40.
    const double end = std::min(10.0 * (1.0 - std::trunc(hi / -10.0)), 1000.0);
    const double start =
        lo < 0.0 ? -10.0 * (std::trunc(std::fabs(lo) / 10.0) + 1.0) : 10.0 * std::trunc(lo / 10.0);
    const double span = end - start;
    m_YAchse.Endwert = end;
    m_YAchse.Startwert = start;
    m_YAchse.Step = span <= 100.0 ? 10.0 : span <= 300.0 ? 20.0 : span <= 500.0 ? 50.0 : 100.0;
}

void CWndDiagKennlinie_PW::DrawCurves(CDC *pDC, const CRect *pRect) {
    diagplot::BeginFrame(*this, pDC, pRect);
    // The range must be fitted before DrawAxes, or axes and curves would use different scales.
    ScaleYAxis();
    DrawAxes(pDC);
    // Without a heat generator the axes stand alone.
    if (!m_pWaerme)
        return;
    const int saved = pDC->SaveDC();
    // The end is capped at 1000, so higher values have to be cut off at the plot area; RestoreDC
    // lifts the clipping again.
    pDC->IntersectClipRect(diagplot::PlotRect(*this));
    for (const kennlinie::Condition &c : kennlinie::ShownConditions(*m_pWaerme)) {
        // out of operation in steps of 0.2, the others in steps of 0.1, up to 2.0
        const int steps = c.load == 0 ? 10 : 20;
        const double step = 2.0 / steps;
        diagplot::Curve points;
        for (int i = 0; i <= steps; ++i)
            points.emplace_back(step * i, kennlinie::Draught(*m_pWaerme, c, step * i));
        diagplot::DrawCurve(pDC, *this, points, CPen{PS_SOLID, 2, c.colour});
    }
    pDC->RestoreDC(saved);
}

void CWndDiagKennlinie_PW::OnPaint() {
    QPainter painter(this);
    CDC dc(&painter);
    DrawCurves(&dc, nullptr);
}
