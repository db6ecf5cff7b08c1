#pragma once
// The measures catalogue of single occupancy ("Maßnahmenkatalog"): one bitmap toggle per
// measure, bound to a flag of the dialog's own measures object. A measure that is not offered
// shows a disabled button; pressing an offered one switches its flag between 0 and 1.

#include "calc/COpti_E.h"
#include "uilib/COrvPage.h"
#include "uilib/CVRQBitmapButton.h"

class CDlgMassnahmeE : public orvui::COrvDialog {
public:
    explicit CDlgMassnahmeE(QWidget *parent = nullptr);

    bool OnInitDialog() override;
    bool GetControlColours(QWidget *control, COLORREF &text, COLORREF &background, bool &hasText,
                           bool &hasBackground) override;

    // The control id of each button and the flag it is bound to.
    struct Bindung {
        int controlId;
        int flag;
        const char *key;
        const char *label;
    };
    static const Bindung kDruck[5];
    static const Bindung kTemperatur[7];

    COpti_E m_Opti;
    CVRQBitmapButtonGroup m_Gruppen[12];

private:
    void MoveToggle(int controlId, int fromGroup, int toGroup, int after);
};

// Runs the catalogue on a copy of the caller's measures: on "&Lösung" with a changed choice the
// copy is taken back and true returned; otherwise the caller's object stays as it was.
bool RunMassnahmeE(QWidget *parent, COpti_E &opti);
