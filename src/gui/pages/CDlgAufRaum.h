#pragma once
// The installation room of a single-occupancy project ("&Heizraum", dialog 168): where the
// combustion air comes from and the supply-air draught P_L it costs. A combustion-air duct
// lists its own page under the room's item in the master's tree.

#include "appliances/AufRaumPages.h"
#include "uilib/COrvPage.h"

class CAufRaum;
class CParsedEdit;
class QRadioButton;

namespace orvui {

class CDlgAufRaum : public COrvDialog {
public:
    using Data = ::CDlgAufRaum;
    static constexpr UINT kTemplateId = 168;

    explicit CDlgAufRaum(Data &data);
    ~CDlgAufRaum() override;

    bool OnInitDialog() override;
    // The supply mode as the index of the radio group.
    bool UpdateData(bool save) override;
    void CloseWithResult() override;
    // Adds the duct's item under the room's item of the master's tree.
    void UpdateTreeItem(QWidget *tree, void *item) override;

    void OnModeBoilerRoom();
    void OnModeAirNetwork();
    void OnModeManual();
    void OnModeDuct();
    // The duct's page is listed only while the air comes through a duct.
    void UpdateDuctPage();

    CAufRaum &GetCopy() const;
    CParsedEdit *GetPressureEdit() const { return m_pPressure; }

protected:
    void showEvent(QShowEvent *e) override;
    void reject() override;

private:
    // Sets the supply mode's P_L and the state of the field after a click on a mode.
    void ApplyMode(int mode);

    Data &m_Data;
    QRadioButton *m_pModes[4] = {};
    CParsedEdit *m_pPressure = nullptr;
    QWidget *m_pPressureLabel = nullptr;
    bool m_bInitialised = false;
};

} // namespace orvui
