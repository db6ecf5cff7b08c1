#pragma once
// The installation rooms of a multiple-occupancy project ("&Aufstellraum", dialog 1546):
// one row per room with its kind and its supply-air draught P_L. Records that carry the
// same room number in a row describe one room and share one row.

#include "appliances/AufRaumPages.h"
#include "uilib/CListDlg.h"
#include "uilib/COrvPage.h"

class CAufRaum_MF;
class CParsedEdit;
class QComboBox;
class QLineEdit;

namespace orvui {

// One room (dialog 548): its number, kind and P_L.
class CDlgAufraumLine : public CListDialog {
public:
    CDlgAufraumLine();

    // The number text and the room the row edits (it becomes the row's value owner).
    void SetRow(const QString &number, CAufRaum_MF *room);
    bool OnInitDialog() override;
    bool UpdateData(bool save) override;
    CString GetSortText() const override;
    // A boiler room and an air network differ in their coefficient and proposed P_L.
    void OnKindChanged();

    CAufRaum_MF *GetRoom() const { return m_pRoom; }

private:
    CAufRaum_MF *m_pRoom = nullptr;
    QLineEdit *m_pNumber = nullptr;
    QComboBox *m_pKind = nullptr;
    CParsedEdit *m_pPressure = nullptr;
    QWidget *m_pUnit = nullptr;
};

class CDlgAufraumMF_V2 : public COrvDialog {
public:
    using Data = ::CDlgAufraumMF_V2;
    static constexpr UINT kTemplateId = 1546;

    explicit CDlgAufraumMF_V2(Data &data);
    ~CDlgAufraumMF_V2() override;

    bool OnInitDialog() override;
    // The selected row's room becomes the page's value owner.
    void OnSelChange();
    // Each row is a room of its own: the first room with errors is selected, its fields at
    // fault marked, the focus on the first of them and its message in the prompt line.
    bool CheckBeforeLeave() override;

    CListDlg *GetList() const { return m_pList; }
    CDlgAufraumLine *Row(int n) const;
    CVRQBase *GetOwner() const { return m_pOwner; }

protected:
    void reject() override;

private:
    Data &m_Data;
    CListDlg *m_pList = nullptr;
};

} // namespace orvui
