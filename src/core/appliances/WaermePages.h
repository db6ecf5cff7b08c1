#pragma once
// The pages of the heat generator as the appliance needs them, without any window code.
// Stand-ins like those of model/ModelPages.h: the real pages are built with the user
// interface and take the place of these classes, keeping their names, constructors and the
// members the appliance reads and writes.

#include <functional>
#include <memory>

#include "appliances/CWRZKennlinie.h"
#include "appliances/CWaerme.h"
#include "model/ModelPages.h"

// The appliance page of single occupancy (template 102): edits a copy of the appliance.
class CDlgWaerme : public COrvDialog {
public:
    explicit CDlgWaerme(CWnd *parent) : COrvDialog(parent), m_pWaerme(std::make_unique<CWaerme>()) {}
    CWaerme &GetWaerme() { return *m_pWaerme; }
    // The window's check of the copy before the appliance takes it back (its input status
    // included); false when the page has no window, and the appliance checks its limits itself.
    bool CheckInput() {
        if (!m_CheckInput)
            return false;
        m_CheckInput();
        return true;
    }

    std::unique_ptr<CWaerme> m_pWaerme;
    std::function<void()> m_CheckInput; // set by the page's window while it lives
};

// The appliance page of multiple occupancy (template 102 as well).
class CDlgWaermeM : public CDlgWaerme {
public:
    explicit CDlgWaermeM(CWnd *parent) : CDlgWaerme(parent) {}
};

// The curves page of multiple occupancy (template 346): the main page, its appliance copy
// and a copy of that copy's curves.
class CDlgWrzKennlinien : public COrvDialog {
public:
    explicit CDlgWrzKennlinien(CWnd *parent) : COrvDialog(parent) {}

    CDlgWaerme *m_pMainPage = nullptr; // not owned
    CWaerme *m_pWaerme = nullptr;      // not owned
    CWRZKennlinie m_Kennlinie;
};
