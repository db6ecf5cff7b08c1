#pragma once
// The make-up page ("Aufbau Abgasanlage", dialog 490): the kind of installation (operating
// pressure, moisture, combustion-air supply, position), the arrangement picked from a tree
// of pictured arrangements, the chimney sections, the top piece, a combined flue-gas and
// exhaust-air system and the overflow opening. It stores and recalls named variants of
// these settings in the table VARIANTE. The page edits the make-up's working copy, which
// the five other make-up pages share.

#include <QDialog>

#include "model/ModelPages.h"
#include "uilib/COrvPage.h"

class CAufBauE;
class CCustComboBox;
class CMyComboBox;
class QComboBox;
class QLineEdit;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace orvui {

// Asks for the name a variant is stored under ("Variante definieren", dialog 504).
class CDlgVariante : public QDialog {
public:
    explicit CDlgVariante(QWidget *parent);
    // The name typed, at most 50 characters, without surrounding blanks.
    CString GetName() const;
    void SetName(const CString &name);

private:
    QLineEdit *m_pName = nullptr;
};

class CDlgAufbau : public COrvDialog {
public:
    using Data = ::CDlgAufbau;
    static constexpr UINT kTemplateId = 490;

    explicit CDlgAufbau(Data &data);
    ~CDlgAufbau() override;

    bool OnInitDialog() override;
    // The eight combos by index; the arrangement by the tree's selected item.
    bool UpdateData(bool save) override;
    bool ExchangeValues(bool save) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    void OnOperatingChanged();
    void OnSettingChanged();
    void OnAirSupplyChanged();
    void OnArrangementChanged(QTreeWidgetItem *item, QTreeWidgetItem *previous = nullptr);
    void OnVariantChanged();
    void OnSaveVariant();
    void OnDeleteVariant();
    // F2 on the variant: its name becomes the variant a new make-up starts with.
    LRESULT OnPresetting(CWerte *value);

    CAufBauE &GetCopy() const;
    QTreeWidget *GetTree() const { return m_pTree; }
    bool IsTableChanged() const { return m_bTableChanged; }

    // The 32 x 32 image of an arrangement tree's image index (zuluft 1: the air-flue tree).
    static QPixmap TreeImage(int zuluft, int index);

protected:
    // Escape: the master closes every page without taking their values over.
    void reject() override;

private:
    void BuildControls();
    void FillPictureCombos();
    void FillTree(int zuluft);
    void FillVariants();
    // Selects the tree item of the arrangement code; none matching: the selection stays.
    void SelectMask(unsigned mask);
    void ClearVariant();
    void UpdateOverflow();

    Data &m_Data;
    CCustComboBox *m_pCombos[4] = {}; // pressure, moisture, air supply, position
    CMyComboBox *m_pVariant = nullptr;
    QComboBox *m_pSections = nullptr;
    QComboBox *m_pTopPiece = nullptr;
    QComboBox *m_pExhaustAir = nullptr;
    QComboBox *m_pOverflow = nullptr;
    QTreeWidget *m_pTree = nullptr;
    QToolButton *m_pSave = nullptr;
    QToolButton *m_pDelete = nullptr;
    QTreeWidgetItem *m_pSelected = nullptr;
    int m_nTreeZuluft = -1;
    bool m_bTableChanged = false;
    bool m_bSuppress = false; // the page sets its controls itself
    bool m_bInInit = false;
};

} // namespace orvui
