#include "pages/CDlgSaugerDetail.h"

#include <QVBoxLayout>

#include "components/CSauger.h"
#include "diagrams/CWndDiagSauger.h"

namespace orvui {

CDlgSaugerDetail::CDlgSaugerDetail(const CSauger &fan, QWidget *parent)
    : COrvDialog(kTemplateId, parent, nullptr, 0), m_pFan(std::make_unique<CSauger>()) {
    m_pFan->CopyFrom(fan);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    m_pDiagram = new CWndDiagSauger(this);
    // the legend and the axis texts need this much room; it has the room it likes (its size
    // hint) where the view has it, and gives some up where the page must fit a small view
    m_pDiagram->setMinimumSize(560, 240);
    layout->addWidget(m_pDiagram);
    // the page keeps its room while a fan typed in freely shows no diagram
    setMinimumSize(564, 244);
}

CDlgSaugerDetail::~CDlgSaugerDetail() = default;

bool CDlgSaugerDetail::OnInitDialog() {
    const bool result = COrvDialog::OnInitDialog();
    Refresh();
    return result;
}

void CDlgSaugerDetail::SetFan(const CSauger &fan) {
    m_pFan->CopyFrom(fan);
    Refresh();
}

void CDlgSaugerDetail::Refresh() {
    const CSauger &f = *m_pFan;
    m_pDiagram->CopyFromSauger(f);
    m_pDiagram->update();
    // a fan typed in freely has no curve to draw
    m_pDiagram->setVisible(f.m_HerstellerAusListe != 0 && f.m_TypAusListe != 0 && f.m_HNR != -1);
}

} // namespace orvui
