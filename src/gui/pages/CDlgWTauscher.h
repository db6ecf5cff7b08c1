#pragma once
// The heat-exchanger page (428): manufacturer data, outlet temperature, feed pressure and
// volume flow at full and part load, the shapes and sizes of the inlet and outlet connections,
// the transition at the entry of the following section and the position. Every position lies
// between two sections: it fills the split page (the second page, item "Lage").

#include "components/WTauscherPages.h"
#include "uilib/COrvPage.h"

class CMyComboBox;
class CCustComboBox;
class QComboBox;

namespace orvui {

class CDlgSplittRohr;

class CDlgWTauscher : public COrvDialog {
public:
    using Data = ::CDlgWTauscher;
    static constexpr UINT kTemplateId = 428;

    explicit CDlgWTauscher(Data &data);
    ~CDlgWTauscher() override;

    bool OnInitDialog() override;
    bool UpdateData(bool save) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void CloseWithResult() override;
    void UpdateTreeItem(QWidget *tree, void *item) override;

    void OnShapeChanged(bool inlet);
    void OnTransitionChanged();
    void OnPositionChanged();

    CWTauscher &Exchanger() const { return m_Data.GetWTauscher(); }
    CDlgSplittRohr *SplitWindow() const;

protected:
    void reject() override;

private:
    void BuildControls();
    void UpdateConnectionShape(bool inlet);

    Data &m_Data;
    CMyComboBox *m_pFormE = nullptr;
    CMyComboBox *m_pFormA = nullptr;
    CCustComboBox *m_pTransition = nullptr;
    QComboBox *m_pPosition = nullptr;
    int m_nFormE = 0;
    int m_nFormA = 0;
    int m_nTransition = 0;
};

} // namespace orvui
