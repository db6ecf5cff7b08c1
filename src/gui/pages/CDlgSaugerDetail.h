#pragma once
// The fan's detail page (dialog 399) in the tab of the fan page: the diagram of the chosen
// fan with its operating point, on a copy of the fan of its own. The diagram shows only when
// manufacturer and type come from the lists.

#include <memory>

#include "uilib/COrvPage.h"

class CSauger;
class CWndDiagSauger;

namespace orvui {

class CDlgSaugerDetail : public COrvDialog {
public:
    static constexpr UINT kTemplateId = 399;

    explicit CDlgSaugerDetail(const CSauger &fan, QWidget *parent = nullptr);
    ~CDlgSaugerDetail() override;

    bool OnInitDialog() override;
    // Takes a copy of the fan and shows it.
    void SetFan(const CSauger &fan);
    // The diagram takes the fan's curve and operating data and is drawn again.
    void Refresh();

    CWndDiagSauger *GetDiagram() const { return m_pDiagram; }
    const CSauger &GetFan() const { return *m_pFan; }

private:
    std::unique_ptr<CSauger> m_pFan;
    CWndDiagSauger *m_pDiagram = nullptr;
};

} // namespace orvui
