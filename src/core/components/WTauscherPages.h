#pragma once
// The pages of the heat exchanger as it needs them, without any window code. Page data as in
// model/ModelPages.h: the window of each page comes from the page factory and edits these
// members.

#include <memory>

#include "components/CDlgSplittRohr.h"
#include "components/CWTauscher.h"
#include "model/ModelPages.h"

// The heat-exchanger page (template 428); owns the editing copy.
class CDlgWTauscher : public COrvDialog {
public:
    explicit CDlgWTauscher(CWnd *parent);
    ~CDlgWTauscher() override;
    CWTauscher &GetWTauscher() { return *m_pWTauscher; }
    // Fills the split page from the sections before and after the heat exchanger at the
    // current place; false when the section after has not been validated yet.
    bool FillSplitFromPipes();
    // Hands the split to the pipes; true when that changed a section.
    bool ApplySplitToPipes();

    std::unique_ptr<CWTauscher> m_pWTauscher;
    CDlgSplittRohr *m_pSplitt = nullptr; // not owned
    int m_nEinbauort = 0;                // the installation place chosen on the page (make-up option)
    int m_nOrtIndex = -1;                // its index in the position list
    bool m_bSplitValid = false;
};
