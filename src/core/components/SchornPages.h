#pragma once
// The pages of the chimney section as the section needs them, without any window code.
// Page data as in model/ModelPages.h: the window of each page comes from the page
// factory (model/PageFactory.h) and edits these members. The fittings page (CDlgZeta) is
// shared with the exhaust-air opening.

#include <memory>

#include "components/AbgasAbluftPages.h"
#include "components/CSchorn.h"
#include "components/CVerb.h"
#include "model/ModelPages.h"

class CAbluftVentil;

// The construction page (templates 484 and 489); owns the section's editing copy, of a
// chimney section or of a connecting piece.
class CDlgBauart : public COrvDialog {
public:
    CDlgBauart(CWnd *parent, std::unique_ptr<CSchorn> copy, int flag)
        : COrvDialog(parent), m_pKopie(std::move(copy)), m_nFlag(flag) {}
    CDlgBauart(CWnd *parent, std::unique_ptr<CVerb> copy, int flag)
        : COrvDialog(parent), m_pVerbKopie(std::move(copy)), m_nFlag(flag) {}
    CSchorn &GetSchorn() { return *m_pKopie; }
    CVerb &GetVerb() { return *m_pVerbKopie; }

    std::unique_ptr<CSchorn> m_pKopie;
    std::unique_ptr<CVerb> m_pVerbKopie;
    int m_nFlag;
};

// The geometry page of a connecting piece (template 485); edits the copy.
class CDlgGeomet : public COrvDialog {
public:
    CDlgGeomet(CWnd *parent, CVRQBase *owner, int flag)
        : COrvDialog(parent), m_pOwner(owner), m_nFlag(flag) {}
    CVRQBase *m_pOwner; // not owned
    int m_nFlag;
};

// The geometry page of a vertical section (template 506); edits the copy. The offset of the
// section lives here: part of the section is inclined at alpha against the vertical, its
// stretched length l, its horizontal offset v and its height h (v = l sin alpha,
// h = l cos alpha), and the section's L - l = H - h. The user gives two of alpha, v, l, h;
// the page determines the rest and keeps a bend at alpha among the section's fittings.
class CDlgGeomet_V : public COrvDialog {
public:
    CDlgGeomet_V(CWnd *parent, CVRQBase *owner, int flag)
        : COrvDialog(parent), m_pOwner(owner), m_nFlag(flag) {}
    CVRQBase *m_pOwner; // not owned
    int m_nFlag;

    // The offset choices of the section (CRohr::m_VersatzModus): the mode (0 no offset,
    // 1 height given, 2 length given) and whether alpha, v, l, h are given.
    enum : int { kModus = 0, kAlphaGiven = 1, kVGiven = 2, kLGiven = 3, kHGiven = 4 };

    // Determines the missing two of alpha, v, l, h and the missing one of L and H. Exactly
    // two given values, else message 10395. A pair that has no inclined part (a given value
    // 0) leaves the values without a message. A pair that cannot be (v or h larger than l,
    // or a result that is no number) or a section too short for its inclined part gives
    // message 10397 and zeroes the values that were not given. Without a result the section's
    // length and height stay as they were. True when solved.
    static bool SolveOffset(CRohr &section);
    // The section's bend of the offset in a fitting list: the first of the user entries (from
    // the second when the first is the junction's) that is a bend of type 1 or 2; -1 none.
    static int FindOffsetBend(const CRohr &section, const CZeta &list);
    // Puts the bend at alpha into a fitting list: a new one from the preset the settings name
    // ("VersatzKnick<overpressure><wet>", else the sharp bend) among the presets of a chimney's
    // fittings, or the found bend takes the angle; alpha 0 empties it.
    static void SetOffsetBend(CRohr &section, CZeta &list, double alpha);
    // The bend of the solved offset into the fitting list, and the shaft's list of a
    // concentric section (construction kind 3); the height is then the user's again.
    static void PutOffsetBends(CRohr &section);
    // The offset taken away after it was in mode `oldMode`: the bends leave both lists and the
    // given one of length and height becomes the other (the height then set by the program).
    static void RemoveOffset(CRohr &section, int oldMode);
};

// The fittings page of the combustion-air duct (template 507).
class CDlgVLuftLeitung : public COrvDialog {
public:
    CDlgVLuftLeitung(CWnd *parent, CVRQBase *duct, int flag)
        : COrvDialog(parent), m_pOwner(duct), m_nFlag(flag) {}
    CVRQBase *m_pOwner; // not owned
    int m_nFlag;
    int m_nMaske = 0;      // fitting classes offered
    unsigned m_nTitel = 0; // string id of the heading
    long m_nBild = 0;      // picture of the arrangement (picture table), 0: the duct's own
};

// The exhaust-air valve page (template 400).
class CDlgAbluftventil : public COrvDialog {
public:
    CDlgAbluftventil(CWnd *parent, CAbluftVentil *valves) : COrvDialog(parent), m_pVentile(valves) {}
    CAbluftVentil *m_pVentile; // not owned
};

// The overflow-opening page (template 1539).
class CDlgUeberStroem : public COrvDialog {
public:
    CDlgUeberStroem(CWnd *parent, CVRQBase *opening, int flag)
        : COrvDialog(parent), m_pOwner(opening), m_nFlag(flag) {}
    CVRQBase *m_pOwner; // not owned
    int m_nFlag;
};
