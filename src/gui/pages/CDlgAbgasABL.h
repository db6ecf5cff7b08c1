#pragma once
// The exhaust-air opening page (dialog 434): the cross-section of the opening (shape,
// diameter or inner widths), the exhaust air's temperature and humidity and the sum of the
// opening's resistances; the exhaust-air volume flow is only shown. One edit serves as the
// diameter of a round opening and as the first width of the others. It edits the working
// copy of the model's page; the opening takes the copy back when the user leaves it.

#include "components/AbgasAbluftPages.h"
#include "uilib/COrvPage.h"

class CMyComboBox;

namespace orvui {

class CDlgAbgasABL : public COrvDialog {
public:
    using Data = ::CDlgAbgasABL;
    static constexpr UINT kTemplateId = 434;

    explicit CDlgAbgasABL(Data &data);
    ~CDlgAbgasABL() override;

    bool OnInitDialog() override;
    // The shape by its index in the list and the volume-flow text.
    bool UpdateData(bool save) override;
    // Enter: the copy's input status from the check of the values, an error also when the
    // opening's resistances have one; the host is told with the dialog id.
    void CloseWithResult() override;

    // The shape chosen: edit 1590 bound to the diameter or the first width, the second width
    // shown and registered for a rectangle only.
    void OnShapeChanged();

    CAbgasAbluft &GetCopy() const { return m_Data.GetAbgasAbluft(); }

protected:
    void reject() override;

private:
    void BuildControls();

    Data &m_Data;
    CMyComboBox *m_pShape = nullptr;
    // the volume flow is a result of the calculation: the page only shows it
    CString m_strVolumenstrom{"*"};
};

} // namespace orvui
