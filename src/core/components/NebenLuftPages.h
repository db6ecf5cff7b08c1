#pragma once
// The pages of the secondary-air device as the device needs them, without any window code.
// Page data as in model/ModelPages.h: the window of each page comes from the page
// factory (model/PageFactory.h) and edits these members.

#include <memory>

#include "components/CDlgSplittRohr.h"
#include "components/CNebenLuft.h"
#include "model/ModelPages.h"

// The device page (template 157): a full copy of the device, the device location chosen on
// the page, and the split page created with it.
class CDlgNLV : public COrvDialog {
public:
    explicit CDlgNLV(CWnd *parent);
    ~CDlgNLV() override;

    CNebenLuft &GetNebenLuft() { return *m_pNebenLuft; }
    // True for the positions between two pipe sections (1, 2, 5, 6).
    static bool HasSplit(int position) {
        return position == 1 || position == 2 || position == 5 || position == 6;
    }
    // Fills the split page from the sections before and after the current position; false
    // (split not valid) for a position without split or when the section after has not been
    // validated yet.
    bool FillSplitFromPipes();
    // Copies the part lengths, heights and fittings of the split page to the sections before
    // and after the device; true when anything changed.
    virtual bool ApplySplitToPipes();

    std::unique_ptr<CNebenLuft> m_pNebenLuft;
    int m_nOrt = 0;                     // device location, written into the make-up
    int m_nOrtIndex = -1;               // its index in the position list
    CDlgSplittRohr *m_pSplit = nullptr; // not owned (the page list owns it)
    bool m_bSplitValid = false;         // the split page describes the sections at m_nOrt
};
