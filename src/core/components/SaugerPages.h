#pragma once
// The fan page as the fan needs it, without any window code. Page data as in
// model/ModelPages.h: the window comes from the page factory and edits these members. The
// fan's page is not hosted by the master dialog: the document's fan command prepares the
// operating data and hands out a copy of its fan (COrvalinDoc::CreateSaugerPage), the view
// shows the page over the project and the document takes the copy back
// (COrvalinDoc::TakeOverSauger).

#include <memory>
#include <utility>

#include "components/CSauger.h"
#include "model/ModelPages.h"

// The fan page (template 101); owns the working copy of the fan.
class CDlgSauger : public COrvDialog {
public:
    CDlgSauger(CWnd *parent, std::unique_ptr<CSauger> copy)
        : COrvDialog(parent), m_pKopie(copy ? std::move(copy) : std::make_unique<CSauger>()) {}
    CSauger &GetSauger() { return *m_pKopie; }

    std::unique_ptr<CSauger> m_pKopie;
    // The installation has more than one flue: the flues may be merged on the fan.
    int m_bMehrereZuege = 0;
    // A multiple-occupancy installation that works with a fan: the fan cannot be switched off.
    int m_bSaugerPflicht = 0;
};
