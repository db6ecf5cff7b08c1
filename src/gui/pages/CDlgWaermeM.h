#pragma once
// The heat-generator page of multiple occupancy: the single-occupancy page with the kind of
// appliance (combo 1215, its list by fuel), the coupling of the flue-gas temperatures and
// draughts to the part-load curves of the curves page beside it (after EN 13384-2 from the
// entered values, or the values from freely entered curves), and the exchange of data with
// another appliance of the installation (CDlgWrzWahl).

#include "pages/CDlgWaerme.h"

namespace orvui {

class CDlgWaermeM : public CDlgWaerme {
public:
    using Data = ::CDlgWaermeM;

    explicit CDlgWaermeM(Data &data);

    bool OnInitDialog() override;
    bool UpdateData(bool save) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool OnCommand(int id) override;
    void OnProposalTaken(CWerte *value) override;
    // From the curves page: 0 coefficients edited, 1 EN 13384-2 chosen, 2 free entry chosen.
    void OnObjectNotify(WPARAM code, LPARAM sender) override;

    void CheckInput() override;
    void OnDataReplaced() override;
    void OnDatabaseRecordTaken() override;
    void OnFuelChanged() override;
    void OnPartLoad() override;
    void OnSettingValue() override;

    // The kinds offered for the current fuel; the curve type and, for a new appliance, the
    // kind that go with it; the references of the curves.
    void FillKindList();
    void OnKindChanged();
    // 1 curves after EN 13384-2, 2 free entry, any other: values from the curves page.
    void SetCurveMode(int mode);
    // Copy or swap the data of another appliance of the installation.
    void OnExchange();
    // Command 5 and the exchange: the page shown anew on data replaced in its working copy
    // (part-load and field switches, outlet shape, kind list and curves).
    void RefreshReplacedData();
    // Button 1583: the appliance handed to the dealer group's calculation program and the one
    // it chose taken over as a free entry.
    void OnDealerGroup();

    // The string ids of the kinds offered for a fuel number (empty above 16).
    static std::vector<unsigned> KindStrings(int fuelNumber);
    int FuelNumber() const;
    // The last entry of the kind list ("unbekannt") is selected.
    bool IsUnknownKind() const;

    // A value of the page's own, offering help only (control 1218).
    CWDouble m_PageValue;

private:
    // The curve type and the references, the curves page shown anew (unless free).
    void ApplyCurveReferences();
    // The curves page switched to EN 13384-2 or free entry, or without it the mode itself.
    void SwitchCurvesPage(bool en);

    bool m_bPrevUnknown = false;
};

} // namespace orvui
