#pragma once
// The secondary-air device page (157): manufacturer and type from the accessory table, the
// group of DIN 4795 with its characteristic (a1, a2, drawn in the diagram), the setting
// pressure, the state of the secondary air and the position of the device. A position between
// two pipe sections fills the split page (the device's second page, reached through the child
// item "Lage"); the device writes the split back when it takes the pages over.

#include "components/NebenLuftPages.h"
#include "uilib/COrvPage.h"

class CMyComboBox;
class CWndDiagKennlinie_NLV;
class QComboBox;

namespace orvui {

class CDlgSplittRohr;

class CDlgNLV : public COrvDialog {
public:
    using Data = ::CDlgNLV;
    static constexpr UINT kTemplateId = 157;

    explicit CDlgNLV(Data &data);
    ~CDlgNLV() override;

    bool OnInitDialog() override;
    bool UpdateData(bool save) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void CloseWithResult() override;
    void UpdateTreeItem(QWidget *tree, void *item) override;

    void StoreControls();
    void OnHerstellerChanged();
    void OnTypChanged();
    void OnGruppeChanged();
    void OnPositionChanged();

    CNebenLuft &Device() const { return m_Data.GetNebenLuft(); }
    CWndDiagKennlinie_NLV *Diagram() const { return m_pDiagram; }
    // The window of the split page in the same host, or null.
    CDlgSplittRohr *SplitWindow() const;

protected:
    void reject() override;

private:
    void BuildControls();
    void FillPositionList();
    void ShowRangeText();
    void CheckGroup();
    void UpdateDiagram();
    int AufbauOrt() const;

    Data &m_Data;
    CMyComboBox *m_pHersteller = nullptr;
    CMyComboBox *m_pTyp = nullptr;
    CMyComboBox *m_pGruppe = nullptr;
    QComboBox *m_pPosition = nullptr;
    CWndDiagKennlinie_NLV *m_pDiagram = nullptr;
    bool m_bInit = false;
};

} // namespace orvui
