#include "values/NumericFunctions.h"

#include <cmath>

double Sign(double x) {
    return x < 0 ? -1.0 : (x > 0 ? 1.0 : 0.0);
}

double CelsiusToKelvin(double t) {
    return t + 273.15;
}

CString FormatTrimmedDouble(double x, int width, int maxDecimals) {
    CString s;
    s.Format("%f", x);
    int n = 0;
    int dot = s.Find('.');
    if (dot >= 0) {
        CString dec = s.Mid(dot + 1);
        dec.TrimRight('0');
        n = dec.GetLength();
    }
    if (maxDecimals != 0 && n > maxDecimals)
        n = maxDecimals;
    CString fmt;
    if (width != 0)
        fmt.Format("%%%d.%df", width, n);
    else
        fmt.Format("%%.%df", n);
    CString out;
    out.Format(fmt.c_str(), x); // NOLINT: the format is built from two integers only
    return out;
}
