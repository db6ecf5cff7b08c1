/*
 * Plots a heat generator's temperature curves, one per shown operating condition, on a y axis that
 * starts at 0 and grows in steps of 100. OnPaint hands its device context to DrawCurves, which
 * fits the axis end before it draws axes and curves. Scaling and drawing both sample the curves
 * from x = 0.01 instead of 0.
 */
#include "app/diagrams/CWndDiagKennlinie_TW.h"

#include <algorithm>
#include <cmath>

#include "app/diagrams/DiagramPlot.h"
#include "app/diagrams/KennlinieCurves.h"
#include "appliances/CWaerme.h"
#include "resources/StringTable.h"

CWndDiagKennlinie_TW::CWndDiagKennlinie_TW(QWidget *parent) : CVRQDiagramm(parent) {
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
    y.Beschriftung = LoadStringId(10643);
    y.Sci = false;
    SetYAxis(y);
}

void CWndDiagKennlinie_TW::ScaleYAxis() {
    if (!m_pWaerme)
        return;
    // Starting at 100 gives the axis a minimum end: 100 itself is pushed to the next hundred, 200.
    // A peak of 345 gives 400, and from 1000 upwards the cap holds the end at 1000.
    double hi = 100.0;
    for (const kennlinie::Condition &c : kennlinie::ShownConditions(*m_pWaerme))
        for (int i = 0; i <= 10; ++i)
            hi = std::max(hi, kennlinie::Temperature(*m_pWaerme, c, 0.01 + 0.2 * i));
    m_YAchse.Endwert = std::min(100.0 * (1.0 - std::trunc(hi / -100.0)), 1000.0);
    m_YAchse.Step = 100.0;
}

void CWndDiagKennlinie_TW::DrawCurves(CDC *pDC, const CRect *pRect) {
    diagplot::BeginFrame(*this, pDC, pRect);
    ScaleYAxis();
    DrawAxes(pDC);
    // Without a heat generator the axes stand alone.
    if (!m_pWaerme)
        return;
    const int saved = pDC->SaveDC();
    // The last sample lies at x = 2.01, just past the axis end of 2.0, and temperatures may exceed
    // the 1000 cap; the clipping cuts both.
    pDC->IntersectClipRect(diagplot::PlotRect(*this));
    for (const kennlinie::Condition &c : kennlinie::ShownConditions(*m_pWaerme)) {
        // from 0.01 to 2.01: out of operation in steps of 0.2, the others in steps of 0.1
        const int steps = c.load == 0 ? 10 : 20;
        const double step = 2.0 / steps;
        diagplot::Curve points;
        for (int i = 0; i <= steps; ++i) {
            const double x = 0.01 + step * i;
            points.emplace_back(x, kennlinie::Temperature(*m_pWaerme, c, x));
        }
        diagplot::DrawCurve(pDC, *this, points, CPen{PS_SOLID, 2, c.colour});
    }
    pDC->RestoreDC(saved);
}

void CWndDiagKennlinie_TW::OnPaint() {
    QPainter painter(this);
    CDC dc(&painter);
    DrawCurves(&dc, nullptr);
}
