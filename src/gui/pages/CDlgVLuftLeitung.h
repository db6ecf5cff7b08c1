#pragma once
// The combustion-air duct page (dialog 507): the duct's geometry (stretched length, shape with
// its diameter or sides, mean roughness, supply-air temperature, the sum of its ζ) in front of
// the same fitting rows as the single-resistances page, on the duct's own fitting list. F4 on
// the roughness opens the roughness choice.

#include "components/SchornPages.h"
#include "pages/CDlgZeta.h"

class CVerbLuft;

namespace orvui {

class CDlgVLuftLeitung : public CDlgZeta {
public:
    using Data = ::CDlgVLuftLeitung;
    static constexpr UINT kTemplateDuct = 507;

    explicit CDlgVLuftLeitung(Data &data);

    bool OnInitDialog() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnShape();
    CVerbLuft *Duct() const { return m_pDuct; }

protected:
    void reject() override;
    void showEvent(QShowEvent *e) override;
    void hideEvent(QHideEvent *e) override;

private:
    CVerbLuft *m_pDuct;
};

} // namespace orvui
