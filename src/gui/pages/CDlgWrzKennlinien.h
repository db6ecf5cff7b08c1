#pragma once
// The characteristic-curves page of an appliance in multiple occupancy ("Kennlinien", dialog
// 346): the coefficients of the flue-gas temperature curves (without and with steady state)
// and of the draught curve for out of operation, full load, part load and setting value,
// derived after EN 13384-2 (read-only) or entered freely, with both curves drawn beside.
// It edits its own copy of the curves and tells the heat-generator page of every change;
// that page decides what follows (CDlgWaermeM).

#include "appliances/WaermePages.h"
#include "uilib/COrvPage.h"

class CWRZKennlinie;
class CWndDiagKennlinie_PW;
class CWndDiagKennlinie_TW;
class QRadioButton;

namespace orvui {

class CDlgWaerme;

class CDlgWrzKennlinien : public COrvDialog {
public:
    using Data = ::CDlgWrzKennlinien;
    static constexpr UINT kTemplateId = 346;

    explicit CDlgWrzKennlinien(Data &data);
    ~CDlgWrzKennlinien() override;

    bool OnInitDialog() override;
    // Radio group 1609/1610 with the free flag.
    bool UpdateData(bool save) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool GetControlColours(QWidget *control, COLORREF &text, COLORREF &background, bool &hasText,
                           bool &hasBackground) override;

    // Shows a copy of the curves: editable when free, the part-load and setting-value rows
    // only with those switches.
    void LoadCurves(const CWRZKennlinie &curves, int free, int partLoad, int settingValue);
    // EN 13384-2 (true) or free entry (false, the EN choice greyed); tells the page.
    void SetCurveSource(bool en);
    // Tells the heat-generator page: 0 coefficients edited, 1 EN 13384-2, 2 free entry.
    void Notify(int code);

    CWRZKennlinie &Curves() const { return m_Data.m_Kennlinie; }
    CWndDiagKennlinie_TW *TemperatureDiagram() const { return m_pDiagTW; }
    CWndDiagKennlinie_PW *DraughtDiagram() const { return m_pDiagPW; }

    int m_bFree = 0;
    int m_bTeillast = 0;
    int m_bEinstellwert = 0;
    CDlgWaerme *m_pNotify = nullptr; // the heat-generator page, not owned

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    void BuildControls();

    Data &m_Data;
    QRadioButton *m_pEN = nullptr;
    QRadioButton *m_pFree = nullptr;
    CWndDiagKennlinie_TW *m_pDiagTW = nullptr;
    CWndDiagKennlinie_PW *m_pDiagPW = nullptr;
};

} // namespace orvui
