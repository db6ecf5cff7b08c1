#pragma once
// The components of a single-occupancy installation ("Komponenten Feuerungsanlage", dialog
// 505): the kind of heat generator, the sections of the connecting piece, a heat exchanger,
// a Y-piece and its shafts, and a secondary-air device with its position. The page edits
// the make-up's working copy that the make-up page owns.

#include "model/ModelPages.h"
#include "uilib/COrvPage.h"

class CAufBauE;
class QComboBox;

namespace orvui {

class CDlgKomponenten : public COrvDialog {
public:
    using Data = ::CDlgKomponenten;
    static constexpr UINT kTemplateId = 505;

    explicit CDlgKomponenten(Data &data);
    ~CDlgKomponenten() override;

    bool OnInitDialog() override;
    // The seven combos by index; the position, heat-exchanger and Y-piece combos by the
    // page's selections.
    bool UpdateData(bool save) override;

    void OnSectionsChanged();
    void OnYPieceChanged();
    void OnHeatExchangerChanged();
    void OnSecondaryAirChanged();
    void OnPositionChanged();

    CAufBauE &GetCopy() const;

protected:
    void showEvent(QShowEvent *e) override;
    void reject() override;

private:
    // The three combos whose entries depend on the connecting piece: the entries allowed
    // now, each with its code as item data; the make-up's code is selected, or replaced by
    // the default entry's when it is no longer allowed.
    void FillPositions();
    void FillHeatExchanger();
    void FillYPiece();
    void UpdateSecondaryAirControls();

    Data &m_Data;
    QComboBox *m_pKind = nullptr;
    QComboBox *m_pSections = nullptr;
    QComboBox *m_pHeatExchanger = nullptr;
    QComboBox *m_pYPiece = nullptr;
    QComboBox *m_pShafts = nullptr;
    QComboBox *m_pSecondaryAir = nullptr;
    QComboBox *m_pPosition = nullptr;
    int m_nPosition = -1;
    int m_nHeatExchanger = -1;
    int m_nYPiece = -1;
};

} // namespace orvui
