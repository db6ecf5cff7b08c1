#pragma once
// How each heat generator of a multiple-occupancy installation takes part in the operating
// cases of the calculation ("Wie sollen Feuerstätten bei der Berechnung berücksichtigt
// werden", dialog 1549), one row per heat generator, and whether the calculation runs
// without iterations.

#include <array>

#include "model/ModelPages.h"
#include "uilib/CListDlg.h"
#include "uilib/COrvPage.h"

class CAufBauE;
class CWShort;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace orvui {

class CMakeupSketch;

// One heat generator (dialog 1550): its position and its six calculation modes, each
// "Norm", "Aus" or "-".
class CDlfFSTNachweis : public CListDialog {
public:
    static constexpr int kColumns = 6;
    CDlfFSTNachweis();

    void SetRow(const QString &text, const std::array<CWShort *, kColumns> &items);
    bool UpdateData(bool save) override;
    void OnSelChange();

private:
    std::array<CWShort *, kColumns> m_Items{};
    QLineEdit *m_pText = nullptr;
    std::array<QComboBox *, kColumns> m_Combos{};
};

class PInitFSTBerech : public COrvDialog {
public:
    using Data = ::PInitFSTBerech;
    static constexpr UINT kTemplateId = 1549;

    explicit PInitFSTBerech(Data &data);
    ~PInitFSTBerech() override;

    bool OnInitDialog() override;
    bool UpdateData(bool save) override;
    bool GetControlColours(QWidget *control, COLORREF &text, COLORREF &background, bool &hasText,
                           bool &hasBackground) override;
    // Rebuilds the rows from the occupancy table.
    void FillRows();

    CAufBauE &GetCopy() const;
    CListDlg *GetList() const { return m_pList; }
    QCheckBox *GetNoIterationCheck() const { return m_pNoIteration; }
    QLabel *GetInfo() const { return m_pInfo; }

protected:
    void showEvent(QShowEvent *e) override;
    void reject() override;

private:
    Data &m_Data;
    CListDlg *m_pList = nullptr;
    QCheckBox *m_pNoIteration = nullptr;
    QLabel *m_pInfo = nullptr;
    CMakeupSketch *m_pSketch = nullptr;
};

} // namespace orvui
