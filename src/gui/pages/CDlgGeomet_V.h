#pragma once
// The geometry page of a chimney section (dialog 506): the geometry page with the offset
// ("Versatz"). The user says whether the section has an offset and which of its stretched
// length and effective height is given, checks two of angle, offset, length and height of
// the inclined part, and "Ermitteln" determines the other two, the missing one of length and
// height, and puts a bend at the offset's angle among the section's fittings. "kein
// Versatz" takes the bend out again and makes length and height equal.

#include "pages/CDlgGeomet.h"

class QAbstractButton;
class QCheckBox;
class QPushButton;
class QRadioButton;

namespace orvui {

class CDlgGeomet_V : public CDlgGeomet {
public:
    using Data = ::CDlgGeomet_V;
    static constexpr UINT kTemplateId = 506;

    explicit CDlgGeomet_V(Data &data);
    ~CDlgGeomet_V() override;

    bool OnInitDialog() override;
    bool UpdateData(bool save) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The offset mode chosen (radio buttons 1693-1695).
    void OnModeChanged();
    // A box of alpha, v, l or h (1-4) clicked.
    void OnGivenClicked(int which);
    // "&Ermitteln": solves the offset and puts its bend into the fittings.
    void OnDetermine();
    // The hint on length and height (button 1744).
    void OnHint();

private:
    void BuildOffsetGroup();
    void UpdateOffsetEnabling();
    void UpdateHint();
    void FocusShapeList();

    QRadioButton *m_pMode[3] = {};
    QCheckBox *m_pGiven[4] = {};
    QPushButton *m_pDetermine = nullptr;
    QAbstractButton *m_pHint = nullptr;
    int m_nLastMode = 0;
};

} // namespace orvui
