#pragma once
// The group "Seitenränder" both form dialogs share: the top and the left margin of a report
// form in cm, each a number field of 0 to 2 cm, and the check of the OK action.

#include "print/FormMargins.h"
#include "values/CWDouble.h"

class CParsedEdit;
class CVRQDialog;
class QGroupBox;

class CMarginGroup {
public:
    static constexpr int kIdGroup = 1310;
    static constexpr int kIdTop = 1039;
    static constexpr int kIdLeft = 1040;

    CMarginGroup();
    // The group box with its labels, edits and units, a child of the dialog.
    QGroupBox *Build(CVRQDialog *dialog);
    // Binds the two values to their edits and registers them with the dialog.
    void Attach(CVRQDialog *dialog);

    void Set(const orvprint::CFormMargins &margins);
    orvprint::CFormMargins Get() const;
    // True when both margins lie within 0 to 2 cm; otherwise the range message (text 200) and
    // the focus on the field to correct (the top one when both are out of range).
    bool Check();

    CWDouble m_Oben;  // top margin, cm
    CWDouble m_Links; // left margin, cm
    CParsedEdit *m_pOben = nullptr;
    CParsedEdit *m_pLinks = nullptr;
};
