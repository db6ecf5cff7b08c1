#pragma once
// The overflow-opening page ("Überströmöffnung", dialog 1539): the cross-section of the
// opening (shape, diameter or side lengths) and its resistance coefficient. It is one of the
// pages of a chimney section and edits the opening of the section's working copy directly;
// the second side exists only for a rectangular opening and is neither shown, exchanged nor
// checked for the other shapes.

#include "components/SchornPages.h"
#include "uilib/COrvPage.h"

class CMyComboBox;
class CUeberStroem;

namespace orvui {

class CDlgUeberStroem : public COrvDialog {
public:
    using Data = ::CDlgUeberStroem;
    static constexpr UINT kTemplateId = 1539;

    explicit CDlgUeberStroem(Data &data);
    ~CDlgUeberStroem() override;

    bool OnInitDialog() override;
    // The shape by its index in the list.
    bool UpdateData(bool save) override;

    // The shape chosen: labels, the second side shown and registered for a rectangle only.
    void OnShapeChanged();

    CUeberStroem &GetOpening() const;

protected:
    void reject() override;

private:
    void BuildControls();

    Data &m_Data;
    CMyComboBox *m_pShape = nullptr;
    bool m_bInit = false;
};

} // namespace orvui
