#pragma once
// "Feuerstätte tauschen" (dialog 354): the other appliances of the installation, to take the
// data of one over ("Über&nahme") or to swap the current appliance with it ("&Vertauschen").
// Swapping changes the document's appliances; each keeps its own position pair.

#include "appliances/CWaerme.h"
#include "uilib/COrvPage.h"

class QListWidget;

namespace orvui {

class CDlgWrzWahl : public COrvDialog {
public:
    static constexpr UINT kTemplateId = 354;
    enum : int { IDC_LIST = 1395, IDC_UEBERNAHME = 1614, IDC_TAUSCHEN = 1437, IDC_HINWEIS = 1396 };

    // current: the appliance being edited (found in the document by its position pair).
    CDlgWrzWahl(QWidget *parent, CWaerme *current);

    bool OnInitDialog() override;
    bool OnCommand(int id) override;
    bool GetControlColours(QWidget *control, COLORREF &text, COLORREF &background, bool &hasText,
                           bool &hasBackground) override;

    void FillList();
    void OnTakeOver();
    void OnSwap();

    // The row text of an appliance: "%d.%d\t%s\t%s\t%.1f".
    static CString RowText(const CWaerme &w);

    QListWidget *List() const { return m_pList; }
    // After IDOK: the appliance whose data the page takes.
    CWaerme *m_pResult = nullptr;
    CWaerme *m_pCurrent;
    int m_nCurrentIndex = -1; // of the current appliance in the document's array

private:
    QListWidget *m_pList = nullptr;
};

} // namespace orvui
