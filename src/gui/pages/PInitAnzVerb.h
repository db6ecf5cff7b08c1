#pragma once
// The sections of every connecting piece ("Anzahl Abschnitte Verbindungsstück", dialog
// 1545): one row per connecting piece of the occupancy table, 1 to 3 sections each.

#include "model/ModelPages.h"
#include "uilib/CListDlg.h"
#include "uilib/COrvPage.h"

class CAufBauE;

namespace orvui {

class CMakeupSketch;

class PInitAnzVerb : public COrvDialog {
public:
    using Data = ::PInitAnzVerb;
    static constexpr UINT kTemplateId = 1545;

    explicit PInitAnzVerb(Data &data);
    ~PInitAnzVerb() override;

    // Rebuilds the rows from the occupancy table.
    void FillRows();
    CAufBauE &GetCopy() const;
    CListDlg *GetList() const { return m_pList; }

protected:
    void showEvent(QShowEvent *e) override;
    void reject() override;

private:
    Data &m_Data;
    CListDlg *m_pList = nullptr;
    CMakeupSketch *m_pSketch = nullptr;
};

} // namespace orvui
