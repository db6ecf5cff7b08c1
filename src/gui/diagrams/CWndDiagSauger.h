#pragma once
// The fan diagram: the curve of the chosen flue-gas fan, the curves of the other fans of
// the same manufacturer that reach the operating point, the system curve through the
// operating point and a legend with the operating data. On the fan's detail page and in
// the report object "Rauchsauger".

#include "uilib/CVRQDiagramm.h"

class CSauger;

class CWndDiagSauger : public CVRQDiagramm {
public:
    explicit CWndDiagSauger(QWidget *parent = nullptr);

    // Takes the chosen fan's curve and the operating data of the fan component.
    void CopyFromSauger(const CSauger &fan);
    // The axis ends from the fans of the table that qualify (the manufacturer's fans of the
    // country that share a usage bit and reach the operating pressure); without any, 5000
    // m³/h and 550 Pa. Returns TRUE.
    bool ScaleFromDatabase();
    // The whole diagram; pRect null: the window itself, else that rectangle of a report.
    void DrawCurves(CDC *pDC, const CRect *pRect);

    // The report object "Rauchsauger": the document's fan drawn into the object's rectangle
    // with a black pen of width 1, the device left as it was.
    static void DrawReportObject(CDC *pDC, const CRect &rect, const CSauger &fan);

    // The fan pressure p(V) = A·V³ + B·V² + C·V + D in Pa at 1.2 kg/m³, V in m³/h.
    double A = -7.0957e-07;
    double B = 0.00042651;
    double C = -0.21836;
    double D = 195.4;
    double VOLMIN = 0.0;
    double VOLMAX = 712.0;
    double m_dDruck = 87.05;      // operating pressure, Pa
    double m_dVolumen = 212.1;    // operating volume flow, m³/h
    double m_dTemperatur = 204.3; // flue-gas temperature, °C
    double m_dDichte = 0.753;     // flue-gas density at the operating point, kg/m³
    int m_nEinsatz = 0;           // usage bits, compared with EINSATZ
    int m_nHersteller = 9000;     // manufacturer number, compared with HERSTELLER
    double m_dXMax = 5000.0;      // end of the X axis, m³/h
    double m_dYMax = 550.0;       // end of the Y axis, Pa

    // The room the legend and the axis texts like best; the page may give less where the
    // view is small (its minimum is the page's to set).
    QSize sizeHint() const override { return QSize(560, 300); }

protected:
    void OnPaint() override;

private:
    void DrawOtherFans(CDC *pDC);
    void DrawSystemCurve(CDC *pDC);
    void DrawLegend(CDC *pDC);
};
