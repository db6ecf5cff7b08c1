#pragma once
// The cross-section table ("Querschnittstabelle") after an optimisation: every cross-section
// tried with its marks. The project view keeps it modeless as its child and is its host:
// choosing a row asks the host to apply that candidate (0x413 with the row), "Schließen" and
// Cancel ask it to close the table (0x412 with 200; Cancel also marks the table cancelled, and
// the host then restores the start cross-section).

#include "uilib/COrvPage.h"

class CLBQtabStd;
class CTextControl;

enum : UINT { WM_VRQ_TAKECANDIDATE = 0x413 };

class CDlgQTab : public orvui::COrvDialog {
public:
    explicit CDlgQTab(QWidget *parent = nullptr);

    bool OnInitDialog() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void OnSelChange();
    // The text of static 2024 for the start cross-section; empty when all dimensions are 0.
    CString OldCrossSectionText() const;
    // The start cross-section (shape and the three dimensions); a table already up shows it at once.
    void SetStartCrossSection(int shape, double d, double a, double b);

    CLBQtabStd *m_pList;
    CTextControl *m_pAlt = nullptr;
    int m_nForm = 0; // 0 round, 1 square, 2 rectangular, 3 oval
    double m_dD = 0.0, m_dA = 0.0, m_dB = 0.0;
    int m_bAbbruch = 0;

protected:
    void reject() override;
};
