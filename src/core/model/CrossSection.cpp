#include "model/CrossSection.h"

#include "values/CWDouble.h"
#include "values/NumericFunctions.h"

namespace {

using orvmath::kPi;

} // namespace

void ComputeCrossSection(double d, double a, double b, double s, int shape, double &A, double &U, double &Dh,
                         double &Ua, double &Dha) {
    const double da = d + 2 * s;
    const double aa = a + 2 * s;
    const double ba = b + 2 * s;
    switch (shape) {
    case QF_RUND:
        A = kPi * d * d / 4;
        U = kPi * d;
        Dh = d;
        Ua = kPi * da;
        Dha = da;
        break;
    case QF_QUADRAT:
        A = a * a;
        U = 4 * a;
        Dh = a;
        Ua = 4 * aa;
        // 4·aa² / (4·aa) is aa; taken directly so that a zero side gives 0, not 0/0
        Dha = aa;
        break;
    case QF_RECHTECK:
        if (a == 0 || b == 0)
            return;
        A = a * b;
        U = 2 * (a + b);
        Dh = 4 * A / U;
        Ua = 2 * (aa + ba);
        Dha = 4 * aa * ba / Ua;
        break;
    case QF_OVAL:
        if (a == 0 || b == 0)
            return;
        A = kPi * a * b / 4;
        U = kPi * (a + b) / 2;
        Dh = 4 * A / U;
        Ua = kPi * (aa + ba) / 2;
        Dha = 4 * (kPi * aa * ba / 4) / Ua;
        break;
    default:
        break;
    }
}

void ComputeRoundCrossSection(double d, double a, double b, int shape, double &A, double &U, double &Dh) {
    double Ua = 0.0, Dha = 0.0;
    ComputeCrossSection(d, a, b, 0.0, shape, A, U, Dh, Ua, Dha);
}

CString GetShapeName(int shape) {
    // Shared by all calls: an unknown code leaves the last name in place.
    static CString s_name;
    switch (shape) {
    case QF_RUND:
        s_name = "RUND";
        break;
    case QF_QUADRAT:
        s_name = "QUADRAT";
        break;
    case QF_RECHTECK:
        s_name = "RECHTECK";
        break;
    case QF_OVAL:
        s_name = "OVAL";
        break;
    default:
        break;
    }
    return s_name;
}

void UpdateCrossSection(int shape, CWDouble &d, const CWDouble &a, const CWDouble &b, double s, CWDouble &A,
                        CWDouble &U, CWDouble &Ua, CWDouble &Dha) {
    double area = A.GetValue(), u = U.GetValue(), dh = d.GetValue(), ua = Ua.GetValue(), dha = Dha.GetValue();
    ComputeCrossSection(d.GetValue(), a.GetValue(), b.GetValue(), s, shape, area, u, dh, ua, dha);
    A.SetValue(area);
    U.SetValue(u);
    d.SetValue(dh);
    Ua.SetValue(ua);
    Dha.SetValue(dha);
}
