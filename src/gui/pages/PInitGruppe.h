#pragma once
// The groupings of the make-up ("Gruppierungen", dialog 362): which appliances, connecting
// pieces, chimney sections or installation rooms form one group, one row per element of the
// occupancy table. The rows (dialog 547) serve the connecting-piece sections page too.

#include "model/ModelPages.h"
#include "uilib/CListDlg.h"
#include "uilib/COrvPage.h"
#include "values/CWShort.h"

class CAufBauE;
class QComboBox;
class QLabel;
class QLineEdit;

namespace orvui {

class CMakeupSketch;

// One row: the position of an element and its group number, or the number of sections of a
// connecting piece.
class CDlgGruppe : public CListDialog {
public:
    enum EMode { kGroups, kSections };
    explicit CDlgGruppe(EMode mode);

    // The position text ("%d.%d" or "%d") and the make-up item the row edits.
    void SetRow(const QString &position, CWShort *item);
    void OnSelChange();
    EMode GetMode() const { return m_eMode; }
    CWShort *GetItem() const { return m_pItem; }

private:
    EMode m_eMode;
    CWShort *m_pItem = nullptr;
    QLineEdit *m_pPosition = nullptr;
    QLabel *m_pLabel = nullptr;
    QComboBox *m_pCombo = nullptr;
};

// Makes an empty list of rows for a make-up wizard page.
CListDlg *MakeGroupRowList(QWidget *parent, int visibleRows);

class PInitGruppe : public COrvDialog {
public:
    using Data = ::PInitGruppe;
    static constexpr UINT kTemplateId = 362;
    // What is grouped: the index of combo 1215.
    enum EChoice { kAppliances, kConnectingPieces, kChimneySections, kRooms };

    explicit PInitGruppe(Data &data);
    ~PInitGruppe() override;

    bool OnInitDialog() override;
    void OnChoiceChanged();
    // Rebuilds the rows of the choice from the occupancy table.
    void FillRows();

    CAufBauE &GetCopy() const;
    CListDlg *GetList() const { return m_pList; }
    CMakeupSketch *GetSketch() const { return m_pSketch; }
    int GetChoice() const { return m_Choice.GetValue(); }

protected:
    void showEvent(QShowEvent *e) override;
    void reject() override;

private:
    Data &m_Data;
    CWShort m_Choice;
    QComboBox *m_pChoice = nullptr;
    CListDlg *m_pList = nullptr;
    CMakeupSketch *m_pSketch = nullptr;
};

} // namespace orvui
