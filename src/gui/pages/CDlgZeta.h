#pragma once
// The single-resistances page (dialogs 442, and 445 with the entry row): up to four fittings
// of a component, each with a count, a name chosen from the presets of SONST (key "ZETA") or
// typed, an angle and ζ; for a pipe section also a silencer, the transition at its entry and
// a flue-gas damper (products of ZETAZUB). The page edits one fitting list (CZeta) of the
// component's working copy; the component takes it back when the user leaves its pages.
//
// A row is locked (name, angle and ζ disabled) while its count is 0; typing a count unlocks it
// at once. F6 on a row's name switches between a listed fitting (ζ from the preset, read-only)
// and an own name with a typed ζ.

#include <vector>

#include "components/AbgasAbluftPages.h"
#include "uilib/COrvPage.h"

class CCustComboBox;
class QGridLayout;
class CMyComboBox;
class CParsedEdit;
class CRohr;
class CZeta;
class CZetaEintrag;

namespace orvui {

class CDlgZeta : public COrvDialog {
public:
    using Data = ::CDlgZeta;
    static constexpr UINT kTemplateId = 442;
    static constexpr UINT kTemplateEntry = 445; // row 1 is the section's entry

    // What the component that opens the page tells it.
    struct Settings {
        int mask = 1;             // presets whose flag bits share a bit with it are offered
        unsigned kind = 0;        // string id of what the fittings belong to
        bool chimney = false;     // the page belongs to a chimney section
        bool damper = false;      // the flue-gas damper group is offered
        bool entryRow = false;    // row 1 is the section's entry row
        CRohr *section = nullptr; // source of the largest bend angle; may be null
    };

    explicit CDlgZeta(Data &data);
    ~CDlgZeta() override;

    bool OnInitDialog() override;
    bool ExchangeValues(bool save) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Enter only saves and checks: the list's status becomes the result of the check.
    void CloseWithResult() override;
    void CommitValues() override;

    CZeta &Zeta() const { return *m_pZeta; }
    const Settings &GetSettings() const { return m_Settings; }
    // The reduced page of the combustion-air duct and of the exhaust-air opening.
    bool IsReduced() const;
    bool IsRowListed(int row) const { return m_bListed[row]; }
    CCustComboBox *NameList(int row) const { return m_pNames[row]; }
    const std::vector<CString> &RowPresets() const { return m_RowPresets; }
    const std::vector<CString> &EntryPresets() const { return m_EntryPresets; }

    // The handlers of the lists (a user's choice).
    void OnFittingSelected(int row);
    void OnSilencerMaker();
    void OnSilencerType();
    void OnTransition();
    void OnDamper();
    void OnDamperType();

protected:
    CDlgZeta(UINT templateId, CVRQBase *owner, CZeta &zeta, const Settings &settings);
    void reject() override;
    void showEvent(QShowEvent *e) override;
    // Builds the rows, silencer, transition and damper into the grid of the page.
    void BuildFittingControls(QGridLayout *page, int firstRow);
    bool m_bInit = false;

private:
    CZetaEintrag &Row(int row) const;
    void LoadPresets();
    void UpdateRowState(int row);
    void UpdateAllRows();
    void ShowAngleEdits();
    void ResetRow(int row);
    void ShowSilencerMode();
    // True when row 1 holds a fitting the section put in at its entry.
    bool IsEntryFitting(int row) const;
    LRESULT OnInputKey(CWerte *value);

    CZeta *m_pZeta;
    Settings m_Settings;
    std::vector<CString> m_RowPresets;
    std::vector<CString> m_EntryPresets;
    CParsedEdit *m_pCounts[4] = {};
    QWidget *m_pSpins[4] = {};
    CCustComboBox *m_pNames[4] = {};
    CParsedEdit *m_pAngles[4] = {};
    CParsedEdit *m_pZetas[4] = {};
    bool m_bLockName[4] = {true, true, true, true};
    bool m_bLockAngle[4] = {true, true, true, true};
    bool m_bLockZeta[4] = {true, true, true, true};
    bool m_bListed[4] = {true, true, true, true};
    // The count a row had before a fitting that is always one piece (a junction, a Y-piece)
    // set it to 1; 0 when none did. The next fitting chosen in the row takes it back, so a
    // list walked through with the arrow keys keeps the count the user gave.
    short m_nCountBeforeSingle[4] = {0, 0, 0, 0};
    CMyComboBox *m_pSilencerMaker = nullptr;
    CMyComboBox *m_pSilencerType = nullptr;
    CCustComboBox *m_pTransition = nullptr;
    CMyComboBox *m_pDamper = nullptr;
    CMyComboBox *m_pDamperType = nullptr;
    std::vector<CString> m_DamperMakers; // the damper list's texts, by index
};

// The pictures of the transition lists (bitmaps 453, 424, 409 and the manual entry's 425 and
// 464), registered for the lists' entries; every page with such a list registers them.
void RegisterTransitionPictures();

} // namespace orvui
